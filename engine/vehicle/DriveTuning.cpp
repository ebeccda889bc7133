#include "engine/vehicle/DriveTuning.h"

#include <algorithm>
#include <cmath>

namespace engine::vehicle {

namespace {

enum class Rating { Acceleration, TopSpeed, BrakePower, Handling };

struct Row {
  float DriveTuning::*field;
  Rating rating;
  float worst;  // at rating 0
  float best;   // at rating 1
};

// The whole garage in one place. The ranges aim at an arcade jeep that still
// feels like a heavy off-roader: the slowest tops out at 70 km/h and needs
// about six seconds to 60, the quickest does 130 and gets to 60 in under three.
// clang-format off
constexpr Row kTable[] = {
    {&DriveTuning::topSpeedKmh,         Rating::TopSpeed,     70.0f, 130.0f},
    {&DriveTuning::reverseSpeedKmh,     Rating::TopSpeed,     24.0f,  32.0f},
    {&DriveTuning::engineAccel,         Rating::Acceleration,  3.6f,   7.6f},
    {&DriveTuning::powerFalloff,        Rating::Acceleration,  2.6f,   4.0f},
    {&DriveTuning::brakeDecel,          Rating::BrakePower,    6.0f,  11.0f},
    {&DriveTuning::handbrakeDecel,      Rating::BrakePower,    7.5f,  10.0f},
    {&DriveTuning::steerLockDeg,        Rating::Handling,     30.0f,  40.0f},
    {&DriveTuning::steerGripUse,        Rating::Handling,      0.75f,  0.95f},
    {&DriveTuning::steerRateDegPerSec,  Rating::Handling,     95.0f, 160.0f},
    {&DriveTuning::grip,                Rating::Handling,      1.10f,  1.60f},
    {&DriveTuning::rollInfluence,       Rating::Handling,      0.55f,  0.40f},
    {&DriveTuning::antiRoll,            Rating::Handling,      2.5f,   5.0f},
    {&DriveTuning::suspensionStiffness, Rating::Handling,     15.0f,  20.0f},
};
// clang-format on

// Damping as a share of the critical damping of the jeep on its four springs,
// so a stiffer jeep keeps the same settle: firm on rebound, softer on impact.
constexpr float kCompressionShare = 0.62f;
constexpr float kReboundShare = 1.0f;

float clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

float ratingOf(const GarageRatings& r, Rating which) {
  switch (which) {
    case Rating::Acceleration: return clamp01(r.acceleration);
    case Rating::TopSpeed: return clamp01(r.topSpeed);
    case Rating::BrakePower: return clamp01(r.brakePower);
    case Rating::Handling: return clamp01(r.handling);
  }
  return 0.0f;
}

}  // namespace

DriveTuning tuningFor(const GarageRatings& ratings) {
  DriveTuning t;
  for (const Row& row : kTable) {
    const float x = ratingOf(ratings, row.rating);
    t.*row.field = row.worst + (row.best - row.worst) * x;
  }
  // Four springs of rate k per kg bounce at sqrt(4k); critical damping per wheel is sqrt(k).
  const float critical = std::sqrt(t.suspensionStiffness);
  t.compressionDamping = kCompressionShare * critical;
  t.reboundDamping = kReboundShare * critical;
  return t;
}

float brakingDistance(const DriveTuning& tuning, float fromKmh) {
  const float v = fromKmh / 3.6f;
  return tuning.brakeDecel > 0.0f ? v * v / (2.0f * tuning.brakeDecel) : INFINITY;
}

}  // namespace engine::vehicle
