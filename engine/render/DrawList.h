#pragma once
// What a frame draws of its scenes, worked out on the CPU before any GL call:
// the walk over the live objects, the culling by the view and by the fog's
// reach, and the batches of one mesh in one material that go to the screen
// as a single instanced draw (every coin of a track at once). Kept apart from
// the GL code so that what is drawn can be checked without a window.
#include <array>
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace engine::render {

struct DrawItem {
  const MeshRenderer* renderer;
  glm::mat4 world;        // as drawn: the object's placement with the mesh's spin
  float distance = 0.0f;  // from the eye to the bounds' centre
};

struct Gathered {
  const Camera* camera = nullptr;
  glm::mat4 cameraWorld{1.0f};
  const Light* light = nullptr;
  std::vector<DrawItem> items;
  std::vector<ShadowDisc> shadows;
  std::vector<std::pair<const MeshRenderer*, glm::mat4>> casters;
};

// Adds what is live under `g` (and `g` itself), the meshes placed as drawn at
// game time `gameTime`.
void gather(const GameObject& g, double gameTime, Gathered& out);

// The six planes of the view frustum, for culling whole meshes.
struct Frustum {
  std::array<glm::vec4, 6> planes;
  explicit Frustum(const glm::mat4& viewProj);
  bool visible(glm::vec3 center, float radius) const;
};

// How far off the fog still lets a trace of a thing through: beyond it the
// fog covers all but half a step of an 8-bit colour, so the thing cannot be
// seen. `unlit` things (lights) shine through the haze further. Without fog,
// as far as anything goes.
float fogReach(float fogDensity, bool unlit);

// The mesh shader's fog as one number per draw: the share of a thing's own
// colour left at distance d is exp2(fogExponent * d * d), the same as
// exp(-(density d)^2) with the light's deeper reach folded in, so a pixel
// pays for no square root and no multiply beyond the dot product.
float fogExponent(float fogDensity, bool unlit);

struct ViewLimits {
  Frustum frustum;
  glm::vec3 eye;
  float fogDensity;  // as the shader fogs, after the draw distance thickened it
};

enum class Cull { Drawn, OutOfView, Fogged };

// Whether an item is drawn, and its distance from the eye (set when drawn).
// Only what lies wholly below the eye is left out for the fog: above it, a
// fogged shape can still show as a silhouette against the sky.
Cull cull(const ViewLimits& view, DrawItem& item);

// One mesh in one material, drawn as one instanced call; mirrored placements
// wind their faces the other way and go in batches of their own.
struct DrawBatch {
  const MeshRenderer* look = nullptr;  // the mesh and material of every instance
  bool mirrored = false;
  float nearest = 0.0f;  // the nearest instance's distance
  std::vector<glm::mat4> worlds;
};

// The opaque items in batches, in the order of their meshes.
std::vector<DrawBatch> batchOpaque(const std::vector<DrawItem>& opaque);

}  // namespace engine::render
