/*
 * Connects a game object's body to the Bullet world of its scene. Enabling joins that world and
 * disabling or destruction leaves it; in between, state_ with a non-null world marks the body as
 * simulated. Velocity calls go to Bullet's body while there is one and to the outside fields
 * otherwise, whereas forces, impulses and torques are dropped without a body.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/internal/WorldState.h"

namespace engine::physics {

using detail::toBt;
using detail::toGlm;

// Out of line, where the state type is complete.
Rigidbody::Rigidbody() = default;

// Copies the settings only: the copy starts with no state_ and zero outside velocities, so two
// components never share one Bullet body.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Behaviour<Rigidbody>(o),
      mass(o.mass),
      isKinematic(o.isKinematic),
      continuousCollision(o.continuousCollision),
      linearDamping(o.linearDamping),
      angularDamping(o.angularDamping),
      friction(o.friction),
      restitution(o.restitution),
      centerOfMass(o.centerOfMass) {}

// Leaves here, while state_ and the other members are still alive; the test covers a body that has
// already left or never joined.
Rigidbody::~Rigidbody() {
  if (state_ && state_->world) state_->world->leave(*this);
}

void Rigidbody::OnEnable() { detail::WorldState::of(gameObject().scene()).join(*this); }

void Rigidbody::OnDisable() {
  if (state_ && state_->world) state_->world->leave(*this);
}

void Rigidbody::transformMoved(bool) {
  if (state_ && state_->world) state_->world->moved(*this);
}

bool Rigidbody::inWorld() const { return state_ && state_->world; }

namespace bullet {
btRigidBody* bodyOf(const Rigidbody& rb) { return detail::WorldState::bodyOf(rb); }
}  // namespace bullet

namespace {
btRigidBody* body(const Rigidbody& rb) { return bullet::bodyOf(rb); }
}  // namespace

glm::vec3 Rigidbody::linearVelocity() const {
  if (const btRigidBody* b = body(*this)) return toGlm(b->getLinearVelocity());
  return outsideLinear_;
}

void Rigidbody::setLinearVelocity(const glm::vec3& v) {
  if (btRigidBody* b = body(*this)) {
    b->setLinearVelocity(toBt(v));
    // Bullet skips sleeping bodies, so a real velocity must wake this one; writing zero lets a
    // resting body stay asleep.
    if (glm::dot(v, v) > 0.0f) b->activate();
  } else {
    outsideLinear_ = v;
  }
}

glm::vec3 Rigidbody::angularVelocity() const {
  if (const btRigidBody* b = body(*this)) return toGlm(b->getAngularVelocity());
  return outsideAngular_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
  if (btRigidBody* b = body(*this)) {
    b->setAngularVelocity(toBt(w));
    if (glm::dot(w, w) > 0.0f) b->activate();
  } else {
    outsideAngular_ = w;
  }
}

void Rigidbody::addForce(const glm::vec3& f) {
  if (btRigidBody* b = body(*this)) {
    b->applyCentralForce(toBt(f));
    b->activate();
  }
}

void Rigidbody::addImpulse(const glm::vec3& j) {
  if (btRigidBody* b = body(*this)) {
    b->applyCentralImpulse(toBt(j));
    b->activate();
  }
}

void Rigidbody::addTorque(const glm::vec3& t) {
  if (btRigidBody* b = body(*this)) {
    b->applyTorque(toBt(t));
    b->activate();
  }
}

// The world's teleport is handed no pose, only this body, so the transform must hold the new one
// first. Outside a world only the transform changes.
void Rigidbody::teleport(const glm::vec3& position, const glm::quat& rotation) {
  transform().setRotation(rotation);
  transform().setPosition(position);
  if (state_ && state_->world) state_->world->teleport(*this);
}

void Rigidbody::rebuildShape() {
  if (state_ && state_->world) state_->world->rebuild(*this);
}

}  // namespace engine::physics
