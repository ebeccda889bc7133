#include "content/jeeps/JeepCatalogue.h"

#include <numbers>

namespace content::jeeps {

namespace {

using C = Cabin;
using F = Flares;
using L = Lamps;

// The garage. Prices are the saved game's economy: change them and every
// player's savings buy something else. The ratings climb with the price, with
// characters along the way: Cricket is a light buggy that turns on a coin but
// runs out of legs early, Mammoth a heavy truck that is quick in a straight
// line and wide in the bends, and Sidewinder trades the ladder's overall gain
// for a launch nothing else in the garage can match.
//
// Shapes: the model fits inside length x width, bumpers, bull bar and spare
// wheel included, and the flares of every arch stay clear of both ends.
// clang-format off
constexpr JeepEntry kJeeps[kJeepCount] = {
    {"Scout",      {0, 0},        {0.30f, 0.28f, 0.32f, 0.35f}, {0.95f, 0.55f, 0.16f}, {0.20f, 0.21f, 0.23f},
     {3.90f, 1.82f, 2.20f, 1.50f, 0.38f, 0.28f, 0.40f, 0.72f, 0.78f, 0.36f, 12.0f,
      C::OpenRollBar, F::Round, L::Round, kSpareWheel, false}, 1350.0f},
    {"Mule",       {9000, 15},    {0.33f, 0.36f, 0.42f, 0.30f}, {0.42f, 0.49f, 0.25f}, {0.80f, 0.72f, 0.52f},
     {4.10f, 1.86f, 2.45f, 1.52f, 0.40f, 0.30f, 0.42f, 0.74f, 0.80f, 0.37f, 10.0f,
      C::SoftTop, F::Square, L::Round, kRoofRack | kMudFlaps, false}, 1750.0f},
    {"Cricket",    {20000, 20},   {0.46f, 0.22f, 0.36f, 0.66f}, {0.58f, 0.82f, 0.20f}, {0.13f, 0.13f, 0.14f},
     {3.60f, 1.84f, 2.20f, 1.52f, 0.40f, 0.30f, 0.46f, 0.66f, 0.86f, 0.40f, 22.0f,
      C::OpenRollBar, F::Round, L::Round, kRoofLights | kStripes, true}, 1200.0f},
    {"Badger",     {25000, 25},   {0.44f, 0.46f, 0.44f, 0.46f}, {0.33f, 0.43f, 0.56f}, {0.92f, 0.91f, 0.87f},
     {4.05f, 1.88f, 2.35f, 1.54f, 0.40f, 0.30f, 0.42f, 0.76f, 0.80f, 0.36f, 8.0f,
      C::HardTop, F::Square, L::Square, kBullBar | kMudFlaps, true}, 1700.0f},
    {"Ranger",     {35000, 30},   {0.50f, 0.52f, 0.50f, 0.46f}, {0.17f, 0.42f, 0.30f}, {0.84f, 0.72f, 0.52f},
     {4.25f, 1.90f, 2.40f, 1.56f, 0.42f, 0.32f, 0.44f, 0.76f, 0.80f, 0.37f, 12.0f,
      C::SoftTop, F::Round, L::Round, kSnorkel | kSpareWheel, false}, 1850.0f},
    {"Mammoth",    {50000, 35},   {0.48f, 0.80f, 0.55f, 0.20f}, {0.66f, 0.18f, 0.14f}, {0.76f, 0.78f, 0.80f},
     {4.80f, 2.08f, 2.95f, 1.70f, 0.48f, 0.36f, 0.52f, 0.84f, 0.72f, 0.38f, 6.0f,
      C::HardTop, F::Square, L::Square, kBullBar | kRoofRack | kMudFlaps | kRoofLights, true}, 2550.0f},
    {"Viper",      {65000, 40},   {0.68f, 0.62f, 0.52f, 0.56f}, {0.12f, 0.40f, 0.85f}, {0.96f, 0.96f, 0.96f},
     {4.00f, 1.86f, 2.45f, 1.54f, 0.40f, 0.30f, 0.38f, 0.74f, 0.70f, 0.42f, 24.0f,
      C::OpenRollBar, F::Round, L::Round, kStripes | kMudFlaps, true}, 1450.0f},
    {"Nomad",      {80000, 50},   {0.60f, 0.66f, 0.62f, 0.58f}, {0.86f, 0.71f, 0.46f}, {0.36f, 0.25f, 0.17f},
     {4.50f, 1.96f, 2.60f, 1.60f, 0.44f, 0.34f, 0.46f, 0.78f, 0.80f, 0.36f, 10.0f,
      C::SoftTop, F::Square, L::Round, kRoofRack | kSnorkel | kSpareWheel | kMudFlaps, false}, 2000.0f},
    {"Sidewinder", {100000, 65},  {0.86f, 0.50f, 0.44f, 0.60f}, {0.86f, 0.24f, 0.55f}, {0.99f, 0.80f, 0.18f},
     {3.95f, 1.92f, 2.35f, 1.58f, 0.44f, 0.32f, 0.50f, 0.68f, 0.82f, 0.42f, 20.0f,
      C::OpenRollBar, F::Round, L::Square, kRoofLights | kStripes, false}, 1300.0f},
    {"Glacier",    {150000, 70},  {0.74f, 0.76f, 0.78f, 0.68f}, {0.94f, 0.95f, 0.97f}, {0.30f, 0.66f, 0.88f},
     {4.55f, 2.00f, 2.70f, 1.64f, 0.44f, 0.34f, 0.46f, 0.80f, 0.80f, 0.37f, 10.0f,
      C::HardTop, F::Round, L::Round, kBullBar | kRoofRack | kRoofLights, true}, 2100.0f},
    {"Titan",      {200000, 85},  {0.80f, 0.94f, 0.84f, 0.50f}, {0.24f, 0.26f, 0.29f}, {0.96f, 0.62f, 0.12f},
     {4.80f, 2.06f, 2.80f, 1.68f, 0.48f, 0.36f, 0.54f, 0.82f, 0.74f, 0.38f, 8.0f,
      C::HardTop, F::Square, L::Square, kBullBar | kSnorkel | kSpareWheel | kRoofLights | kMudFlaps, false}, 2450.0f},
    {"Apex",       {300000, 100}, {0.95f, 0.96f, 0.92f, 0.90f}, {0.94f, 0.74f, 0.24f}, {0.10f, 0.10f, 0.12f},
     {4.50f, 2.00f, 2.55f, 1.64f, 0.46f, 0.34f, 0.48f, 0.76f, 0.80f, 0.40f, 16.0f,
      C::OpenRollBar, F::Round, L::Round, kBullBar | kRoofLights | kStripes | kSnorkel | kSpareWheel, true}, 1900.0f},
};
// clang-format on

}  // namespace

std::span<const JeepEntry, kJeepCount> catalogue() { return std::span<const JeepEntry, kJeepCount>(kJeeps); }

const JeepEntry& jeep(int index) { return index >= 0 && index < kJeepCount ? kJeeps[index] : kJeeps[0]; }

float overallRating(const JeepEntry& e) {
  return e.ratings.acceleration + e.ratings.topSpeed + e.ratings.brakePower + e.ratings.handling;
}

JeepLayout layoutOf(const JeepEntry& e) {
  const JeepShape& s = e.shape;
  JeepLayout out{};
  // The collider runs from the body's underside to the roof: the wheels'
  // rays carry the jeep below it, and a jeep on its back lands on its roof.
  const float bottom = s.rideHeight;
  const float top = s.rideHeight + s.bodyHeight + s.cabinHeight;
  out.chassisSize = {s.width, top - bottom, s.length};
  out.chassisCenter = {0.0f, 0.5f * (top + bottom), 0.0f};
  // Near the axles' height: low enough that a tilted jeep falls back on its wheels.
  out.centerOfMass = {0.0f, s.rideHeight + 0.2f, 0.0f};
  const float x = 0.5f * s.track, z = 0.5f * s.wheelbase, y = s.wheelRadius;
  out.wheels[kFrontLeft] = {-x, y, z};
  out.wheels[kFrontRight] = {x, y, z};
  out.wheels[kRearLeft] = {-x, y, -z};
  out.wheels[kRearRight] = {x, y, -z};
  out.wheelRadius = s.wheelRadius;
  out.wheelWidth = s.wheelWidth;
  out.massKg = e.massKg;
  return out;
}

glm::quat wheelRestRotation(Wheel wheel) {
  const bool left = wheel == kFrontLeft || wheel == kRearLeft;
  return left ? glm::angleAxis(std::numbers::pi_v<float>, glm::vec3(0, 1, 0)) : glm::quat(1, 0, 0, 0);
}

}  // namespace content::jeeps
