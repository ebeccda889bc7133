#pragma once
// The low-poly pieces the scenery is made of, added to a mesh builder in
// world space: faceted peaks, cliff-walled columns, boxes turned about the
// vertical, trees. Every face is flat and turned outward, and nothing has a
// bottom (it stands on the ground or in the water and is never seen from
// below).
#include <span>

#include <glm/glm.hpp>

#include "content/track/Prng.h"
#include "engine/render/Mesh.h"

namespace content::scenes::scenery {

// An uneven outline around a point: `sides` corners at radius factors between
// `minFactor` and 1, the angles jittered a little.
struct Outline {
  static constexpr int kMaxSides = 12;
  int sides = 0;
  float angle[kMaxSides];   // radians, from +Z toward +X
  float factor[kMaxSides];  // of the radius
};
Outline outline(track::Prng& rng, int sides, float minFactor);

// A ring of the outline at height y and radius r about a point.
glm::vec3 ringPoint(const Outline& o, int i, glm::vec3 centre, float r, float y);

// Walls between two rings of the outline (radius r0 at y0, r1 at y1), with a
// flat cap on top unless r1 is 0 (then the walls meet in a point).
void column(engine::render::MeshBuilder& b, const Outline& o, glm::vec3 centre, float r0, float y0, float r1,
            float y1, glm::vec4 color);

// A peak: an outline rising to an off-centre summit through one middle ring,
// coloured `low` below `line` (a share of the height) and `high` above it
// (rock under snow, forest under rock).
void peak(engine::render::MeshBuilder& b, track::Prng& rng, glm::vec3 base, float radius, float height, int sides,
          glm::vec4 low, glm::vec4 high, float line);

// A box of the given full size standing on `base`, turned `yaw` degrees.
void standingBox(engine::render::MeshBuilder& b, glm::vec3 base, glm::vec3 size, float yaw, glm::vec4 color);

// A face, its corners reversed when they wind toward `inside` instead of away.
void faceAway(engine::render::MeshBuilder& b, std::span<const glm::vec3> corners, glm::vec3 inside, glm::vec4 color);

// A number in [lo, hi).
inline float between(track::Prng& rng, float lo, float hi) { return static_cast<float>(rng.range(lo, hi)); }

// A colour made lighter or darker by up to `spread`, so neighbours differ.
glm::vec4 vary(track::Prng& rng, glm::vec4 c, float spread);

}  // namespace content::scenes::scenery
