#pragma once
// The steering switches and the controls' options the settings screen sets.
// The two switches choose what steers on screen: tilt on => tilting the phone
// steers (without an accelerometer, a pointer held down on the bare screen
// stands in); steering wheel on => the on-screen wheel steers (while a finger
// holds it, over tilt when both are on); both off => the on-screen arrow
// buttons steer. The keyboard and the gamepad steer whatever the switches say.
//
// The app owns one SteeringSettings for the life of the process and hands it to
// the engine with engine.provide<SteeringSettings>(&settings); the vehicle
// controller reads it every fixed step. Without one, both switches read off
// and the options keep their defaults. The game copies the player's options
// into it (the engine knows nothing of the game's settings).
namespace engine::vehicle {

struct SteeringSettings {
  bool tiltSteering = false;
  bool steeringWheel = false;
  // How far a tilt turns the jeep: 1 is full lock at kFullTiltDeg, 2 at half
  // that. Scales the pointer standing in for tilt the same way.
  float tiltSensitivity = 1.0f;
  // One thumb drives: the jeep accelerates by itself whenever no brake is
  // held; the brake pedal still brakes, and held at a standstill reverses.
  bool oneThumb = false;
};

}  // namespace engine::vehicle
