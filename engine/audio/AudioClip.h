#pragma once
// A sound held in memory: 16-bit PCM at the mixer's rate, mono or stereo
// (interleaved). Clips never change once made, so the game shares them through
// std::shared_ptr<const AudioClip> and the mixer reads them from its own thread
// without any locking.
//
// A clip may also be deferred: made by a function the first time its samples
// or length are asked for. Minutes of synthesized music then cost neither
// start-up time nor memory until a track is played. The audio system prepares
// a clip on the main thread before any voice plays it, so the mixer's thread
// only ever reads clips that are made.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine::audio {

// The one sample rate of every clip and of the output.
inline constexpr int kSampleRate = 44100;

class AudioClip {
 public:
  // Takes interleaved samples; channels is 1 or 2 (anything else reads as 1).
  AudioClip(std::string name, int channels, std::vector<std::int16_t> samples);
  // A deferred clip: `make` returns the interleaved samples and runs once, when first needed.
  using Maker = std::function<std::vector<std::int16_t>()>;
  AudioClip(std::string name, int channels, Maker make);

  // Float samples in [-1, 1] times gain, rounded and clamped to 16 bits.
  static std::vector<std::int16_t> toPcm(std::span<const float> samples, float gain = 1.0f);
  // Builds a clip from such float samples.
  static std::shared_ptr<const AudioClip> fromFloat(std::string name, int channels, std::span<const float> samples,
                                                    float gain = 1.0f);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  // Sample frames (one sample per channel each).
  std::size_t frames() const {
    prepare();
    return frames_;
  }
  // Length in seconds.
  double duration() const { return static_cast<double>(frames()) / kSampleRate; }
  // Every sample, interleaved by channel.
  std::span<const std::int16_t> samples() const {
    prepare();
    return samples_;
  }
  // One sample of one channel (a mono clip answers the same for both channels).
  std::int16_t sample(std::size_t frame, int channel = 0) const {
    return samples()[frame * static_cast<std::size_t>(channels_) + (channel < channels_ ? channel : 0)];
  }
  // Makes a deferred clip's samples now, if they are not made yet.
  void prepare() const;
  // False only for a deferred clip not made yet.
  bool made() const { return made_.load(std::memory_order_acquire); }

 private:
  void take(std::vector<std::int16_t> samples) const;

  std::string name_;
  int channels_;
  mutable Maker make_;
  mutable std::once_flag once_;
  mutable std::atomic<bool> made_{false};
  mutable std::size_t frames_ = 0;
  mutable std::vector<std::int16_t> samples_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine::audio
