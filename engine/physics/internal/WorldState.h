#pragma once
// Internal to engine/physics: the Bullet world behind a PhysicsWorld and the
// per-collider and per-body state it keeps. Game code includes the public
// headers only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletAccess.h"
#include "engine/physics/internal/NearbyScenery.h"

namespace engine::physics::detail {

using bullet::toBt;
using bullet::toGlm;

// A collider's Bullet shape, as Collider::createShape hands it over.
struct Shape {
  std::unique_ptr<btCollisionShape> bt;
};

// The object's scale after every parent's: the product of the local scales up
// the chain (a parent's rotation does not skew it, and a quaternion's rounding
// drift does not count as a change of size).
glm::vec3 worldScale(const Transform& t);
bool sameScale(const glm::vec3& a, const glm::vec3& b);

// The Bullet frame of a collider: the object's world rotation, at its centre offset.
inline btTransform frameAt(const glm::mat4& world, const glm::quat& rotation, const glm::vec3& center) {
  return btTransform(toBt(rotation), toBt(glm::vec3(world * glm::vec4(center, 1.0f))));
}

// What a Bullet object's user pointer leads to (its user index says which).
enum ObjectKind : int { kSolidCollider = 1, kTriggerCollider = 2, kBody = 3 };

struct ColliderState {
  enum class Mode {
    Static,   // its own fixed Bullet object
    Trigger,  // its own fixed Bullet object that reports instead of blocking
    Member,   // a child shape of its Rigidbody's compound
    Waiting,  // belongs to a Rigidbody that is out of the world: collides with nothing
  };
  WorldState* world = nullptr;
  std::size_t slot = 0;  // index in the world's list of colliders
  Mode mode = Mode::Static;
  Ref<Rigidbody> body;  // Member and Waiting: the owner; Trigger: the body it rides on, if any
  std::unique_ptr<btCollisionShape> shape;  // Static and Trigger
  std::unique_ptr<btRigidBody> object;      // Static and Trigger (null when the shape is empty)
  glm::mat4 synced{1.0f};                   // the world matrix Bullet was last given
  glm::vec3 builtScale{1.0f};               // the world scale the shape was built for
  bool turnFree = false;                    // a sphere about its own centre: turning it changes nothing
  bool listedWaiting = false;               // on the world's list of waiting colliders
};

struct BodyState {
  WorldState* world = nullptr;
  std::size_t slot = 0;  // index in the world's list of bodies
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<std::unique_ptr<btCollisionShape>> childShapes;
  std::vector<Collider*> childOwners;  // the collider of each compound child, by child index
  std::vector<Collider*> members;      // every collider that is part of this body
  bool inBullet = false;               // an empty compound stays out of Bullet's world
  bool dynamic = true;
  glm::vec3 comOffset{0.0f};  // centre of mass from the object's origin, scaled, in the object's axes
  glm::mat4 synced{1.0f};     // the object's world matrix when Bullet and it last agreed
  glm::vec3 builtScale{1.0f};
  btTransform written = btTransform::getIdentity();  // the pose last written to the transform
};

// A (trigger, other) collider pair that overlaps.
struct Overlap {
  Collider* trigger;
  Collider* other;
  bool operator==(const Overlap&) const = default;
  bool operator<(const Overlap& o) const {
    return trigger != o.trigger ? std::less<>()(trigger, o.trigger) : std::less<>()(other, o.other);
  }
};

// Bullet's own swept test only runs for convex bodies, and every body here is
// a compound (its colliders, its centre of mass). This world runs the same
// clamp for them, at the same point of the substep: a sphere inside the body
// swept from where it was to where it got, stopping at the first solid hit.
//
// Scenery at rest costs nothing per substep either: Bullet's own bookkeeping
// (bounds, islands, kinematic poses) walks every object in the world each
// substep, though for fixed scenery that sleeps it changes nothing. This
// world walks only what can move, the bodies, and the fixed triggers kept
// awake for a step, in the world's own order, so the simulation comes out the
// same to the bit; a piece of scenery game code moves is refreshed when the
// move is seen (WorldState::syncCollider).
class SweptWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void addCollisionObject(btCollisionObject* object, int group, int mask) override;
  void removeCollisionObject(btCollisionObject* object) override;
  void removeRigidBody(btRigidBody* body) override;
  void updateAabbs() override;
  // A fixed object set awake: its bounds are refreshed while it stays so.
  void noteAwake(btCollisionObject* object);
  // What the per-substep walks visit: the bodies and the scenery awake.
  std::size_t walkedObjects() const { return movers_.size() + awake_.size(); }
  // Counts the triangle meshes that joined, left or moved: a store of their
  // triangles is out of date once this has changed. (Pickups taken and the
  // like leave it be.)
  std::uint64_t meshChanges() const { return meshChanges_; }
  void noteMoved(const btCollisionObject& object) { noteJoinedOrLeft(object); }

 protected:
  void integrateTransforms(btScalar timeStep) override;
  void calculateSimulationIslands() override;
  void saveKinematicState(btScalar timeStep) override;

