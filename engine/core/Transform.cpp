#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::changed(bool markSelf) {
  localStale_ = true;
  invalidateWorld();
  if (markSelf)
    owner_->markMoved();
  else
    owner_->markChildrenMoved();
}

void Transform::setLocalPosition(const glm::vec3& p) {
  if (p == position_) return;
  position_ = p;
  changed();
}

void Transform::setLocalRotation(const glm::quat& q) {
  if (q == rotation_) return;
  rotation_ = q;
  changed();
}

void Transform::setLocalScale(const glm::vec3& s) {
  if (s == scale_) return;
  scale_ = s;
  changed();
}

void Transform::copyLocal(const Transform& o) {
  position_ = o.position_;
  rotation_ = o.rotation_;
  scale_ = o.scale_;
  changed();
}

const glm::mat4& Transform::localMatrix() const {
  if (localStale_) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position_);
    m *= glm::mat4_cast(rotation_);
    local_ = glm::scale(m, scale_);
    localStale_ = false;
  }
  return local_;
}

void Transform::invalidateWorld() {
  // Stale already, the placement has not been read since it last changed:
  // whoever read it then has seen the count move on already.
  if (worldStale_) return;
  worldStale_ = true;
  ++worldVersion_;
  for (std::size_t i = 0; i < owner_->childCount(); ++i) owner_->child(i)->transform().invalidateWorld();
}

void Transform::parentChanged() {
  // The walk stops at stale transforms, so this one's own flag must not hide its subtree.
  worldStale_ = false;
  invalidateWorld();
}

void Transform::refreshWorld() const {
  const Transform* p = parent();
  world_ = p ? p->worldMatrix() * localMatrix() : localMatrix();
  worldRotation_ = p ? p->rotation() * rotation_ : rotation_;
  worldStale_ = false;
}

const glm::mat4& Transform::worldMatrix() const {
  if (worldStale_) refreshWorld();
  return world_;
}

glm::vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? glm::vec3(p->worldMatrix() * glm::vec4(position_, 1.0f)) : position_;
}

void Transform::setPosition(const glm::vec3& world) {
  const Transform* p = parent();
  setLocalPosition(p ? glm::vec3(glm::inverse(p->worldMatrix()) * glm::vec4(world, 1.0f)) : world);
}

glm::quat Transform::rotation() const {
  if (worldStale_) refreshWorld();
  return worldRotation_;
}

void Transform::setRotation(const glm::quat& world) {
  const Transform* p = parent();
  setLocalRotation(glm::normalize(p ? glm::inverse(p->rotation()) * world : world));
}

void Transform::followBody(const glm::vec3& worldPosition, const glm::quat& worldRotation) {
  const Transform* p = parent();
  const glm::quat rot = glm::normalize(p ? glm::inverse(p->rotation()) * worldRotation : worldRotation);
  const glm::vec3 pos = p ? glm::vec3(glm::inverse(p->worldMatrix()) * glm::vec4(worldPosition, 1.0f)) : worldPosition;
  if (pos == position_ && rot == rotation_) return;
  position_ = pos;
  rotation_ = rot;
  changed(false);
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
glm::vec3 Transform::localEulerAngles() const { return eulerFromQuat(rotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& d) { setLocalRotation(quatFromEuler(d)); }
void Transform::rotate(const glm::vec3& d) { setLocalRotation(glm::normalize(rotation_ * quatFromEuler(d))); }

}  // namespace engine
