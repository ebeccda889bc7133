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

// In place, radix 2, with the twiddles given (size / 2 of them).
void fft(std::vector<std::complex<double>>& a, const std::vector<std::complex<double>>& twiddle) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const std::size_t stride = n / len;
    for (std::size_t i = 0; i < n; i += len)
      for (std::size_t k = 0; k < len / 2; ++k) {
        // Multiplied out by hand: std::complex's operator* guards against
        // infinities and NaNs at many times the cost, for samples that have none.
        const std::complex<double> u = a[i + k], x = a[i + k + len / 2], w = twiddle[k * stride];
        const std::complex<double> v(x.real() * w.real() - x.imag() * w.imag(), x.real() * w.imag() + x.imag() * w.real());
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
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
// each heard through a Hann window; their power spectra are averaged.
constexpr std::size_t kStretches = 32, kStretch = 4096;

// The track's mean power at each bin (of kStretch / 2), a full-scale sine
// reading 1/2 in all.
std::vector<double> meanSpectrum(std::span<const float> samples) {
  std::vector<double> power(kStretch / 2, 0.0);
  if (samples.size() < kStretch) return power;
  // Made once: the Hann window and the transform's twiddles.
  static const std::vector<double> hann = [] {
    std::vector<double> h(kStretch);
    for (std::size_t i = 0; i < kStretch; ++i)
      h[i] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / kStretch);
    return h;
  }();
  static const std::vector<std::complex<double>> twiddle = [] {
    std::vector<std::complex<double>> t(kStretch / 2);
    for (std::size_t k = 0; k < t.size(); ++k)
      t[k] = std::polar(1.0, -2.0 * std::numbers::pi * static_cast<double>(k) / kStretch);
    return t;
  }();
  double window = 0.0;  // the window's own power
  for (double h : hann) window += h * h;
  std::vector<std::complex<double>> a(kStretch);
  for (std::size_t s = 0; s < kStretches; ++s) {
    const std::size_t from = (samples.size() - kStretch) * s / (kStretches - 1);
    for (std::size_t i = 0; i < kStretch; ++i) a[i] = hann[i] * samples[from + i];
    fft(a, twiddle);
    for (std::size_t k = 1; k < power.size(); ++k)
      power[k] += 2.0 * std::norm(a[k]) / (window * kStretch * kStretches);
  }
  return power;
}

double binHz(std::size_t k) { return static_cast<double>(k) * kRate / kStretch; }

// The octaves' levels of a spectrum, each bin's power scaled by the
// equaliser's response there (gains in dB; all zero hears it flat).
std::array<float, 5> octavesOf(const std::vector<double>& power, const std::array<float, 5>& gainsDb) {
  std::array<Biquad, 5> eq;
  for (std::size_t b = 0; b < eq.size(); ++b) eq[b] = peaking(kBalanceOctaves[b], gainsDb[b]);
  std::array<double, 5> sum{};
  for (std::size_t k = 1; k < power.size(); ++k) {
    const double hz = binHz(k);
    std::size_t band = sum.size();
    for (std::size_t b = 0; b < sum.size(); ++b)
      if (hz >= kBalanceOctaves[b] / std::numbers::sqrt2 && hz < kBalanceOctaves[b] * std::numbers::sqrt2) band = b;
    if (band == sum.size()) continue;
    const std::complex<double> z1 = std::polar(1.0, -2.0 * std::numbers::pi * hz / kRate), z2 = z1 * z1;
    double response = 1.0;
    for (const Biquad& f : eq)
      response *= std::norm((f.b0 + f.b1 * z1 + f.b2 * z2) / (1.0 + f.a1 * z1 + f.a2 * z2));
    sum[band] += power[k] * response;
  }
  std::array<float, 5> db{};
  for (std::size_t b = 0; b < db.size(); ++b)
    db[b] = static_cast<float>(10.0 * std::log10(std::max(sum[b], 1e-12) / 0.5));
  return db;
}

}  // namespace

std::array<float, 5> octaveLevels(std::span<const float> samples) { return octavesOf(meanSpectrum(samples), {}); }

std::array<float, 5> masterToBalance(std::vector<float>& samples) {
  // Measured once: the equaliser's effect on each octave follows from its
  // response at every bin. The bands overlap, so a step in one moves its
  // neighbours: a few rounds of stepping settle every band within a
  // fraction of a dB.
  const std::vector<double> spectrum = meanSpectrum(samples);
  std::array<float, 5> gains{};
  for (int round = 0; round < 12; ++round) {
    const std::array<float, 5> level = octavesOf(spectrum, gains);
    for (std::size_t b = 0; b < gains.size(); ++b)
      gains[b] = std::clamp(gains[b] + 0.8f * (kMasteredOctaveLevel[b] - level[b]), -kMaxGainDb, kMaxGainDb);
  }
  Equaliser eq(gains);
  for (float& v : samples) v = eq.run(v);
  return gains;
}

}  // namespace content::audio
