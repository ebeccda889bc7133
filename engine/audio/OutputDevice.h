#pragma once
// A sound output device, as the platform provides it (the desktop's plays
// through SDL; a phone brings its own). The engine only declares it: the app
// opens one through AudioSystem::openDevice, which hands it the mixer.
//
// Threads. open(), pause(), resume() and close() are called on the main
// thread. The device calls the pull callback on a thread of its own, one
// buffer at a time, from open() until pause() or close() returns; the
// callback must fill every frame it is asked for and never waits.
#include <cstdint>
#include <functional>
#include <string>

namespace engine::audio {

struct OutputFormat {
  int sampleRate = 44100;
  int channels = 2;          // interleaved, signed 16-bit native-endian samples
  int bufferFrames = 1024;   // frames per pull
};

// Fills `frames` frames (frames * channels samples) of mixed sound.
using PullSamples = std::function<void(std::int16_t* out, int frames)>;

class OutputDevice {
 public:
  virtual ~OutputDevice() = default;
  // Opens the default output in exactly this format (converting for the
  // hardware itself if it must) and starts pulling. False, with the reason in
  // error, when there is none; nothing is pulled then.
  virtual bool open(const OutputFormat& format, PullSamples pull, std::string* error) = 0;
  // Stops pulling without closing (the app in the background); once it
  // returns the callback is not running. resume() starts it again.
  virtual void pause() = 0;
  virtual void resume() = 0;
  // Stops the device; once it returns the callback never runs again. Safe when not open.
  virtual void close() = 0;
};

}  // namespace engine::audio
