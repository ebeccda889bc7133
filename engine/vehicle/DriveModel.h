#pragma once
// The jeep's drive model, one step at a time. Each function is one thing the
// controller does to the jeep, on plain numbers (speeds in m/s along the nose,
// forces in newtons, the body's axes and velocities as vectors), so each can
// be read and tested by itself. VehicleController calls them in this order:
//
//   every fixed step      updateBrakeReverse, movePedals, steerTowards
//                         (within steeringLockDeg), then the gearbox
//   before each substep   enginePull, ackermann, and for every wheel
//                         wheelForces and springRates
//   after each substep    antiRollImpulse for each axle, drag, then
//                         airControl with no wheel down, else standstillHold
//   every frame           wheelSpinRate, for the wheels on screen
#include <array>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/vehicle/DriveInput.h"
#include "engine/vehicle/DriveTuning.h"

namespace engine::vehicle {

inline constexpr float kGravity = 9.81f;
inline constexpr int kDrivenWheels = 4;  // four-wheel drive, the pull split evenly

// The pedals as the drivetrain sees them, carried from step to step: they
// travel towards what the driver asks instead of jumping.
struct Pedals {
  float throttle = 0.0f;   // 0..1, the gas (also while backing up on the brake)
  float brake = 0.0f;      // 0..1
  bool handbrake = false;
  float driveSign = 1.0f;  // +1 driving forward, -1 backing up
};

// Holding the brake at a standstill in forward gear backs the jeep up.
struct BrakeReverse {
  bool reversing = false;
  float stillOnBrake = 0.0f;  // seconds held still on the brake so far
};

// One fixed step of the brake-to-reverse switch: after 0.35 s still on the
// brake (no gas) it backs up, until the brake is let go or the gas pressed.
// `enabled`: forward gear and the controller allows it; `standing`: nearly
// still with at least two wheels down.
void updateBrakeReverse(BrakeReverse& state, const DriveInput& in, bool enabled, bool standing, float dt);

// One fixed step of the pedals: the gear (or backing up on the brake) picks the
// direction, and a press reaches full travel in a quarter of a second while a
// release is quicker.
void movePedals(Pedals& pedals, const DriveInput& in, bool reversingOnBrake, float dt);

// The steering lock available at a speed over the ground, in degrees: full
// lock at walking pace, then narrowing so full lock asks the tyres for a set
// share of their grip.
float steeringLockDeg(const DriveTuning& tuning, float groundSpeed, float wheelbase);

// One fixed step of the road wheels (radians, positive right) turning towards
// the asked steering (-1..1) within the lock, at the steering rate; back
// towards the centre they come quicker.
float steerTowards(float angle, float steer, float lockDeg, const DriveTuning& tuning, float dt);

// The engine's pull per kg (m/s^2): full at a standstill, fading towards top
// speed, where it just balances air drag and rolling resistance on the flat.
// `gearDrive` is the gearbox's share (less while it shifts).
float enginePull(const DriveTuning& tuning, const Pedals& pedals, float forwardSpeed, float gearDrive);

// Ackermann steering: the angles (radians) of the left and the right front
// wheel, the inner one turning tighter so both aim at one centre.
std::array<float, 2> ackermann(float steerAngle, float wheelbase, float track);

// What one wheel gets in a substep: its brake (N), its share of the engine (N)
// and its grip (friction coefficient).
struct WheelForces {
  float brake = 0.0f;
  float engine = 0.0f;
  float grip = 0.0f;
};
// 60 % of the pedal brake on the front axle; off both pedals the engine
// brakes a little; the handbrake locks the rear pair, which then slide on
// less grip. A braked wheel gets no drive (a front one only under the pedal).
WheelForces wheelForces(const DriveTuning& tuning, const Pedals& pedals, bool front, float mass, float forwardSpeed,
                        float pull);

// How far a wheel's spring is compressed from its rest length (0 off the ground).
float suspensionCompression(const DriveTuning& tuning, bool inContact, float suspensionLength);

// Progressive springing: soft over most of the travel, a bump stop at the
// end, so a hard landing is caught before the chassis reaches the track. The
// bump stop is mostly a damper: what it takes from a landing does not come
// back as a bounce.
struct SpringRates {
  float stiffness = 0.0f;
  float compressionDamping = 0.0f;
};
SpringRates springRates(const DriveTuning& tuning, float compression);

// The anti-roll bar of one axle: the impulse (N s, along the body's up) that
// pushes the more compressed side up and pulls the other down (the left
// wheel gets it, the right one its opposite), which keeps the body flat in
// turns without a stiffer ride.
float antiRollImpulse(const DriveTuning& tuning, float mass, float compressionLeft, float compressionRight, float dt);

// Air drag always, rolling resistance while a tyre touches: the velocity after a substep of it.
glm::vec3 drag(const DriveTuning& tuning, glm::vec3 velocity, bool touching, float dt);

// The body's axes in the world.
struct BodyAxes {
  glm::vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
};

// In the air the pedals pitch the jeep (gas kicks the nose up, the brake dips
// it) and the steering turns it, a little and never past a rate; a light hand
// on the roll lets a jeep that left a ramp crooked land on its wheels. The
// angular velocity after a substep of it.
glm::vec3 airControl(const DriveTuning& tuning, glm::vec3 angularVelocity, const BodyAxes& axes, const DriveInput& in,
                     float dt);

// The standstill hold: not driven, nearly still and on (at least three of)
// its wheels, the jeep stays put the way parked tyres grip, instead of
// creeping on solver noise or sliding down the slope one substep of gravity at
// a time. With the brakes or the handbrake on it holds on steep slopes; with
// neither only on the gentle ones rolling resistance would hold. The body's
// new velocities when it holds, nothing when it does not.
struct Contact {
  int wheels = 0;                 // wheels touching
  glm::vec3 normals{0.0f};        // the sum of their contact normals
};
struct Held {
  glm::vec3 velocity{0.0f};
  glm::vec3 angularVelocity{0.0f};
};
std::optional<Held> standstillHold(const DriveTuning& tuning, const Pedals& pedals, const Contact& contact,
                                   glm::vec3 gravity, glm::vec3 velocity, glm::vec3 angularVelocity, float dt);

// How fast a wheel on screen turns (rad/s) after a frame: rolling with the
// ground, locked by the handbrake (rear), and in the air still turning, spun
// up by the gas.
float wheelSpinRate(float rate, const Pedals& pedals, bool rear, bool inContact, float forwardSpeed, float topSpeed,
                    float wheelRadius, float dt);

}  // namespace engine::vehicle
