#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine::audio {

AudioClip::AudioClip(std::string name, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(channels == 2 ? 2 : 1) {
  std::call_once(once_, [&] { take(std::move(samples)); });
}

AudioClip::AudioClip(std::string name, int channels, Maker make)
    : name_(std::move(name)), channels_(channels == 2 ? 2 : 1), make_(std::move(make)) {}

void AudioClip::prepare() const {
  if (made()) return;
  std::call_once(once_, [this] {
    take(make_ ? make_() : std::vector<std::int16_t>{});
    make_ = nullptr;  // whatever the maker holds goes with it
  });
}

void AudioClip::take(std::vector<std::int16_t> samples) const {
  samples_ = std::move(samples);
  // A stray odd sample of a stereo clip is dropped rather than read past.
  samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
  frames_ = samples_.size() / static_cast<std::size_t>(channels_);
  made_.store(true, std::memory_order_release);
}

std::shared_ptr<const AudioClip> AudioClip::fromFloat(std::string name, int channels, std::span<const float> samples,
                                                     float gain) {
  return std::make_shared<const AudioClip>(std::move(name), channels, toPcm(samples, gain));
}

std::vector<std::int16_t> AudioClip::toPcm(std::span<const float> samples, float gain) {
  std::vector<std::int16_t> pcm(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float v = std::min(std::max(samples[i] * gain, -1.0f), 1.0f) * 32767.0f;
    // Rounds to nearest by truncating a positive value: no library call, so
    // the loop vectorises (a start-up cost over minutes of music).
    pcm[i] = static_cast<std::int16_t>(static_cast<int>(v + 32768.5f) - 32768);
  }
  return pcm;
}

}  // namespace engine::audio
