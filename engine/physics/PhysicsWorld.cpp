// The world's life and its step: game code's moves into Bullet, the substeps,
// Bullet's poses back into the transforms, then the trigger reports.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/internal/MeshContacts.h"
#include "engine/physics/internal/WorldState.h"

namespace engine::physics {
namespace detail {

glm::vec3 worldScale(const Transform& t) {
  glm::vec3 s = t.localScale();
  for (const Transform* p = t.parent(); p; p = p->parent()) s *= p->localScale();
  return s;
}

bool sameScale(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = glm::abs(a - b);
  const glm::vec3 tol = 1e-5f * (glm::vec3(1.0f) + glm::abs(a));
  return d.x <= tol.x && d.y <= tol.y && d.z <= tol.z;
}

namespace {

// Same place and size, whatever the turn: the origins match and each axis keeps its length.
bool sameSpotAndSize(const glm::mat4& a, const glm::mat4& b) {
  if (a[3] != b[3]) return false;
  for (int i = 0; i < 3; ++i) {
    const float la = glm::dot(glm::vec3(a[i]), glm::vec3(a[i])), lb = glm::dot(glm::vec3(b[i]), glm::vec3(b[i]));
    if (std::abs(la - lb) > 1e-5f * (1.0f + la)) return false;
  }
  return true;
}

bool sameAabb(const btCollisionShape& shape, const btTransform& a, const btTransform& b) {
  btVector3 minA, maxA, minB, maxB;
  shape.getAabb(a, minA, maxA);
  shape.getAabb(b, minB, maxB);
  return minA == minB && maxA == maxB;
}

// The closest solid the swept sphere meets while moving into it.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btRigidBody& body, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), me(&body) {
    m_collisionFilterGroup = body.getBroadphaseHandle()->m_collisionFilterGroup;
    m_collisionFilterMask = body.getBroadphaseHandle()->m_collisionFilterMask;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != me && object->hasContactResponse() && ClosestConvexResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // Moving along or away from the surface is no impact.
    if (r.m_hitNormalLocal.dot(m_convexToWorld - m_convexFromWorld) >= -allowedPenetration) return 1.0f;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  const btCollisionObject* me;
  btScalar allowedPenetration = 0.0f;
};

}  // namespace

void SweptWorld::integrateTransforms(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* b = m_nonStaticRigidBodies[i];
    if (b->isActive() && !b->isStaticOrKinematicObject() && b->getCcdSquareMotionThreshold() > 0.0f &&
        !b->getCollisionShape()->isConvex())
      starts_.push_back({b, b->getWorldTransform().getOrigin()});
  }
  btDiscreteDynamicsWorld::integrateTransforms(timeStep);
  for (const Start& s : starts_) {
    btRigidBody& b = *s.body;
    const btTransform& now = b.getWorldTransform();
    const btVector3 to = now.getOrigin();
    if ((to - s.from).length2() <= b.getCcdSquareMotionThreshold()) continue;
    btSphereShape probe(b.getCcdSweptSphereRadius());
    SweepCallback cb(b, s.from, to);
    cb.allowedPenetration = getDispatchInfo().m_allowedCcdPenetration;
    convexSweepTest(&probe, btTransform(now.getBasis(), s.from), now, cb);
    if (cb.hasHit() && cb.m_closestHitFraction < 1.0f) {
      btTransform clamped = now;
      clamped.setOrigin(s.from.lerp(to, cb.m_closestHitFraction));
      b.proceedToTransform(clamped);
    }
  }
  starts_.clear();
}

WorldState::WorldState(PhysicsWorld& owner, Scene& scene) : owner_(owner), scene_(scene) {
  checkMeshContactsFirst(dispatcher_);
  world_.setGravity(btVector3(0.0f, -9.81f, 0.0f));
  // Bullet refreshes the bounds of what is awake; scenery moved by game code is
  // refreshed when the move is seen, so resting pieces cost nothing per step.
  world_.setForceUpdateAllAabbs(false);
  world_.setInternalTickCallback(&WorldState::preTick, this, true);
  world_.setInternalTickCallback(&WorldState::postTick, this, false);
}

WorldState::~WorldState() {
  // The scene's objects went first and took their parts out on the way. What is
  // left has moved to another scene and carries on in that scene's world.
  while (!bodies_.empty()) migrate(*bodies_.back());
  while (!colliders_.empty()) migrate(*colliders_.back());
}

void WorldState::syncFromTransforms() {
  if (!leaving_.empty()) {
    std::vector<Ref<GameObject>> gone;
    gone.swap(leaving_);
    for (const Ref<GameObject>& r : gone)
      if (GameObject* g = r.get()) takeAlong(*g);
  }
  recheckWaiting();
  // Only what game code moved since the last step: the rest is where Bullet has it.
  scene_.takeMoved(moved_);
  // Colliders and bodies listen; the camera, the jeep's looks and the like have nothing to say.
  for (const MovedObject& m : moved_)
    if (m.object->hasMoveListeners()) m.object->tellMoved(m.reparented);
  moved_.clear();
}

