/*
 * Builds the lookup tables the oscillators read and does the block work on rendered samples:
 * mixing one buffer into another, fading the ends, measuring the peak. The sine table has to be
 * filled first, since each Wavetable is summed from it. Both kinds of table hold one entry more
 * than a cycle, because the interpolation reads the entry after the one it lands on.
 */
#include "content/audio/Synth.h"

#include <algorithm>
#include <array>

namespace content::audio::synth {

namespace {

using detail::kSineSize;

// Filled during static initialisation, before anything synthesizes.
const std::array<float, kSineSize + 1> kSine = [] {
  std::array<float, kSineSize + 1> v{};
  for (int i = 0; i <= kSineSize; ++i)
    v[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSineSize));
  return v;
}();

}  // namespace

const float* const detail::kSineTable = kSine.data();

Wavetable::Wavetable(std::initializer_list<float> amplitudes) : table_(kSineSize + 1) {
  int n = 1;
  for (float a : amplitudes) {
    // Harmonic n walks the sine n entries at a time: for n = 3, entry 2000 reads 6000 % 4096 =
    // 1904. The closing entry wraps to 0, so it repeats the first.
    for (int i = 0; i <= kSineSize; ++i)
      table_[static_cast<std::size_t>(i)] += a * kSine[static_cast<std::size_t>((i * n) % kSineSize)];
    ++n;
  }
}

// Times become whole frames, at least one, so the step divisions are never by zero. The decay is a
// time constant: after that many seconds the level's excess over sustain is down to 1/e, about
// 0.37.
Envelope::Envelope(float attack, float decay, float sustain, float release, int gate)
    : attack_(std::max(1, seconds(attack))),
      gate_(std::max(1, gate)),
      release_(std::max(1, seconds(release))),
      attackStep_(1.0f / static_cast<float>(attack_)),
      releaseStep_(1.0f / static_cast<float>(release_)),
      sustain_(sustain),
      decayMul_(std::exp(-1.0f / std::max(1.0f, decay * kRate))) {}

void addInto(std::vector<float>& dst, std::size_t offset, std::span<const float> src, float gain, std::size_t cutFade,
             std::size_t seamFade) {
  if (offset >= dst.size()) return;
  const std::size_t n = std::min(dst.size() - offset, src.size());
  // With 100 frames of room for a 300-frame src, dst ends first and seamFade applies. A fade of 0
  // skips the second loop, and with it the division by f.
  const std::size_t f = std::min(n < src.size() ? seamFade : cutFade, n);
  const std::size_t plain = n - f;
  float* d = dst.data() + offset;
  const float* s = src.data();
  for (std::size_t i = 0; i < plain; ++i) d[i] += s[i] * gain;
  for (std::size_t i = plain; i < n; ++i) {
    const float r = static_cast<float>(n - i - 1) / static_cast<float>(f);
    d[i] += s[i] * gain * r * r;
  }
}

void fadeEnds(std::span<float> samples, int fadeIn, int fadeOut) {
  const int n = static_cast<int>(samples.size());
  for (int i = 0; i < std::min(fadeIn, n); ++i) samples[static_cast<std::size_t>(i)] *= static_cast<float>(i) / fadeIn;
  for (int i = 0; i < std::min(fadeOut, n); ++i)
    samples[static_cast<std::size_t>(n - 1 - i)] *= static_cast<float>(i) / fadeOut;
}

float gainToPeak(std::span<const float> samples, float peak) {
  // Eight running maxima, so the compiler can keep them in vector lanes.
  constexpr std::size_t kLanes = 8;
  float m[kLanes] = {};
  const std::size_t whole = samples.size() / kLanes * kLanes;
  for (std::size_t i = 0; i < whole; i += kLanes)
    for (std::size_t l = 0; l < kLanes; ++l) {
      const float a = std::abs(samples[i + l]);
      m[l] = m[l] > a ? m[l] : a;
    }
  float top = 0.0f;
  for (float v : m) top = std::max(top, v);
  for (std::size_t i = whole; i < samples.size(); ++i) top = std::max(top, std::abs(samples[i]));
  return top > 0.0f ? peak / top : 1.0f;
}

}  // namespace content::audio::synth
