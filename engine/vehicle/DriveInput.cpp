#include "engine/vehicle/DriveInput.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine::vehicle {

namespace {

// Below the dead zone a reading is zero; above it the rest of the range is
// stretched back to 0..1, so a worn stick or a hand's tremor does not steer.
float deadZone(float v, float zone) {
  const float a = std::fabs(v);
  if (a <= zone) return 0.0f;
  return std::copysign(std::min(1.0f, (a - zone) / (1.0f - zone)), v);
}

}  // namespace

DriveInput keyboardInput(const InputState& in, const KeyBindings& keys) {
  DriveInput d;
  if (keys.held(in, Action::Accelerate)) d.throttle = 1.0f;
  if (keys.held(in, Action::Brake)) d.brake = 1.0f;
  if (keys.held(in, Action::Left)) d.steer -= 1.0f;
  if (keys.held(in, Action::Right)) d.steer += 1.0f;
  d.handbrake = keys.held(in, Action::Handbrake);
  return d;
}

DriveInput gamepadInput(const GamepadState& pad) {
  DriveInput d;
  if (!pad.connected) return d;
  // The d-pad steers as the stick held over, for pads whose stick is worn or missing.
  const float dpad = (pad.dpadRight ? 1.0f : 0.0f) - (pad.dpadLeft ? 1.0f : 0.0f);
  d.steer = std::clamp(deadZone(pad.leftX, 0.12f) + dpad, -1.0f, 1.0f);
  d.throttle = deadZone(pad.rightTrigger, 0.05f);
  d.brake = deadZone(pad.leftTrigger, 0.05f);
  d.handbrake = pad.a || pad.leftShoulder || pad.rightShoulder;
  return d;
}

float tiltSteer(glm::vec3 g) {
  const float len = glm::length(g);
  if (len < 0.2f) return 0.0f;  // free fall or a bad reading: no gravity to steer by
  // The roll out of the upright landscape hold: gravity leaning towards the
  // device's right edge means the phone is turned clockwise, a right turn.
  const float roll = std::asin(std::clamp(g.x / len, -1.0f, 1.0f));
  const float full = kFullTiltDeg * 3.14159265f / 180.0f;
  return deadZone(std::clamp(roll / full, -1.0f, 1.0f), 0.06f);
}

float pointerSteer(float x, int screenWidth) {
  if (screenWidth <= 0) return 0.0f;
  const float centred = 2.0f * x / static_cast<float>(screenWidth) - 1.0f;
  return deadZone(std::clamp(centred, -1.0f, 1.0f), 0.08f);
}

DriveInput onScreenInput(const SteeringSettings& s, const OnScreenState& screen, float tilt) {
  DriveInput d;
  d.throttle = screen.gas ? 1.0f : 0.0f;
  d.brake = screen.brake ? 1.0f : 0.0f;
  d.handbrake = screen.handbrake;
  const bool wheel = s.steeringWheel && screen.wheelPresent;
  if (s.tiltSteering && !(wheel && screen.wheelHeld))
    d.steer = std::clamp(tilt * s.tiltSensitivity, -1.0f, 1.0f);
  else if (wheel)
    d.steer = screen.wheel;
  else if (!s.tiltSteering && !s.steeringWheel)
    d.steer = (screen.right ? 1.0f : 0.0f) - (screen.left ? 1.0f : 0.0f);
  return d;
}

DriveInput oneThumbDrive(const DriveInput& devices) {
  DriveInput d = devices;
  if (d.brake < 0.05f && !d.handbrake) d.throttle = 1.0f;
  return d;
}

DriveInput combine(const DriveInput& a, const DriveInput& b) {
  DriveInput d;
  d.throttle = std::clamp(std::max(a.throttle, b.throttle), 0.0f, 1.0f);
  d.brake = std::clamp(std::max(a.brake, b.brake), 0.0f, 1.0f);
  d.steer = std::clamp(a.steer + b.steer, -1.0f, 1.0f);
  d.handbrake = a.handbrake || b.handbrake;
  d.gear = a.gear == Gear::Reverse || b.gear == Gear::Reverse ? Gear::Reverse : Gear::Forward;
  return d;
}

}  // namespace engine::vehicle
