#pragma once
// The small toolkit the game's sounds are built from: a seeded random
// generator, table sines, band-limited saw and pulse oscillators, envelopes
// and a one-pole filter. Everything runs at the clips' sample rate and is
// cheap per sample, because all the sound is made at start-up.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content::audio::synth {

inline constexpr float kRate = static_cast<float>(engine::audio::kSampleRate);
inline constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// xorshift32: the same seed gives the same tune on every machine.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : s_(seed ? seed : 0x2545f491u) {}
  std::uint32_t next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  // Uniform in [0, 1).
  float unit() { return static_cast<float>(next() >> 8) / 16777216.0f; }
  // Uniform in [-1, 1).
  float bipolar() { return unit() * 2.0f - 1.0f; }
  // Uniform in [0, n).
  int below(int n) { return n > 0 ? static_cast<int>(next() % static_cast<std::uint32_t>(n)) : 0; }
  bool chance(float p) { return unit() < p; }

 private:
  std::uint32_t s_;
};

inline float midiHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }
inline int seconds(float s) { return static_cast<int>(s * kRate + 0.5f); }

namespace detail {
inline constexpr int kSineSize = 4096;
extern const float* const kSineTable;  // kSineSize + 1 entries, the last repeating the first
// Phases reach a few cycles either side of zero; shifting by whole table
// lengths keeps them positive, so truncation is floor and the index wraps with a mask.
inline constexpr float kPhaseShift = 8.0f * kSineSize;

// Linear interpolation in a table of kSineSize + 1 entries over one cycle.
inline float lookup(const float* table, float phase) {
  const float x = phase * static_cast<float>(kSineSize) + kPhaseShift;
  const int k = static_cast<int>(x);
  const float f = x - static_cast<float>(k);
  const float* t = table + (k & (kSineSize - 1));
  return t[0] + (t[1] - t[0]) * f;
}
}  // namespace detail

// sin(2*pi*phase) for a phase in cycles (within eight cycles of zero), from a table.
inline float sine(float phase) { return detail::lookup(detail::kSineTable, phase); }

// Keeps an advancing phase in [0, 1); exact for phases in [0, 2), which is
// all an oscillator's accumulator ever holds.
inline float wrap(float phase) { return phase >= 1.0f ? phase - 1.0f : phase; }

// One cycle of a fixed mix of harmonics, read like sine(): for steady
// timbres (organ drawbars, a flute) one lookup replaces a sine per harmonic.
class Wavetable {
 public:
  // amplitudes[n] is the level of harmonic n + 1.
  explicit Wavetable(std::initializer_list<float> amplitudes);
  float operator()(float phase) const { return detail::lookup(table_.data(), phase); }

 private:
  std::vector<float> table_;
};

// The band-limiting correction for a step at phase 0 (polyBLEP).
inline float blep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}
// A saw from -1 to 1 at phase t (cycles in [0, 1)), dt = cycles per sample.
inline float saw(float t, float dt) { return 2.0f * t - 1.0f - blep(t, dt); }
// A pulse of the given width, shifted to average zero (a narrow pulse is
// mostly "low", and that offset would otherwise pile up in the mix).
inline float pulse(float t, float dt, float width) {
  const float t2 = wrap(t + 1.0f - width);
  return (t < width ? 1.0f : -1.0f) + blep(t, dt) - blep(t2, dt) + (1.0f - 2.0f * width);
}

// The coefficient of a one-pole low-pass at the cutoff (fast approximation, fine below ~8 kHz).
inline float lowpassCoef(float hz) {
  const float w = kTwoPi * hz / kRate;
  return w / (1.0f + w);
}
struct OnePole {
  float y = 0.0f;
  float operator()(float x, float coef) { return y += (x - y) * coef; }
};

// Attack (linear), decay toward a sustain level, and after the gate a
// release that lands exactly on zero.
class Envelope {
 public:
  Envelope(float attack, float decay, float sustain, float release, int gate);
  // Frames from the note's start to silence.
  int length() const { return gate_ + release_; }
  float next() {
    const int i = i_++;
    if (i < gate_) {
      if (i < attack_) {
        held_ = static_cast<float>(i) * attackStep_;
      } else {
        decay_ *= decayMul_;
        held_ = sustain_ + (1.0f - sustain_) * decay_;
      }
      return held_;  // a gate shorter than the attack releases from wherever it got to
    }
    const int k = i - gate_;
    if (k >= release_) return 0.0f;
    const float r = 1.0f - static_cast<float>(k) * releaseStep_;
    return held_ * r * r;
  }

 private:
  int attack_, gate_, release_;
  float attackStep_, releaseStep_;
  float sustain_, decayMul_, decay_ = 1.0f, held_ = 0.0f;
  int i_ = 0;
};

// Adds src * gain into dst at offset. The last `cutFade` frames of src fade
// out (for a note cut short of its rendering); if dst ends first, the last
// `seamFade` frames before its end fade instead, so a loop never carries a
// tail over its seam.
void addInto(std::vector<float>& dst, std::size_t offset, std::span<const float> src, float gain, std::size_t cutFade,
             std::size_t seamFade);

// Short linear fades at both ends so a clip starts and stops on zero.
void fadeEnds(std::span<float> samples, int fadeIn, int fadeOut);
// The gain that would bring the loudest sample to peak (1 for silence).
float gainToPeak(std::span<const float> samples, float peak);

}  // namespace content::audio::synth
