#pragma once
// Private to the jeep models: the palette every jeep shares, the levels and
// stations a body is laid out on, and the few shapes MeshBuilder lacks.
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "content/jeeps/JeepCatalogue.h"
#include "engine/render/Mesh.h"

namespace content::jeeps::parts {

using engine::render::MeshBuilder;

// Shared colours: the paints vary from jeep to jeep, these never do, which
// keeps the garage reading as one family.
inline constexpr glm::vec4 kRubber{0.12f, 0.12f, 0.13f, 1.0f};
inline constexpr glm::vec4 kTread{0.17f, 0.17f, 0.18f, 1.0f};
inline constexpr glm::vec4 kTrim{0.22f, 0.23f, 0.25f, 1.0f};
inline constexpr glm::vec4 kBlack{0.10f, 0.10f, 0.11f, 1.0f};
inline constexpr glm::vec4 kGlass{0.70f, 0.84f, 0.91f, 1.0f};
inline constexpr glm::vec4 kLamp{1.0f, 0.96f, 0.70f, 1.0f};
inline constexpr glm::vec4 kTailLamp{0.86f, 0.12f, 0.10f, 1.0f};
inline constexpr glm::vec4 kIndicator{1.0f, 0.60f, 0.12f, 1.0f};
inline constexpr glm::vec4 kSilver{0.78f, 0.80f, 0.83f, 1.0f};
inline constexpr glm::vec4 kSeat{0.27f, 0.23f, 0.21f, 1.0f};
inline constexpr glm::vec4 kInterior{0.19f, 0.19f, 0.21f, 1.0f};
inline constexpr glm::vec4 kWood{0.58f, 0.42f, 0.26f, 1.0f};
inline constexpr glm::vec4 kJerryCan{0.62f, 0.14f, 0.11f, 1.0f};

inline glm::vec4 opaque(glm::vec3 c) { return {c, 1.0f}; }
// A darker or lighter version of a colour (k below 1 darkens).
inline glm::vec4 shade(glm::vec3 c, float k) { return {glm::min(c * k, glm::vec3(1.0f)), 1.0f}; }

// Where a jeep's body parts go, worked out once from its shape (metres, jeep space).
struct BodyFrame {
  float outerHalf;   // half the overall width: the flares' outside
  float halfWidth;   // the body's sides
  float yLow;        // the body's underside
  float yMid;        // just above the wheel arches: the tub's floor
  float yBelt;       // bonnet and tub tops
  float yRoof;       // roof or roll cage top
  float zNose, zTail;    // the overall ends (bull bar, spare wheel)
  float zFront, zRear;   // the body's front and rear faces
  float zScreen;         // windscreen foot
  float screenHeight;    // along the raked screen
  float zScreenTop, yScreenTop;
  float zRoofFront;      // where the roof (or the cage's front bar) starts
  float zHoop;           // the roll hoop, open jeeps
  float axleZ[2];        // front, rear
  float archRadius;      // wheel arch opening, from the wheel centre
  float flareBand;       // the flare's width around the opening
};

BodyFrame frameOf(const JeepEntry& e);

// The opening of one wheel arch as a path in the side plane (z, y), rear to
// front, from below the body's underside over the wheel and back down.
std::vector<glm::vec2> archPath(const JeepEntry& e, const BodyFrame& f, float axleZ);

// A convex outline drawn in the side plane (x: forward z, y: up) pushed across
// x from x0 to x1. Outlines partly below `floorY` are cut off there first.
void sideSlab(MeshBuilder& b, std::span<const glm::vec2> zy, float x0, float x1, glm::vec4 color,
              float floorY = -1e9f);
// The outline with the part below y cut off; corner order kept.
std::vector<glm::vec2> clipBelow(std::span<const glm::vec2> poly, float y);

// An axis-aligned box between two corners.
void block(MeshBuilder& b, glm::vec3 lo, glm::vec3 hi, glm::vec4 color);
// The same box and its mirror image across x = 0.
void blockPair(MeshBuilder& b, glm::vec3 lo, glm::vec3 hi, glm::vec4 color);
// A round tube from one point to another, its ends pushed out a little so
// tubes meeting at an angle close their joints.
void tube(MeshBuilder& b, glm::vec3 from, glm::vec3 to, float radius, int segments, glm::vec4 color);
// The matrix that turns the cylinder's axis (X) onto `axis`, centred at `at`.
glm::mat4 alongAxis(glm::vec3 at, glm::vec3 axis);

// The body in four passes, each adding to the one builder.
// Lower body with its wheel arches and flares, the tub, bonnet and sills.
void addShell(MeshBuilder& b, const JeepEntry& e, const BodyFrame& f);
// Grille, lamps and bumpers at both ends.
void addEnds(MeshBuilder& b, const JeepEntry& e, const BodyFrame& f);
// Windscreen, and the cabin the entry's style asks for.
void addCabin(MeshBuilder& b, const JeepEntry& e, const BodyFrame& f);
// The add-ons the entry's Detail bits ask for.
void addDetails(MeshBuilder& b, const JeepEntry& e, const BodyFrame& f);

// The wheels' colours.
inline glm::vec4 rimColor(const JeepEntry& e) { return e.shape.silverRims ? kSilver : opaque(e.accent); }
// Flares in a deep shade of the paint: darker than the body, still of its family.
inline glm::vec4 flareColor(const JeepEntry& e) { return shade(e.paint, 0.45f) + glm::vec4(0.04f, 0.04f, 0.04f, 0.0f); }

}  // namespace content::jeeps::parts
