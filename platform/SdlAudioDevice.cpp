/*
 * Plays 16-bit interleaved sound by passing SDL's buffer requests to the pull function given to
 * open(). A device number other than 0 means open, which open(), pause(), resume() and close()
 * check first. SDL's audio thread reads pull_ and frameBytes_, so both change only while no
 * callback can run.
 */
#include "platform/SdlAudioDevice.h"

#include <SDL.h>

namespace platform {

bool SdlAudioDevice::open(const engine::audio::OutputFormat& format, engine::audio::PullSamples pull,
                          std::string* error) {
  if (device_ != 0) {
    if (error) *error = "the audio device is already open";
    return false;
  }
  if (format.sampleRate <= 0 || format.channels <= 0 || format.bufferFrames <= 0 || !pull) {
    if (error) *error = "bad audio format or no source to play";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("SDL audio could not start: ") + SDL_GetError();
    return false;
  }
  // Set before the device is opened, since the callback uses both.
  pull_ = std::move(pull);
  // Two bytes per sample: stereo makes 4-byte frames, so a 4096-byte request in fill() asks for
  // 1024 frames.
  frameBytes_ = 2 * format.channels;
  SDL_AudioSpec want{};
  want.freq = format.sampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = static_cast<Uint8>(format.channels);
  want.samples = static_cast<Uint16>(format.bufferFrames);
  want.callback = &SdlAudioDevice::fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware wants.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    if (error) *error = std::string("no audio output device: ") + SDL_GetError();
    // Undoes the set-up, so a later open() starts afresh.
    pull_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);  // SDL opens a device paused
  return true;
}

void SdlAudioDevice::pause() {
  // Under the device's lock: once it returns, no callback is running.
  if (device_ != 0) SDL_PauseAudioDevice(device_, 1);
}

void SdlAudioDevice::resume() {
  if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioDevice::close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // joins the audio thread
  device_ = 0;
  // Cleared only after the join, as a running callback would still call it.
  pull_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::fill(void* self, std::uint8_t* stream, int bytes) {
  auto& d = *static_cast<SdlAudioDevice*>(self);
  d.pull_(reinterpret_cast<std::int16_t*>(stream), bytes / d.frameBytes_);
}

}  // namespace platform
