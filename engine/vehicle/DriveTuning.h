#pragma once
// How a jeep drives, and the one mapping from the four garage ratings to it.
//
// Forces are given per kilogram of the jeep (as accelerations), so the same
// tuning drives the same way whatever mass the jeep's Rigidbody has.

namespace engine::vehicle {

// The four numbers the garage shows for a jeep, each 0 (worst) to 1 (best).
struct GarageRatings {
  float acceleration = 0.5f;
  float topSpeed = 0.5f;
  float brakePower = 0.5f;
  float handling = 0.5f;
};

struct DriveTuning {
  // Engine and brakes.
  float topSpeedKmh = 100.0f;     // where the engine's pull meets the drag on a flat track
  float reverseSpeedKmh = 28.0f;  // top speed backwards
  float engineAccel = 5.5f;       // engine force per kg at a standstill, m/s^2
  float powerFalloff = 3.0f;      // how late the pull fades towards top speed (higher: later)
  float brakeDecel = 8.5f;        // full pedal, all four wheels, m/s^2
  float handbrakeDecel = 9.0f;    // the rear pair when the handbrake is held, m/s^2
  float engineBrakeDecel = 0.6f;  // off the gas, in gear, m/s^2
  float dragPerMetre = 0.00045f;  // air drag per kg: deceleration = dragPerMetre * v^2
  float rollingResistance = 0.015f;  // share of the jeep's weight
  // Steering.
  float steerLockDeg = 34.0f;        // road-wheel angle at full lock, standing or slow
  float steerGripUse = 0.85f;        // at speed, full lock asks this share of the tyres' grip
  float minSteerShare = 0.05f;       // the lock never narrows below this share of itself
  float steerRateDegPerSec = 120.0f; // how fast the road wheels turn towards the input
  // Tyres.
  float grip = 1.35f;            // sideways and driving grip, as a friction coefficient
  float handbrakeGrip = 0.55f;   // share of the rear grip left while the handbrake locks them
  // Suspension (per wheel, per kg of the jeep).
  float suspensionRest = 0.40f;       // spring length at rest, metres
  float suspensionTravel = 0.30f;     // compression available from rest, metres
  float suspensionStiffness = 17.0f;  // spring rate per kg, 1/s^2
  float compressionDamping = 2.6f;    // damper rate per kg while compressing, 1/s
  float reboundDamping = 4.2f;        // damper rate per kg while extending, 1/s
  float bumpStopGain = 3.0f;          // how much stiffer the spring gets near the end of its travel
  float bumpDampingGain = 8.0f;       // and how much stiffer the damper, which takes a landing's energy away
  float rollInfluence = 0.47f;        // share of the tyres' side force that leans the body (1: all of it)
  float antiRoll = 3.7f;              // anti-roll bar per axle, per kg, 1/s^2
  // In the air.
  float airPitchAccel = 2.2f;  // rad/s^2 of nose up or down from the pedals
  float airYawAccel = 1.4f;    // rad/s^2 of turn from the steering
  float airRateLimit = 2.0f;   // the pedals and steering do not spin it faster than this, rad/s
};

// The drive tuning of a jeep with these garage ratings. Every value that
// makes a jeep better grows with its rating; ratings outside 0..1 are clamped
// (and NaN reads as 0).
DriveTuning tuningFor(const GarageRatings& ratings);

// Metres a jeep with this tuning needs to stop from the speed with the brake
// pedal fully down on a flat track, counting the brakes alone.
float brakingDistance(const DriveTuning& tuning, float fromKmh);

}  // namespace engine::vehicle