void WorldState::moved(Collider& c, bool reparented) {
  // Re-parented into another scene: it goes over to that scene's world.
  if (&c.gameObject().scene() != &scene_)
    migrate(c);
  else
    syncCollider(c, reparented);
}

void WorldState::moved(Rigidbody& rb) {
  if (&rb.gameObject().scene() != &scene_)
    migrate(rb);
  else
    syncBody(rb);
}

void WorldState::syncBody(Rigidbody& rb) {
  BodyState& st = *rb.state_;
  const glm::mat4 m = rb.transform().worldMatrix();
  if (m == st.synced) return;
  if (!sameScale(worldScale(rb.transform()), st.builtScale)) {
    rebuild(rb);
    return;
  }
  btRigidBody& b = *st.body;
  const btTransform frame = bodyFrame(rb, st);
  if (st.dynamic) {
    // Game code put it somewhere: a teleport that keeps the velocity.
    b.setCenterOfMassTransform(frame);
    b.activate(true);
  } else {
    // Only the current pose: Bullet derives the push velocity from the move.
    b.setWorldTransform(frame);
  }
  if (st.inBullet) world_.updateSingleAabb(&b);
  st.synced = m;
  st.written = frame;
}

void WorldState::syncCollider(Collider& c, bool reparented) {
  ColliderState& st = *c.state_;
  // Under other parents it may belong to another body now, or to none.
  if (reparented) {
    detach(c);
    attach(c);
    return;
  }
  if (st.mode != ColliderState::Mode::Static && st.mode != ColliderState::Mode::Trigger) return;
  const Transform& t = c.transform();
  // A spinning pickup that stays put has nothing to tell Bullet: where it is
  // and its size say so without working out its turned matrix.
  if (st.turnFree && t.position() == glm::vec3(st.synced[3]) && sameScale(worldScale(t), st.builtScale)) return;
  const glm::mat4& m = t.worldMatrix();
  if (m == st.synced) return;
  if (st.turnFree && sameSpotAndSize(m, st.synced)) return;
  if (!sameScale(worldScale(c.transform()), st.builtScale)) {
    detach(c);
    attach(c);
    return;
  }
  st.synced = m;
  if (!st.object) return;
  btRigidBody& o = *st.object;
  const btTransform frame = frameAt(m, c.transform().rotation(), c.center);
  // A spinning pickup keeps its bounds: the broadphase has nothing to learn.
  const bool same = sameAabb(*st.shape, o.getWorldTransform(), frame);
  o.setWorldTransform(frame);
  world_.noteMoved(o);
  if (same) return;
  world_.updateSingleAabb(&o);
  // Awake for this step, so it also finds a body asleep where it now is.
  if (st.mode == ColliderState::Mode::Trigger) {
    o.setActivationState(ACTIVE_TAG);
    world_.noteAwake(&o);
    woken_.push_back(&c);
  }
}

void WorldState::takeAlong(GameObject& g) {
  const auto& components = g.components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (auto* col = dynamic_cast<Collider*>(c); col && col->state_ && col->state_->world == this)
      migrate(*col);
    else if (auto* rb = dynamic_cast<Rigidbody*>(c); rb && rb->state_ && rb->state_->world == this)
      migrate(*rb);
  }
}

void WorldState::noteWaiting(Collider& c) {
  if (c.state_->listedWaiting) return;
  c.state_->listedWaiting = true;
  waiting_.push_back(&c);
}

void WorldState::recheckWaiting() {
  // A waiting collider whose body is gone for good is scenery (or part of an outer body) now.
  for (std::size_t i = 0; i < waiting_.size();) {
    Collider& c = *waiting_[i];
    ColliderState& st = *c.state_;
    if (st.mode == ColliderState::Mode::Waiting && st.body) {
      ++i;
      continue;
    }
    st.listedWaiting = false;
    waiting_[i] = waiting_.back();
    waiting_.pop_back();
    if (st.mode == ColliderState::Mode::Waiting) {
      detach(c);
      attach(c);  // may list it again
    }
  }
}

void WorldState::step(float dt) {
  if (!(dt > 0.0f)) return;
  syncFromTransforms();
  const int n = owner_.substeps();
  // A hair under dt/n, so n substeps always fit in dt: Bullet carries the
  // remainder to the next step instead of dropping a substep, and the one
  // spare substep lets a carried remainder run when it has grown to a whole one.
  const btScalar sub = std::nextafter(static_cast<btScalar>(dt) / static_cast<btScalar>(n), btScalar(0));
  found_.clear();
  balanceSceneryTree();
  world_.stepSimulation(dt, n + 1, sub);
  // Triggers woken by a move go back to rest with the rest of the scenery.
  for (Collider* c : woken_)
    if (c->state_->object) c->state_->object->setActivationState(ISLAND_SLEEPING);
  woken_.clear();
  writeBackBodies();
  reportEnters();
}

