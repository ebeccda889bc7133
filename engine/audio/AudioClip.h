#pragma once
// A sound held in memory: 16-bit PCM at the mixer's rate, mono or stereo
// (interleaved). Clips never change once made, so the game shares them through
// std::shared_ptr<const AudioClip> and the mixer reads them from its own thread
// without any locking.
#include <cstddef>
#include <cstdint>
#include <memory>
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

  // Builds a clip from float samples in [-1, 1] times gain, rounded and clamped to 16 bits.
  static std::shared_ptr<const AudioClip> fromFloat(std::string name, int channels, std::span<const float> samples,
                                                    float gain = 1.0f);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  // Sample frames (one sample per channel each).
  std::size_t frames() const { return frames_; }
  // Length in seconds.
  double duration() const { return static_cast<double>(frames_) / kSampleRate; }
  // Every sample, interleaved by channel.
  std::span<const std::int16_t> samples() const { return samples_; }
  // One sample of one channel (a mono clip answers the same for both channels).
  std::int16_t sample(std::size_t frame, int channel = 0) const {
    return samples_[frame * static_cast<std::size_t>(channels_) + (channel < channels_ ? channel : 0)];
  }

 private:
  std::string name_;
  int channels_;
  std::size_t frames_;
  std::vector<std::int16_t> samples_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine::audio
