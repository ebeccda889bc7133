#pragma once
// Internal to the engine: the Bullet side of the physics, for the engine's own
// code that works with Bullet directly (the vehicle's raycast wheels) and for
// engine/physics itself. The public physics headers name no Bullet type, so
// game code cannot reach past them; only files in the engine include this.
#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::physics {

class PhysicsWorld;
class Rigidbody;

namespace bullet {

inline btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::vec3 toGlm(const btVector3& v) {
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline glm::quat toGlm(const btQuaternion& q) {
  return glm::quat(static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
                   static_cast<float>(q.z()));
}

// The Bullet world behind a scene's physics. Its internal tick callbacks are
// taken by the physics: use PhysicsWorld::addSubstepHook instead.
btDiscreteDynamicsWorld& worldOf(PhysicsWorld& world);

// The Bullet body of a Rigidbody from OnEnable to OnDisable, the same pointer
// throughout, else null. It joins Bullet's world once a collider gives it a shape.
btRigidBody* bodyOf(const Rigidbody& rb);

}  // namespace bullet
}  // namespace engine::physics
