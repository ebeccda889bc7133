#pragma once
// The two global steering switches the settings screen flips. They choose what
// steers on screen: tilt on => tilting the phone steers (without an
// accelerometer, a pointer held down on the bare screen stands in); steering wheel on =>
// the on-screen wheel steers (while a finger holds it, over tilt when both
// are on); both off => the on-screen arrow buttons steer. The keyboard and the
// gamepad steer whatever the switches say.
//
// The app owns one SteeringSettings for the life of the process and hands it to
// the engine with engine.provide<SteeringSettings>(&settings); the vehicle
// controller reads it every fixed step. Without one, both switches read off.
namespace engine::vehicle {

struct SteeringSettings {
  bool tiltSteering = false;
  bool steeringWheel = false;
};

}  // namespace engine::vehicle
