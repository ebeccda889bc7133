#pragma once
// Position, rotation and scale of a scene object, local to its parent.
// Axes: +Y is up, +Z is forward, +X is right; a positive yaw turns right.
//
// The local values change only through the setters, and every change tells
// the object's scene that the object and its subtree moved: the physics reads
// that list instead of looking at every collider for a change.
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  // Local to the parent (to the world for a root object).
  const glm::vec3& localPosition() const { return position_; }
  void setLocalPosition(const glm::vec3& p);
  const glm::quat& localRotation() const { return rotation_; }
  void setLocalRotation(const glm::quat& q);
  const glm::vec3& localScale() const { return scale_; }
  void setLocalScale(const glm::vec3& s);

  // The object this transform belongs to.
  GameObject& gameObject() const { return *owner_; }
  // The parent's transform, or null for a root object.
  Transform* parent() const;

  // Local-to-parent and local-to-world matrices.
  const glm::mat4& localMatrix() const;
  const glm::mat4& worldMatrix() const;
  // A count that moves on whenever the world placement changes (this
  // transform's, an ancestor's, or a new parent): what is worked out from
  // worldMatrix() and kept stays good while the count reads as it did then.
  std::uint32_t worldVersion() const { return worldVersion_; }

  // World-space position and rotation; setting them keeps the parent as it is.
  glm::vec3 position() const;
  void setPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void setRotation(const glm::quat& world);
  // Euler angles in degrees (pitch about X, yaw about Y, roll about Z).
  glm::vec3 eulerAngles() const;
  void setEulerAngles(const glm::vec3& degrees);
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(const glm::vec3& degrees);
  // Rotates by the given Euler angles in degrees, about the object's own axes.
  void rotate(const glm::vec3& degrees);

  // World-space unit axes of the object.
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  // Copies the local values of another transform (used when an object is copied).
  void copyLocal(const Transform& o);

  // For the physics only: puts the object where its simulated body already is.
  // Its children are marked moved (they follow it); the object itself is not,
  // so the body is not teleported to where it already stands.
  void followBody(const glm::vec3& worldPosition, const glm::quat& worldRotation);

  // The object went under another parent: its world placement and its subtree's are worked out again.
  void parentChanged();

 private:
  // A local value changed: the cached matrices go, the subtree is marked moved.
  void changed(bool markSelf = true);
  // Drops the cached world placement of this transform and of every one below
  // it. A stale transform's descendants are all stale, so the walk stops there.
  void invalidateWorld();
  void refreshWorld() const;

  GameObject* owner_;
  glm::vec3 position_{0.0f};
  glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale_{1.0f};
  // Most transforms never change, and the renderer and the physics ask for them every frame.
  mutable glm::mat4 local_{1.0f};
  mutable glm::mat4 world_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable bool localStale_ = false;
  mutable bool worldStale_ = true;
  std::uint32_t worldVersion_ = 0;
};

// Builds a rotation from Euler angles in degrees, applied yaw, then pitch, then roll.
glm::quat quatFromEuler(const glm::vec3& degrees);
glm::vec3 eulerFromQuat(const glm::quat& q);

}  // namespace engine
