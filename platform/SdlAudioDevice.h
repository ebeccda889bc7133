#pragma once
// The desktop's sound output: SDL's default audio device, playing whatever
// the engine's mixer pulls (SDL_AUDIODRIVER picks the driver, so "dummy"
// works headless and in tests). SDL converts to the hardware's own format
// when it differs, so the mixer always sees the format it asked for.
#include <cstdint>

#include "engine/audio/OutputDevice.h"

namespace platform {

class SdlAudioDevice : public engine::audio::OutputDevice {
 public:
  SdlAudioDevice() = default;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
  ~SdlAudioDevice() override { close(); }

  bool open(const engine::audio::OutputFormat& format, engine::audio::PullSamples pull, std::string* error) override;
  void pause() override;
  void resume() override;
  void close() override;

  bool isOpen() const { return device_ != 0; }

 private:
  // SDL's callback, on its audio thread: the whole buffer goes to the mixer.
  static void fill(void* self, std::uint8_t* stream, int bytes);

  std::uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 when closed
  int frameBytes_ = 4;
  engine::audio::PullSamples pull_;
};

}  // namespace platform
