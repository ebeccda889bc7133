#pragma once
// The garage: all twelve jeeps in one table. A row holds everything the game
// knows about a jeep: its name, what it costs, the four garage ratings (the
// bars the garage shows, and what engine::vehicle::tuningFor turns into the
// drive tuning), its paint, the shape its model is built from, and its mass.
//
// Jeep space: the origin is on the ground under the centre of the chassis,
// +Y up, +Z forward (the nose), +X right. A jeep standing on flat ground has
// its wheel centres at y = wheel radius, so the tyres touch y = 0.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/vehicle/DriveTuning.h"

namespace content::jeeps {

inline constexpr int kJeepCount = 12;

// Coins and diamonds a jeep costs; jeep 0 is free (both zero).
struct Price {
  int coins = 0;
  int diamonds = 0;
  bool free() const { return coins == 0 && diamonds == 0; }
};

// What sits above the belt line behind the windscreen.
enum class Cabin : std::uint8_t {
  OpenRollBar,  // no roof: seats on show under a roll cage
  SoftTop,      // a canvas cover over the tub, in the accent colour
  HardTop,      // a painted roof with windows
};

// The shape of the wheel arches' flares.
enum class Flares : std::uint8_t { Square, Round };
// The shape of the headlamps.
enum class Lamps : std::uint8_t { Round, Square };

// Add-ons a jeep may carry, as bits of JeepShape::details.
enum Detail : std::uint32_t {
  kBullBar = 1u << 0,     // a tube frame in front of the grille
  kRoofLights = 1u << 1,  // a bar of four lamps on the roof (or the roll cage)
  kSnorkel = 1u << 2,     // an air intake pipe up the right windscreen pillar
  kSpareWheel = 1u << 3,  // a spare tyre on the tailgate
  kRoofRack = 1u << 4,    // rails on the roof with some cargo
  kMudFlaps = 1u << 5,    // flaps behind all four wheels
  kStripes = 1u << 6,     // accent stripes over the bonnet and along the sides
};

// The proportions the model and the physical layout are built from, metres.
struct JeepShape {
  float length;       // overall, bumpers, bull bar and spare wheel included
  float width;        // overall, across the fender flares
  float wheelbase;    // front axle to rear axle
  float track;        // left wheel centre to right wheel centre
  float wheelRadius;  // to the tread's surface
  float wheelWidth;
  float rideHeight;   // ground to the underside of the body
  float bodyHeight;   // underside of the body to the belt line (bonnet and tub tops)
  float cabinHeight;  // belt line to the roof or the top of the roll cage
  float bonnetShare;  // share of the body's length ahead of the windscreen
  float screenRake;   // windscreen lean, degrees back from upright
  Cabin cabin;
  Flares flares;
  Lamps lamps;
  std::uint32_t details;  // Detail bits
  bool silverRims;        // silver wheels; otherwise in the accent colour

  bool has(Detail d) const { return (details & d) != 0; }
};

struct JeepEntry {
  std::string_view name;
  Price price;
  engine::vehicle::GarageRatings ratings;
  glm::vec3 paint;   // body colour
  glm::vec3 accent;  // flares, canvas, stripes, trim
  JeepShape shape;
  float massKg;
};

// The four wheels, in the order the vehicle controller takes them.
enum Wheel : int { kFrontLeft = 0, kFrontRight = 1, kRearLeft = 2, kRearRight = 3 };

// What the physics needs to make a jeep of an entry, in jeep space.
struct JeepLayout {
  glm::vec3 chassisSize;    // the box collider's full size
  glm::vec3 chassisCenter;  // and its centre
  glm::vec3 centerOfMass;   // low in the chassis, so the jeep rights itself
  std::array<glm::vec3, 4> wheels;  // wheel centres at rest, in Wheel order
  float wheelRadius;
  float wheelWidth;
  float massKg;
};

// The whole garage, index 0 to 11.
std::span<const JeepEntry, kJeepCount> catalogue();
// One jeep; an index outside the garage (a damaged save) gives jeep 0.
const JeepEntry& jeep(int index);
// The sum of the four ratings, 0 to 4: what "better" means across the garage.
float overallRating(const JeepEntry& entry);

// The chassis box, wheel centres and mass of an entry.
JeepLayout layoutOf(const JeepEntry& entry);
// The rest rotation of a wheel object: the wheel mesh's hub faces +X, so the
// left wheels are turned half round about Y to show their hubs outward.
glm::quat wheelRestRotation(Wheel wheel);

}  // namespace content::jeeps
