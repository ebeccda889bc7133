#pragma once
// What the driver asks of the jeep in one fixed step, and how each input
// device turns into it. Every source gives a DriveInput (the player's devices
// through PlayerInput, an autopilot, a test); sources are added into one with
// combine() (pedals: the strongest press; steering: the sum, clamped).
#include "engine/core/Input.h"
#include "engine/core/KeyBindings.h"
#include "engine/vehicle/SteeringSettings.h"

namespace engine::vehicle {

enum class Gear { Forward, Reverse };

struct DriveInput {
  float throttle = 0.0f;  // gas pedal, 0 to 1
  float brake = 0.0f;     // brake pedal, 0 to 1 (held at a standstill in forward gear: reverse)
  float steer = 0.0f;     // -1 full left to 1 full right
  bool handbrake = false;
  Gear gear = Gear::Forward;  // the HUD's gear selector

  bool operator==(const DriveInput&) const = default;
};

// The on-screen controls as they are held this step.
struct OnScreenState {
  bool gas = false, brake = false, left = false, right = false;
  bool handbrake = false;
  bool wheelPresent = false;  // a steering wheel is shown
  bool wheelHeld = false;     // a finger is on it
  float wheel = 0.0f;         // its turn, -1 to 1 (springing back once released)
};

// The keys bound to driving (by default arrows or WASD steer and work the
// pedals, Space is the handbrake).
DriveInput keyboardInput(const InputState& input, const KeyBindings& keys);
// Left stick (or the d-pad) steers, right trigger is gas, left trigger brake, A or a shoulder the handbrake.
DriveInput gamepadInput(const GamepadState& pad);
// The steering angle a tilted phone asks for: the device's roll, full lock at kFullTiltDeg.
float tiltSteer(glm::vec3 gravityInDevice);
// Where tilt is missing (a desktop), a pointer held down on the screen stands
// in by its horizontal position: the middle of the screen is straight ahead,
// the edges full lock.
float pointerSteer(float pointerX, int screenWidth);
// The on-screen part of the input: pedals always, steering from the source the
// switches choose. `tilt` is the tilt reading (or its stand-in), before the
// settings' sensitivity scales it.
DriveInput onScreenInput(const SteeringSettings& settings, const OnScreenState& screen, float tilt);
// The one-thumb drive: full throttle unless a brake (the pedal or the
// handbrake) is held. With the brake pedal held the throttle stays as the
// devices gave it, so the pedal brakes and, at a standstill, reverses.
DriveInput oneThumbDrive(const DriveInput& devices);
// Adds b into a: the stronger pedal wins, steering adds up (clamped), and
// either one asking for reverse selects it.
DriveInput combine(const DriveInput& a, const DriveInput& b);

inline constexpr float kFullTiltDeg = 30.0f;

}  // namespace engine::vehicle
