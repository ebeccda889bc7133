#include "engine/vehicle/Gearbox.h"

#include <algorithm>
#include <cmath>

namespace engine::vehicle {

float Gearbox::gearTop(int g) {
  // Closer ratios at the top, like a road gearbox; fifth reaches the red line a
  // little past top speed so the engine never sits on the limiter.
  static constexpr float kTop[kGears] = {0.27f, 0.47f, 0.66f, 0.84f, 1.04f};
  return kTop[std::clamp(g, 1, kGears) - 1];
}

void Gearbox::update(float speedKmh, float topSpeedKmh, float throttle, bool onGround, bool reverse, float dt) {
  if (reverse != reverse_) {
    reverse_ = reverse;
    gear_ = 1;
    shiftLeft_ = 0.0f;
  }
  const float top = std::max(topSpeedKmh, 1.0f);
  const float v = std::max(speedKmh, 0.0f);
  auto revsIn = [&](int g) { return kIdleRevs + (1.0f - kIdleRevs) * v / (gearTop(g) * top); };

  if (shiftLeft_ > 0.0f) shiftLeft_ = std::max(0.0f, shiftLeft_ - dt);
  if (!reverse_ && onGround && shiftLeft_ == 0.0f) {
    if (gear_ < kGears && revsIn(gear_) >= kUpshiftRevs && throttle > 0.05f) {
      ++gear_;
      shiftLeft_ = kShiftSeconds;
    } else if (gear_ > 1 && revsIn(gear_) < kDownshiftRevs && revsIn(gear_ - 1) < kUpshiftRevs - 0.1f) {
      --gear_;  // a downshift is quick and does not cut the pull
    }
  }
  const int g = reverse_ ? 1 : gear_;

  // The wheels set the engine's speed while they grip; a slipping clutch at
  // pull-away and a free-revving engine in the air let the pedal set it.
  float target = std::min(1.0f, revsIn(g));
  const float pedalRevs = kIdleRevs + (1.0f - kIdleRevs) * throttle * (onGround ? 0.35f : 0.9f);
  target = std::max(target, pedalRevs);
  if (shiftLeft_ > 0.0f) target = std::min(target, revs_);  // the revs fall into the next gear
  // The flywheel: revs follow quickly but not in one step.
  const float rate = target > revs_ ? 4.0f : 6.0f;
  revs_ += (target - revs_) * std::min(1.0f, rate * dt);
  revs_ = std::clamp(revs_, 0.0f, 1.0f);
}

}  // namespace engine::vehicle
