#pragma once
// What a scene object looks like: a shared mesh drawn with a material, and
// the soft blob shadow that keeps the jeep's height over the track readable.
#include <functional>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine::render {

struct Material {
  glm::vec4 color{1.0f};   // multiplies the mesh's vertex colours; alpha below 1 blends
  float emissive = 0.0f;   // 0: lit by the sun only; 1: adds the full base colour (coins glow)
  bool unlit = false;      // the colour as it is, no sun and no shade (markers, arches' lights)
};

class MeshRenderer : public Behaviour<MeshRenderer> {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<const Mesh> m, Material mat = {}) : mesh(std::move(m)), material(mat) {}

  std::shared_ptr<const Mesh> mesh;
  Material material;
  // A soft blob shadow under the mesh's bounds, on the ground the scene's
  // RenderSettings::groundFinder finds (the jeep's body; not the track).
  bool castsShadow = false;
  // A steady turn, in degrees a second about the local X, Y and Z axes (one
  // axis at a time: a pickup's spin). It is worked out from the game time
  // when the mesh is drawn, so nothing moves the object for it: the object's
  // transform, and all the game reads of it, stay as placed.
  glm::vec3 spin{0.0f};

  // The world placement the mesh is drawn at when its object stands at
  // `world` and the game clock reads `gameTime` seconds.
  glm::mat4 drawnWorld(const glm::mat4& world, double gameTime) const;
};

// Finds the surface straight below a point: the hit point, or nothing when
// there is no ground in reach. Whoever owns the physics world supplies it.
using GroundFinder = std::function<std::optional<glm::vec3>(glm::vec3 from)>;

// A shadow disc lying on the ground.
struct ShadowDisc {
  glm::vec3 center;
  float radius;
  float opacity;
};

// A dark translucent disc on the first surface below the object, fading as it
// rises. The ground is looked up once a frame, after the game has moved things.
class BlobShadow : public Behaviour<BlobShadow> {
 public:
  float radius = 1.6f;       // metres, at ground contact
  float opacity = 0.55f;     // darkness at ground contact
  float maxHeight = 30.0f;   // no shadow beyond this height above the ground
  glm::vec3 offset{0.0f};    // from the object's position, in world axes
  GroundFinder groundFinder; // unset: the scene's RenderSettings::groundFinder

  void LateUpdate() override { refresh(); }
  // Looks the ground up now (the renderer's tests and builders call it directly).
  void refresh();
  // The disc for a point at `from` over ground found by `finder`.
  static std::optional<ShadowDisc> place(const GroundFinder& finder, glm::vec3 from, float radius,
                                                float opacity, float maxHeight);

  // Where the disc lies this frame, or nothing (no finder, no ground, too high).
  const std::optional<ShadowDisc>& placement() const { return placement_; }

 private:
  std::optional<ShadowDisc> placement_;
};

}  // namespace engine::render
