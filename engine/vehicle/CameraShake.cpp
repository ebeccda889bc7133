/*
 * Keeps one decaying camera wobble going: land() sets its peak and restarts its clock, advance()
 * ages it, and offset() scales fixed sine waves by amplitude(). A zero peak_ means still.
 */
#include "engine/vehicle/CameraShake.h"

#include <algorithm>
#include <cmath>

namespace engine::vehicle {

void LandingShake::land(float fallSpeed) {
  const float span = std::max(hardSpeed - softSpeed, 1e-3f);
  // With the default speeds a fall of 9.25 m/s gives (9.25 - 4.5) / 9.5 = 0.5, so half of
  // maxAmplitude.
  const float strength = std::clamp((fallSpeed - softSpeed) / span, 0.0f, 1.0f) * maxAmplitude;
  // Measured against what is left of the running shake, not against its first peak.
  if (strength <= 0.0f || strength < amplitude()) return;
  peak_ = strength;
  age_ = 0.0f;
}

void LandingShake::advance(float dt) {
  if (peak_ <= 0.0f) return;
  age_ += std::max(dt, 0.0f);
  if (age_ >= duration) peak_ = 0.0f;
}

float LandingShake::amplitude() const {
  if (peak_ <= 0.0f || duration <= 0.0f) return 0.0f;
  const float left = std::max(0.0f, 1.0f - age_ / duration);
  return peak_ * left * left;  // strong at once, gone smoothly
}

glm::vec2 LandingShake::offset() const {
  const float a = amplitude();
  if (a <= 0.0f) return glm::vec2(0.0f);
  constexpr float kTwoPi = 6.2831853f;
  // Mostly up and down, as a landing is; the frequencies share no beat.
  const float up = 0.75f * std::sin(kTwoPi * 19.0f * age_ + 1.1f) + 0.25f * std::sin(kTwoPi * 31.0f * age_);
  const float side = 0.6f * std::sin(kTwoPi * 13.0f * age_ + 0.4f) + 0.2f * std::sin(kTwoPi * 27.0f * age_ + 2.0f);
  return glm::vec2(side, up) * a;
}

}  // namespace engine::vehicle
