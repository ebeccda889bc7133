#pragma once
// Collision shapes. A collider on an object with a Rigidbody (or under one)
// is part of that body; any other collider is static scenery (track pieces).
// A trigger collider reports OnTriggerEnter instead of blocking.
//
// A collider takes part while it is active and enabled: it joins its scene's
// world in OnEnable and leaves in OnDisable, so a hidden track piece blocks
// and reports nothing. Its size is read when it joins; after changing it,
// switch the collider off and on (or call Rigidbody::rebuildShape for a body's).
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine::physics {

class Rigidbody;
namespace detail {
class WorldState;
struct ColliderState;
struct Shape;
}  // namespace detail

class Collider : public Component {
 public:
  Collider();
  Collider(const Collider& o);
  ~Collider() override;

  bool isTrigger = false;
  glm::vec3 center{0.0f};  // offset from the object's origin, in its local space

  void OnEnable() override;
  void OnDisable() override;
  void transformMoved(bool reparented) override;

  // The Rigidbody this collider belongs to (on the object or an ancestor), or null for static scenery.
  Rigidbody* attachedRigidbody() const;

 private:
  friend class detail::WorldState;
  // Builds this collider's shape, in local space and scaled by the object's
  // world scale; null when it has nothing to collide with (an empty mesh).
  virtual std::unique_ptr<detail::Shape> createShape() const = 0;
  std::unique_ptr<detail::ColliderState> state_;  // while the collider is in a world
};

class BoxCollider : public Behaviour<BoxCollider, Collider> {
 public:
  glm::vec3 size{1.0f};  // full extents

 private:
  std::unique_ptr<detail::Shape> createShape() const override;
};

class SphereCollider : public Behaviour<SphereCollider, Collider> {
 public:
  float radius = 0.5f;  // scaled by the largest axis of the world scale

 private:
  std::unique_ptr<detail::Shape> createShape() const override;
};

// A static triangle mesh (curved and banked track pieces). Not for moving bodies:
// under a Rigidbody it is left out of the body's shape (and logged).
//
// The triangles are taken when the collider joins its world: the arrays
// below are emptied and the collision shape reads the taken ones in place
// (a long level's deck is megabytes, once is enough). Fill them again and
// switch the collider off and on to give it new triangles.
class MeshCollider : public Behaviour<MeshCollider, Collider> {
 public:
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle

  // The triangles taken (those naming vertices the mesh has), shared with the shape.
  struct Triangles {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
  };
  const std::shared_ptr<const Triangles>& triangles() const { return taken_; }

  void OnEnable() override;

 private:
  std::unique_ptr<detail::Shape> createShape() const override;
  std::shared_ptr<const Triangles> taken_;
};

}  // namespace engine::physics
