#pragma once
// Small clips with known contents and a way to listen to the in-process
// mixer, for the audio tests.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace audio_kit {

using engine::audio::AudioClip;
using engine::audio::ClipPtr;

// A sound system whose output is the voices' exact sum, without the engine
// bus's tone or the master bus's headroom, DC filter and limiter: for the
// tests that read clip positions, levels and notes straight out of the samples.
inline constexpr engine::audio::AudioConfig kExactSum{.mastering = false};

// Every sample the same value.
inline ClipPtr constant(std::int16_t value, int frames, const char* name = "constant") {
  return std::make_shared<const AudioClip>(name, 1, std::vector<std::int16_t>(static_cast<std::size_t>(frames), value));
}

// Sample i holds i: the output tells exactly where in the clip the mixer is.
inline ClipPtr ramp(int frames) {
  std::vector<std::int16_t> s(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) s[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
  return std::make_shared<const AudioClip>("ramp", 1, std::move(s));
}

// Whole cycles of a sine, so the clip loops without a seam of its own.
inline ClipPtr sine(int cycles, int frames, float amplitude) {
  std::vector<std::int16_t> s(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i)
    s[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(
        std::lrint(amplitude * std::sin(2.0 * std::numbers::pi * cycles * i / frames)));
  return std::make_shared<const AudioClip>("sine", 1, std::move(s));
}

// Mixes `frames` frames in process and returns the left channel (the right
// one too when asked for).
inline std::vector<int> listen(engine::audio::AudioSystem& system, int frames, std::vector<int>* right = nullptr) {
  std::vector<std::int16_t> out(2 * static_cast<std::size_t>(frames));
  system.mix(out.data(), frames);
  std::vector<int> left(static_cast<std::size_t>(frames));
  if (right) right->resize(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    left[static_cast<std::size_t>(i)] = out[2 * static_cast<std::size_t>(i)];
    if (right) (*right)[static_cast<std::size_t>(i)] = out[2 * static_cast<std::size_t>(i) + 1];
  }
  return left;
}

inline int maxStep(const std::vector<int>& v) {
  int m = 0;
  for (std::size_t i = 1; i < v.size(); ++i) m = std::max(m, std::abs(v[i] - v[i - 1]));
  return m;
}

// The sharpest bend in the waveform (largest second difference): a step in
// gain, a clipped top or a change of timbre shows up here as a click long
// before it does in the level.
inline int maxBend(const std::vector<int>& v) {
  int m = 0;
  for (std::size_t i = 2; i < v.size(); ++i) m = std::max(m, std::abs(v[i] - 2 * v[i - 1] + v[i - 2]));
  return m;
}

inline bool allZero(const std::vector<int>& v) {
  for (int x : v)
    if (x != 0) return false;
  return true;
}

// In-place radix-2 FFT; the size must be a power of two.
inline void fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(len));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> wk = 1.0;
      for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
        const auto u = a[i + k], v = a[i + k + len / 2] * wk;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

// The power at each frequency of samples [from, from + length) under a Hann window,
// zero-padded to `size` bins (a power of two).
template <class Sample>
std::vector<double> powerByFrequency(const Sample* samples, std::size_t length, std::size_t size) {
  std::vector<std::complex<double>> a(size);
  for (std::size_t i = 0; i < std::min(length, size); ++i)
    a[i] = samples[i] * (0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(length)));
  fft(a);
  std::vector<double> p(size / 2);
  for (std::size_t k = 0; k < size / 2; ++k) p[k] = std::norm(a[k]);
  return p;
}

// The fundamental of a harmonic sound: the frequency whose first six
// multiples carry the most power together (robust where the strongest single
// peak is some harmonic or other).
inline double fundamentalHz(const std::vector<int>& v, double lowest = 15.0, double highest = 300.0) {
  constexpr std::size_t kSize = 16384;
  const std::vector<double> p = powerByFrequency(v.data(), v.size(), kSize);
  const double binHz = 44100.0 / kSize;
  double best = 0.0, bestHz = lowest;
  for (double f = lowest; f <= highest; f += 0.5) {
    double score = 0.0;
    for (int h = 1; h <= 6; ++h) {
      const auto k = static_cast<std::size_t>(std::lround(h * f / binHz));
      if (k < p.size()) score += p[k];
    }
    if (score > best) {
      best = score;
      bestHz = f;
    }
  }
  return bestHz;
}

}  // namespace audio_kit
