#pragma once
// A simulated body. The object's transform follows the body after every
// physics step; when game code moves the transform itself (a revival putting
// the jeep back on the track), the body is teleported there before the next
// step, keeping its velocity. The shape is the sum of the colliders on the
// object and its children that have no Rigidbody of their own; trigger
// colliders stay separate volumes that follow the object.
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine::physics {

class PhysicsWorld;
namespace detail {
class WorldState;
struct BodyState;
}  // namespace detail

class Rigidbody : public Behaviour<Rigidbody> {
 public:
  Rigidbody();
  Rigidbody(const Rigidbody& o);
  ~Rigidbody() override;

  // Settings, read when the body enters the world (OnEnable) and by rebuildShape().
  float mass = 1.0f;
  bool isKinematic = false;         // moved by its transform only, pushes others
  bool continuousCollision = false; // swept test against thin pieces at speed
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;
  float friction = 0.8f;            // scenery is neutral: the body's value is the contact's
  float restitution = 0.0f;
  // Centre of mass relative to the object's origin (a low one keeps a car upright).
  glm::vec3 centerOfMass{0.0f};

  // Velocity in world units per second (metres), readable and settable at any time.
  glm::vec3 linearVelocity() const;
  void setLinearVelocity(const glm::vec3& v);
  // Angular velocity in radians per second about world axes.
  glm::vec3 angularVelocity() const;
  void setAngularVelocity(const glm::vec3& w);
  // Forces and torques at the centre of mass (world space), acting over the next
  // fixed step; impulses change the velocity at once. Ignored while out of the world.
  void addForce(const glm::vec3& f);
  void addImpulse(const glm::vec3& j);
  void addTorque(const glm::vec3& t);
  // Puts the body and its object at a pose now, without sweeping through what
  // lies between. The velocity is kept; set it to zero for a standing start.
  void teleport(const glm::vec3& position, const glm::quat& rotation);
  // Re-reads the colliders (after adding, moving or resizing one) and the settings above.
  void rebuildShape();

  // Whether the body is in its scene's world: from OnEnable to OnDisable.
  bool inWorld() const;

  void OnEnable() override;
  void OnDisable() override;
  void transformMoved(bool reparented) override;

 private:
  friend class detail::WorldState;
  std::unique_ptr<detail::BodyState> state_;  // while the body is in a world
  // Velocity kept while out of the world, given to the body when it enters.
  glm::vec3 outsideLinear_{0.0f};
  glm::vec3 outsideAngular_{0.0f};
};

}  // namespace engine::physics
