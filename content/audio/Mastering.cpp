#include "content/audio/Mastering.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <utility>
#include <numbers>

namespace content::audio {

// Calibrated against the engine at full throttle, low to high revs, on its
// bus (see the mix balance test): each octave 4.5 dB over it.
const std::array<float, 5> kMasteredOctaveLevel = {-21.6f, -22.4f, -21.2f, -22.8f, -29.0f};

namespace {

constexpr double kRate = 44100.0;
constexpr double kOctaveQ = std::numbers::sqrt2;  // one octave wide
constexpr float kMaxGainDb = 12.0f;

struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double z1 = 0, z2 = 0;
  float run(float x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return static_cast<float>(y);
  }
};

// A peaking band of the given gain (the usual cookbook shape).
Biquad peaking(double hz, double gainDb) {
  const double a = std::pow(10.0, gainDb / 40.0);
  const double w = 2.0 * std::numbers::pi * hz / kRate;
  const double alpha = std::sin(w) / (2.0 * kOctaveQ);
  const double a0 = 1.0 + alpha / a;
  Biquad f;
  f.b0 = (1.0 + alpha * a) / a0;
  f.b1 = -2.0 * std::cos(w) / a0;
  f.b2 = (1.0 - alpha * a) / a0;
  f.a1 = f.b1;
  f.a2 = (1.0 - alpha / a) / a0;
  return f;
}

// In place, radix 2; the size is a power of two.
void fft(std::vector<std::complex<double>>& a) {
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
      std::complex<double> t(1.0, 0.0);
      for (std::size_t k = 0; k < len / 2; ++k, t *= w) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * t;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

struct Equaliser {
  std::array<Biquad, 5> bands;
  explicit Equaliser(const std::array<float, 5>& gainsDb) {
    for (std::size_t b = 0; b < bands.size(); ++b) bands[b] = peaking(kBalanceOctaves[b], gainsDb[b]);
  }
  float run(float x) {
    for (Biquad& f : bands) x = f.run(x);
    return x;
  }
};

// Where the measurement listens: stretches spread evenly through the track,
// each after a lead-in long enough for the filters to settle, each heard
// through a Hann window and split into octaves (centre / sqrt 2 to centre *
// sqrt 2) by its spectrum.
constexpr std::size_t kStretches = 64, kStretch = 4096, kLeadIn = 2048;

template <class Shape>
std::array<float, 5> measure(std::span<const float> samples, Shape shape) {
  std::array<double, 5> power{};
  const std::size_t span = kLeadIn + kStretch;
  if (samples.size() < span) return {-120.0f, -120.0f, -120.0f, -120.0f, -120.0f};
  std::vector<std::complex<double>> a(kStretch);
  double window = 0.0;  // the window's own power, so a full-scale sine reads 0 dB
  for (std::size_t i = 0; i < kStretch; ++i) {
    const double h = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / kStretch);
    window += h * h;
  }
  for (std::size_t s = 0; s < kStretches; ++s) {
    const std::size_t from = (samples.size() - span) * s / (kStretches - 1);
    auto eq = shape();
    for (std::size_t i = 0; i < kLeadIn; ++i) eq.run(samples[from + i]);
    for (std::size_t i = 0; i < kStretch; ++i) {
      const double h = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / kStretch);
      a[i] = h * eq.run(samples[from + kLeadIn + i]);
    }
    fft(a);
    for (std::size_t k = 1; k < kStretch / 2; ++k) {
      const double hz = static_cast<double>(k) * kRate / kStretch;
      for (std::size_t b = 0; b < power.size(); ++b)
        if (hz >= kBalanceOctaves[b] / std::numbers::sqrt2 && hz < kBalanceOctaves[b] * std::numbers::sqrt2)
          power[b] += 2.0 * std::norm(a[k]) / (window * kStretch);
    }
  }
  std::array<float, 5> db{};
  // Relative to a full-scale sine's mean power of 1/2.
  for (std::size_t b = 0; b < db.size(); ++b)
    db[b] = static_cast<float>(10.0 * std::log10(std::max(power[b] / kStretches, 1e-12) / 0.5));
  return db;
}

struct Flat {
  float run(float x) const { return x; }
};

}  // namespace

std::array<float, 5> octaveLevels(std::span<const float> samples) {
  return measure(samples, [] { return Flat{}; });
}

std::array<float, 5> masterToBalance(std::vector<float>& samples) {
  std::array<float, 5> gains{};
  // The bands overlap, so a step in one moves its neighbours: a few rounds
  // of measuring and stepping settle every band within a fraction of a dB.
  for (int round = 0; round < 5; ++round) {
    const std::array<float, 5> level = measure(samples, [&] { return Equaliser(gains); });
    for (std::size_t b = 0; b < gains.size(); ++b)
      gains[b] = std::clamp(gains[b] + 0.8f * (kMasteredOctaveLevel[b] - level[b]), -kMaxGainDb, kMaxGainDb);
  }
  Equaliser eq(gains);
  for (float& v : samples) v = eq.run(v);
  return gains;
}

}  // namespace content::audio