void WorldState::balanceSceneryTree() {
  // Bullet files resting objects into its tree of fixed proxies one at a time,
  // in the order a level adds them (along the track), and only ever tidies it
  // a little: the tree of a long level came out deep, and every substep the
  // jeep's moved bounds are run down it. Rebuilt whole once a level's worth
  // has arrived; a few more now and then (a moved piece going back to rest)
  // leave it as good as it was.
  btDbvt& fixed = broadphase_.m_sets[1];
  if (fixed.m_leaves < 2 * balancedLeaves_ + 8) return;
  fixed.optimizeTopDown();
  balancedLeaves_ = fixed.m_leaves;
}

void WorldState::preTick(btDynamicsWorld* world, btScalar dt) {
  auto& self = *static_cast<WorldState*>(world->getWorldUserInfo());
  self.runningHooks_ = true;
  for (std::size_t i = 0; i < self.hooks_.size(); ++i) {
    if (!self.hooks_[i].fn) continue;
    // A copy: the hook may add or remove hooks, itself included.
    PhysicsWorld::SubstepHook fn = self.hooks_[i].fn;
    fn(static_cast<float>(dt));
  }
  self.runningHooks_ = false;
  std::erase_if(self.hooks_, [](const Hook& h) { return !h.fn; });
}

void WorldState::postTick(btDynamicsWorld* world, btScalar) {
  static_cast<WorldState*>(world->getWorldUserInfo())->collectOverlaps();
}

void WorldState::writeBackBodies() {
  for (Rigidbody* rb : bodies_) {
    BodyState& st = *rb->state_;
    if (!st.dynamic || !st.inBullet) continue;
    const btTransform& t = st.body->getWorldTransform();
    if (t == st.written) continue;  // asleep, or game code teleported it after the step
    st.written = t;
    const glm::quat rot = toGlm(t.getRotation());
    Transform& tr = rb->transform();
    // Not a move by game code: the body is already there (what rides on it is not).
    tr.followBody(toGlm(t.getOrigin()) - rot * st.comOffset, rot);
    st.synced = tr.worldMatrix();
  }
}

int WorldState::addHook(PhysicsWorld::SubstepHook hook) {
  const int id = nextHookId_++;
  hooks_.push_back({id, std::move(hook)});
  return id;
}

void WorldState::removeHook(int id) {
  for (Hook& h : hooks_)
    if (h.id == id) h.fn = nullptr;
  if (!runningHooks_) std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
}

}  // namespace detail

// ---- the public face ---------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<detail::WorldState>(*this, scene)) {
  scene.trackMoves();
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::objectLeaving(GameObject& g) { impl_->noteLeaving(g); }

void PhysicsWorld::setGravity(const glm::vec3& g) { impl_->bullet().setGravity(detail::toBt(g)); }

glm::vec3 PhysicsWorld::gravity() const { return detail::toGlm(impl_->bullet().getGravity()); }

void PhysicsWorld::step(float dt) { impl_->step(dt); }

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& from, const glm::vec3& to,
                                                const Rigidbody* ignore) const {
  return impl_->raycast(from, to, ignore);
}

std::optional<RaycastHit> PhysicsWorld::groundBelow(const glm::vec3& from, float depth, const Rigidbody* ignore) const {
  // The closest hit on the first metres of the ray, if any, is the closest
  // hit on all of it; and that short ray is answered for the deck about it
  // from the triangles kept there since the last frame, not by a walk of
  // each deck mesh's whole tree.
  constexpr float kNear = 4.0f;
  const glm::vec3 down(0.0f, -1.0f, 0.0f);
  if (depth > kNear)
    if (auto hit = impl_->raycast(from, from + down * kNear, ignore, true)) return hit;
  return impl_->raycast(from, from + down * depth, ignore);
}

int PhysicsWorld::addSubstepHook(SubstepHook hook) { return impl_->addHook(std::move(hook)); }

void PhysicsWorld::removeSubstepHook(int id) { impl_->removeHook(id); }

namespace bullet {
btDiscreteDynamicsWorld& worldOf(PhysicsWorld& world) { return detail::WorldState::of(world.scene()).bullet(); }
}  // namespace bullet

void PhysicsModule::fixedStep(Engine& engine, float dt) {
  for (Scene* s : engine.scenes().liveScenes())
    if (PhysicsWorld* w = s->findExtension<PhysicsWorld>()) w->step(dt);
}

}  // namespace engine::physics