 private:
  struct Start {
    btRigidBody* body;
    btVector3 from;
  };
  std::vector<Start> starts_;
  // Everything but fixed scenery (bodies, dynamic or kinematic), and fixed
  // objects awake, each kept apart from the world's array of every object.
  std::vector<btCollisionObject*> movers_;
  std::vector<btCollisionObject*> awake_;
  // Movers in the world's order, for the island numbering Bullet would give.
  std::vector<btCollisionObject*> ordered_;
  void orderMovers();
  void noteJoinedOrLeft(const btCollisionObject& object) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape && shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) ++meshChanges_;
  }
  std::uint64_t meshChanges_ = 0;
};

class WorldState {
 public:
  // Bullet's default pools hold 4096 contact manifolds and algorithms, some
  // 4 MB per world; a scene has one jeep among its scenery. Past the pools
  // Bullet allocates as it goes, so these are a start, not a limit.
  static btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
  }

  WorldState(PhysicsWorld& owner, Scene& scene);
  WorldState(const WorldState&) = delete;
  WorldState& operator=(const WorldState&) = delete;
  ~WorldState();

  // The world of the scene, created on first use.
  static WorldState& of(Scene& scene) { return *scene.extension<PhysicsWorld>().impl_; }
  // The Bullet body of a Rigidbody that is in a world, else null.
  static btRigidBody* bodyOf(const Rigidbody& rb) { return rb.state_ && rb.state_->world ? rb.state_->body.get() : nullptr; }
  // An object of this scene is going to another: its parts follow at the next step.
  void noteLeaving(GameObject& g) { leaving_.emplace_back(g); }

  void join(Collider& c);
  void leave(Collider& c);
  void join(Rigidbody& rb);
  void leave(Rigidbody& rb);
  // Game code moved the object (the scene's moved list says so): Bullet is told
  // at the step, by the world of the scene the object is in now.
  void moved(Collider& c, bool reparented);
  void moved(Rigidbody& rb);
  // Builds the body's compound from its members and settings, at its object's pose.
  void rebuild(Rigidbody& rb);
  void teleport(Rigidbody& rb);

  void step(float dt);
  // keepNearby: the ray is one of a kind asked every frame about the same
  // place (the ground under the jeep), and the resting meshes about it are
  // kept for the next.
  std::optional<RaycastHit> raycast(const glm::vec3& from, const glm::vec3& to, const Rigidbody* ignore,
                                    bool keepNearby = false) const;

  btDiscreteDynamicsWorld& bullet() { return world_; }
  int addHook(PhysicsWorld::SubstepHook hook);
  void removeHook(int id);

 private:
  static void preTick(btDynamicsWorld* world, btScalar dt);
  static void postTick(btDynamicsWorld* world, btScalar dt);

  // Gives a joined collider its part in Bullet according to where it sits now.
  void attach(Collider& c);
  // Takes it out of Bullet; a body it was part of is rebuilt unless told otherwise.
  Rigidbody* detach(Collider& c, bool rebuildBody = true);
  void makeStandalone(Collider& c);
  void unregister(Collider& c);
  void forgetOverlaps(const Collider& c);
  // A collider or body whose object has moved to another scene goes to that scene's world.
  void migrate(Collider& c);
  void migrate(Rigidbody& rb);

  // Game code's moves since the last step (the scene's moved list) into Bullet.
  void syncFromTransforms();
  void syncBody(Rigidbody& rb);
  void syncCollider(Collider& c, bool reparented);
  // The parts of an object that went to another scene go to that scene's world.
  void takeAlong(GameObject& g);
  // A collider waiting for its body is looked at each step: the body may be gone.
  void noteWaiting(Collider& c);
  void recheckWaiting();
  void writeBackBodies();
  // The broadphase's tree of resting objects, rebuilt balanced when it has grown much.
  void balanceSceneryTree();
  void collectOverlaps();
  void reportEnters();
  Collider* colliderOf(const btCollisionObject* object, int childIndex) const;
  btTransform bodyFrame(const Rigidbody& rb, const BodyState& st) const;

  PhysicsWorld& owner_;
  Scene& scene_;
  std::vector<MovedObject> moved_;         // this step's share of the scene's moved list
  std::vector<Ref<GameObject>> leaving_;   // objects gone to another scene since the last step
  std::vector<Collider*> waiting_;         // colliders in Mode::Waiting
  btDefaultCollisionConfiguration config_{poolSizes()};
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  SweptWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};

  std::vector<Collider*> colliders_;  // every collider in this world, by slot
  std::vector<Rigidbody*> bodies_;    // every body in this world, by slot

  std::vector<Overlap> found_;        // overlaps seen during the step, in the order found
  std::vector<Overlap> overlapping_;  // overlaps of the previous step, sorted
  std::vector<Collider*> woken_;      // triggers kept awake for this step because they moved

  struct Hook {
    int id;
    PhysicsWorld::SubstepHook fn;
  };
  std::vector<Hook> hooks_;
  int nextHookId_ = 1;
  bool runningHooks_ = false;
  int balancedLeaves_ = 0;  // resting proxies in the tree when it was last rebuilt
  mutable NearbyScenery nearby_;  // the resting meshes around the last rays asked
};

}  // namespace engine::physics::detail
