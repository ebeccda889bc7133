#include "engine/audio/EngineSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

namespace {

constexpr int kTableSize = 2048;
using Table = std::array<float, kTableSize + 1>;  // one guard sample for interpolation

struct Tables {
  Table soft{}, hard{};
  Tables() {
    std::uint32_t rng = 0x9e3779b9u;
    auto randomPhase = [&rng] {
      rng ^= rng << 13;
      rng ^= rng >> 17;
      rng ^= rng << 5;
      return static_cast<float>(rng) / 4294967296.0f * 2.0f * std::numbers::pi_v<float>;
    };
    // Harmonic n of the two-firing cycle; even n are the firing harmonics.
    // Even the soft table keeps plenty of upper harmonics: a phone's speaker
    // cannot play 30 Hz, so the idle is heard through them.
    build(soft, 40, [](int n) {
      if (n % 2 == 1) return 0.15f / std::sqrt(static_cast<float>(n));
      return 1.0f / std::pow(static_cast<float>(n / 2), 1.1f);
    }, randomPhase);
    build(hard, 64, [](int n) {
      if (n % 2 == 1) return 0.2f / std::sqrt(static_cast<float>(n));
      const float k = static_cast<float>(n / 2);
      const float box = 1.0f + 0.8f * std::exp(-0.5f * (k - 7.0f) * (k - 7.0f) / 4.0f);
      return box / std::pow(k, 0.75f);
    }, randomPhase);
  }
  template <class Amp, class Phase>
  static void build(Table& t, int harmonics, Amp amp, Phase& phase) {
    std::array<float, kTableSize> acc{};
    for (int n = 1; n <= harmonics; ++n) {
      const float a = amp(n), ph = phase();
      for (int i = 0; i < kTableSize; ++i)
        acc[static_cast<std::size_t>(i)] +=
            a * std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(n) * static_cast<float>(i) / kTableSize + ph);
    }
    float peak = 0.0f;
    for (float v : acc) peak = std::max(peak, std::abs(v));
    for (int i = 0; i < kTableSize; ++i) t[static_cast<std::size_t>(i)] = acc[static_cast<std::size_t>(i)] / peak;
    t[kTableSize] = t[0];
  }
};

// Built once, on the main thread, the first time an engine sound is made.
const Tables& tables() {
  static const Tables t;
  return t;
}

inline float lookup(const Table& t, double phase) {
  const double x = phase * kTableSize;
  const int i = static_cast<int>(x);
  const float f = static_cast<float>(x - i);
  return t[static_cast<std::size_t>(i)] + (t[static_cast<std::size_t>(i) + 1] - t[static_cast<std::size_t>(i)]) * f;
}

// One-pole coefficient for a time constant in seconds, or a cutoff in Hz.
inline float poleForSeconds(float s) { return 1.0f - std::exp(-1.0f / (s * kSampleRate)); }
inline float poleForHz(float hz) { return 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * hz / kSampleRate); }

const float kSmooth = poleForSeconds(0.04f);
const float kJitterSmooth = poleForSeconds(0.003f);
const float kPuffLow = poleForHz(120.0f);
const float kRumble = poleForHz(70.0f);

}  // namespace

EngineSynth::EngineSynth(std::uint32_t seed) : rng_(seed == 0 ? 1u : seed) { (void)tables(); }

float EngineSynth::noise() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(static_cast<std::int32_t>(rng_)) / 2147483648.0f;
}

void EngineSynth::render(float* out, int frames, float a, float b) {
  const Tables& t = tables();
  const float revsIn = std::clamp(a, 0.0f, 1.0f), throttleIn = std::clamp(b, 0.0f, 1.0f);
  if (!primed_) {
    revs_ = revsIn;
    throttle_ = throttleIn;
    primed_ = true;
  }
  // The exhaust's brightness follows the revs; once a buffer is smooth enough.
  const float puffCut = poleForHz(500.0f + 1000.0f * revs_);
  for (int i = 0; i < frames; ++i) {
    revs_ += (revsIn - revs_) * kSmooth;
    throttle_ += (throttleIn - throttle_) * kSmooth;

    // Two firings per cycle, with the cycle's own small random speed.
    const float hz = firingHz(revs_) * jitterFreq_;
    phase_ += 0.5 * hz / kSampleRate;
    if (phase_ >= 1.0) {
      phase_ -= 1.0;
      const float rough = 0.3f + throttle_;
      jitterFreq_ = 1.0f + 0.015f * rough * noise();
      jitterAmp_ = 1.0f + 0.15f * rough * noise();
    }
    amp_ += (jitterAmp_ - amp_) * kJitterSmooth;

    const float soft = lookup(t.soft, phase_), hard = lookup(t.hard, phase_);
    const float timbre = std::min(1.0f, 0.85f * throttle_ + 0.15f * revs_);
    const float tone = (soft + (hard - soft) * timbre) * amp_;

    // Exhaust: low, band-passed noise in a sharp burst at each firing.
    const float firing = static_cast<float>(phase_ * 2.0 - std::floor(phase_ * 2.0));
    // A quick rise (a twentieth of the interval) then a fast fall: punchy, never a step.
    const float fall = (1.0f - firing) * (1.0f - firing);
    const float burst = std::min(1.0f, firing * 20.0f) * fall * fall;
    const float white = noise();
    puffA_ += (white - puffA_) * puffCut;
    puffB_ += (puffA_ - puffB_) * puffCut;
    puffLow_ += (puffB_ - puffLow_) * kPuffLow;
    const float puff = (puffB_ - puffLow_) * burst * (2.0f + 6.0f * throttle_);

    rumble_ += (white - rumble_) * kRumble;
    const float body = rumble_ * (2.0f + 1.5f * throttle_);

    const float loud = 0.32f + 0.3f * throttle_ + 0.15f * revs_;
    float x = (0.8f * tone + puff + body) * loud;
    // A gentle saturator: full throttle grits up rather than clipping.
    x = std::clamp(x, -1.5f, 1.5f);
    x = x - x * x * x / 6.75f;
    // Keeps the puffs' asymmetry from walking the output off zero.
    dcOut_ = x - dcIn_ + 0.995f * dcOut_;
    dcIn_ = x;
    out[i] = std::clamp(0.85f * dcOut_, -1.0f, 1.0f);
  }
}

}  // namespace engine::audio
