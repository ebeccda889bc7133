#include "engine/audio/MasterBus.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine::audio {

namespace {

// The high-pass pole: a corner near 5 Hz, far below anything a speaker plays,
// yet an offset is gone within a fraction of a second.
constexpr float kDcPole = 0.99929f;
// The limiter lets go over about 120 ms: slow enough not to pump on a beat.
constexpr float kRelease = 1.0f / (0.12f * 44100.0f);
constexpr float kCloseStep = 1.0f / MasterBus::kCloseFadeFrames;

inline std::int16_t toPcm(float v) {
  // Clamp before converting: a loud sum saturates instead of wrapping round.
  return static_cast<std::int16_t>(std::lrint(std::clamp(v, -32768.0f, 32767.0f)));
}

// The engine tone's corners.
const float kToneTop = 1.0f - std::exp(-2.0f * 3.14159265f * 1500.0f / 44100.0f);
const float kToneLow = 1.0f - std::exp(-2.0f * 3.14159265f * 150.0f / 44100.0f);
constexpr float kToneLowLift = 0.45f;  // +3.2 dB at the bottom

}  // namespace

float EngineBusTone::process(float x, int channel) {
  float& top = top_[channel];
  float& low = low_[channel];
  top += (x - top) * kToneTop;
  low += (top - low) * kToneLow;
  return top + kToneLowLift * low;
}

MasterBus::MasterBus() {
  std::fill(std::begin(need_), std::end(need_), 1.0f);
  std::fill(std::begin(floor_), std::end(floor_), 1.0f);
}

void MasterBus::limit(float& l, float& r) {
  // The gain frame n may have so it stays under the ceiling.
  const float peak = std::max(std::abs(l), std::abs(r));
  need_[at_] = peak > kCeiling ? kCeiling / peak : 1.0f;
  // The lowest of the last kLookAhead of those: a gain that, held from now,
  // keeps every frame in the window under the ceiling.
  float lowest = 1.0f;
  for (float n : need_) lowest = std::min(lowest, n);
  floor_[at_] = lowest;
  // Averaging the minima over the window again turns each dip into a smooth
  // ramp down that still reaches the peak's own gain by the time it leaves
  // the delay: every minimum in the average covers that peak.
  float sum = 0.0f;
  for (float f : floor_) sum += f;
  const float smooth = sum / kLookAhead;
  // Down at once (it is already smooth), back up slowly.
  release_ = std::min(smooth, release_ + (1.0f - release_) * kRelease);
  // The frame that has waited kLookAhead - 1 frames is the oldest in the delay line.
  delayL_[at_] = l;
  delayR_[at_] = r;
  at_ = (at_ + 1) % kLookAhead;
  l = delayL_[at_] * release_;
  r = delayR_[at_] * release_;
}

void MasterBus::process(float l, float r, float pauseGain, bool closing, std::int16_t* out) {
  if (enabled_) {
    l *= kHeadroom;
    r *= kHeadroom;
    // Whatever offset the voices carry (a clip that does not average to
    // zero, rounding in the sum) is taken out before it reaches the speaker.
    dcOutL_ = l - dcInL_ + kDcPole * dcOutL_;
    dcInL_ = l;
    dcOutR_ = r - dcInR_ + kDcPole * dcOutR_;
    dcInR_ = r;
    l = dcOutL_;
    r = dcOutR_;
    limit(l, r);
  }
  if (closing)
    closeGain_ = std::max(0.0f, closeGain_ - kCloseStep);
  else
    closeGain_ = std::min(1.0f, closeGain_ + kCloseStep);
  const float g = pauseGain * closeGain_;
  out[0] = toPcm(l * g);
  out[1] = toPcm(r * g);
}

}  // namespace engine::audio
