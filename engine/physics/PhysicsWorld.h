#pragma once
// One Bullet world per scene, created on first use and destroyed with the
// scene. The PhysicsModule steps it on the game clock's fixed step; trigger
// contacts found during a step are dispatched after it, one enter per pair.
//
// Trigger reports: when a trigger collider and another collider start to
// overlap, OnTriggerEnter(other) runs on every active and enabled component of
// both objects (each gets the other's object), and of the Rigidbody objects
// they belong to when those are other objects. A pair that stays overlapping
// reports nothing more; leaving and coming back reports again. Triggers see
// bodies (dynamic and kinematic), not static scenery or other triggers; a
// trigger under a Rigidbody also sees static scenery.
#include <functional>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine::physics {

class Collider;
class Rigidbody;
namespace detail {
class WorldState;
}

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  // The body the hit collider is part of; null for static scenery.
  Rigidbody* body = nullptr;
};

class PhysicsWorld : public SceneExtension {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  // Colliders and bodies of an object going to another scene follow it to that scene's world.
  void objectLeaving(GameObject& g) override;

  // Gravity in metres per second squared (default -9.81 on Y).
  void setGravity(const glm::vec3& g);
  glm::vec3 gravity() const;

  // Advances the simulation by dt game seconds (the engine's fixed step),
  // split into substeps so fast bodies do not tunnel, then reports trigger enters.
  void step(float dt);
  int substeps() const { return substeps_; }
  void setSubsteps(int n) { substeps_ = n < 1 ? 1 : n; }

  // The first solid (non-trigger) collider the segment from..to meets, skipping
  // the ignored body's own shape (a vehicle looking down past its chassis).
  // Exact on boxes and spheres; Bullet's own test elsewhere (meshes: to about a
  // centimetre). It sees where things were at the last step, or where
  // Rigidbody::teleport put them since.
  std::optional<RaycastHit> raycast(const glm::vec3& from, const glm::vec3& to,
                                    const Rigidbody* ignore = nullptr) const;
  // raycast(from, from - depth straight down): the first solid surface below
  // `from`. What asks (a shadow) mostly stands a metre or two over the deck, so
  // a short ray is tried first; only when it meets nothing is the whole depth searched.
  std::optional<RaycastHit> groundBelow(const glm::vec3& from, float depth, const Rigidbody* ignore = nullptr) const;

  // Hooks the vehicle controller uses to run its own code once per substep,
  // before the substep integrates. A hook may remove itself or others.
  using SubstepHook = std::function<void(float dt)>;
  int addSubstepHook(SubstepHook hook);
  void removeSubstepHook(int id);

  Scene& scene() const { return scene_; }

 private:
  friend class detail::WorldState;
  Scene& scene_;
  int substeps_ = 4;
  std::unique_ptr<detail::WorldState> impl_;
};

// The engine module that steps every live scene's world each fixed step.
class PhysicsModule : public EngineModule {
 public:
  void fixedStep(Engine& engine, float dt) override;
};

}  // namespace engine::physics
