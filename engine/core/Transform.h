#pragma once
// Position, rotation and scale of a scene object, local to its parent.
// Axes: +Y is up, +Z is forward, +X is right; a positive yaw turns right.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  // The object this transform belongs to.
  GameObject& gameObject() const { return *owner_; }
  // The parent's transform, or null for a root object.
  Transform* parent() const;

  // Local-to-parent and local-to-world matrices.
  glm::mat4 localMatrix() const;
  glm::mat4 worldMatrix() const;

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
  void copyLocal(const Transform& o) {
    localPosition = o.localPosition;
    localRotation = o.localRotation;
    localScale = o.localScale;
  }

 private:
  GameObject* owner_;
  // The local matrix of the last local values asked about: most transforms
  // never change, and the physics and the renderer ask every frame.
  mutable glm::vec3 cachedPosition_{0.0f};
  mutable glm::quat cachedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 cachedScale_{1.0f};
  mutable glm::mat4 cachedLocal_{1.0f};
};

// Builds a rotation from Euler angles in degrees, applied yaw, then pitch, then roll.
glm::quat quatFromEuler(const glm::vec3& degrees);
glm::vec3 eulerFromQuat(const glm::quat& q);

}  // namespace engine
