#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::localMatrix() const {
  if (localPosition == cachedPosition_ && localRotation == cachedRotation_ && localScale == cachedScale_)
    return cachedLocal_;
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
  m *= glm::mat4_cast(localRotation);
  cachedLocal_ = glm::scale(m, localScale);
  cachedPosition_ = localPosition;
  cachedRotation_ = localRotation;
  cachedScale_ = localScale;
  return cachedLocal_;
}

glm::mat4 Transform::worldMatrix() const {
  const Transform* p = parent();
  return p ? p->worldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? glm::vec3(p->worldMatrix() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

void Transform::setPosition(const glm::vec3& world) {
  const Transform* p = parent();
  localPosition = p ? glm::vec3(glm::inverse(p->worldMatrix()) * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation : localRotation;
}

void Transform::setRotation(const glm::quat& world) {
  const Transform* p = parent();
  localRotation = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

glm::quat quatFromEuler(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  // A zero angle is the identity exactly, and most turns are about one axis
  // (every spinning pickup and wheel, every frame): skip what changes nothing.
  const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::quat yaw = r.y != 0.0f ? glm::angleAxis(r.y, glm::vec3(0, 1, 0)) : identity;
  const glm::quat pitch = r.x != 0.0f ? glm::angleAxis(r.x, glm::vec3(1, 0, 0)) : identity;
  const glm::quat roll = r.z != 0.0f ? glm::angleAxis(r.z, glm::vec3(0, 0, 1)) : identity;
  return glm::normalize(yaw * pitch * roll);
}

glm::vec3 eulerFromQuat(const glm::quat& q) {
  // Inverse of yaw * pitch * roll: read the matrix entries that isolate each angle.
  const glm::mat3 m = glm::mat3_cast(q);
  const float sp = glm::clamp(-m[2][1], -1.0f, 1.0f);
  const float pitch = std::asin(sp);
  float yaw, roll;
  if (std::abs(sp) < 0.9999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {  // looking straight up or down: fold roll into yaw
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0.0f;
  }
  return glm::degrees(glm::vec3(pitch, yaw, roll));
}

glm::vec3 Transform::eulerAngles() const { return eulerFromQuat(rotation()); }
void Transform::setEulerAngles(const glm::vec3& d) { setRotation(quatFromEuler(d)); }
glm::vec3 Transform::localEulerAngles() const { return eulerFromQuat(localRotation); }
void Transform::setLocalEulerAngles(const glm::vec3& d) { localRotation = quatFromEuler(d); }
void Transform::rotate(const glm::vec3& d) { localRotation = glm::normalize(localRotation * quatFromEuler(d)); }

}  // namespace engine
