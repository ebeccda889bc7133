// The world's life and its step: game code's moves into Bullet, the substeps,
// Bullet's poses back into the transforms, then the trigger reports.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/WorldState.h"

namespace engine::physics {
namespace detail {

glm::vec3 worldScale(const Transform& t) {
  glm::vec3 s = t.localScale;
  for (const Transform* p = t.parent(); p; p = p->parent()) s *= p->localScale;
  return s;
}

bool sameScale(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = glm::abs(a - b);
  const glm::vec3 tol = 1e-5f * (glm::vec3(1.0f) + glm::abs(a));
  return d.x <= tol.x && d.y <= tol.y && d.z <= tol.z;
}

namespace {

bool sameAncestry(const std::vector<const GameObject*>& was, const GameObject& g) {
  std::size_t i = 0;
  for (const GameObject* p = g.parent(); p; p = p->parent(), ++i)
    if (i >= was.size() || was[i] != p) return false;
  return i == was.size();
}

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
  std::vector<Rigidbody*> movedBodies;
  std::vector<Collider*> movedColliders;
  // Nothing was re-parented or moved to another scene since the last pass:
  // every recorded scene and ancestry still holds.
  const std::uint64_t reparents = scene_.engine().reparentCount();
  const bool reparented = reparents != reparentsSeen_;
  reparentsSeen_ = reparents;
  ++pass_;
  if (reparented || parentsSeen_.size() > 2 * colliders_.size() + 64) parentsSeen_.clear();
  // Siblings sit next to each other in the list: their parent's world matrix
  // is worked out once, and whether it moved since the last pass.
  const Transform* lastParent = nullptr;
  glm::mat4 lastParentWorld{1.0f};
  bool lastParentStill = true;

  for (Rigidbody* rb : bodies_) {
    BodyState& st = *rb->state_;
    if (reparented && &rb->gameObject().scene() != &scene_) {
      movedBodies.push_back(rb);
      continue;
    }
    const glm::mat4 m = rb->transform().worldMatrix();
    if (m == st.synced) continue;
    if (!sameScale(worldScale(rb->transform()), st.builtScale)) {
      rebuild(*rb);
      continue;
    }
    btRigidBody& b = *st.body;
    const btTransform frame = bodyFrame(*rb, st);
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

  // The walk is bound by memory, not arithmetic: each collider's state and
  // transform live apart on the heap. Ask for them a few colliders ahead.
  constexpr std::size_t kAhead = 6;
  for (std::size_t i = 0; i < std::min(kAhead, colliders_.size()); ++i) __builtin_prefetch(colliders_[i]);
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    if (i + 2 * kAhead < colliders_.size()) __builtin_prefetch(colliders_[i + 2 * kAhead]);
    if (i + kAhead < colliders_.size()) {
      const Collider& ahead = *colliders_[i + kAhead];
      __builtin_prefetch(ahead.state_.get());
      __builtin_prefetch(&ahead.transform().localPosition);
    }
    Collider& c = *colliders_[i];
    ColliderState& st = *c.state_;
    if (reparented && &c.gameObject().scene() != &scene_) {
      movedColliders.push_back(&c);
      continue;
    }
    // Re-parented, or its body went away: it may belong somewhere else now.
    if ((reparented && !sameAncestry(st.ancestry, c.gameObject())) || (st.mode == ColliderState::Mode::Waiting && !st.body)) {
      detach(c);
      attach(c);
      continue;
    }
    if (st.mode != ColliderState::Mode::Static && st.mode != ColliderState::Mode::Trigger) continue;
    const Transform& t = c.transform();
    const Transform* parent = t.parent();
    if (parent && parent != lastParent) {
      lastParent = parent;
      lastParentWorld = parent->worldMatrix();
      lastParentStill = parentStill(*parent, lastParentWorld);
    }
    // Most scenery never moves: the same local values under a parent that
    // stayed put need no matrix at all.
    if ((!parent || lastParentStill) && st.seen.matches(t)) continue;
    st.seen.take(t);
    const glm::mat4 m = parent ? lastParentWorld * t.localMatrix() : t.localMatrix();
    if (m == st.synced) continue;
    // A spinning pickup that stays put has nothing to tell Bullet.
    if (st.turnFree && sameSpotAndSize(m, st.synced)) continue;
    if (!sameScale(worldScale(c.transform()), st.builtScale)) {
      detach(c);
      attach(c);
      continue;
    }
    st.synced = m;
    if (!st.object) continue;
    btRigidBody& o = *st.object;
    const btTransform frame = frameAt(m, c.transform().rotation(), c.center);
    // A spinning pickup keeps its bounds: the broadphase has nothing to learn.
    const bool same = sameAabb(*st.shape, o.getWorldTransform(), frame);
    o.setWorldTransform(frame);
    if (same) continue;
    world_.updateSingleAabb(&o);
    // Awake for this step, so it also finds a body asleep where it now is.
    if (st.mode == ColliderState::Mode::Trigger) {
      o.setActivationState(ACTIVE_TAG);
      woken_.push_back(&c);
    }
  }

  for (Rigidbody* rb : movedBodies) migrate(*rb);
  for (Collider* c : movedColliders) migrate(*c);
}

bool WorldState::parentStill(const Transform& parent, const glm::mat4& world) {
  auto [it, fresh] = parentsSeen_.try_emplace(&parent);
  ParentSeen& seen = it->second;
  // Met earlier in this pass (its children are not all side by side): same answer.
  if (!fresh && seen.pass == pass_) return seen.still;
  seen.still = !fresh && seen.world == world;
  seen.world = world;
  seen.pass = pass_;
  return seen.still;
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
  world_.stepSimulation(dt, n + 1, sub);
  // Triggers woken by a move go back to rest with the rest of the scenery.
  for (Collider* c : woken_)
    if (c->state_->object) c->state_->object->setActivationState(ISLAND_SLEEPING);
  woken_.clear();
  writeBackBodies();
  reportEnters();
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
    tr.setRotation(rot);
    tr.setPosition(toGlm(t.getOrigin()) - rot * st.comOffset);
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

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<detail::WorldState>(*this, scene)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(const glm::vec3& g) { impl_->bullet().setGravity(detail::toBt(g)); }

glm::vec3 PhysicsWorld::gravity() const { return detail::toGlm(impl_->bullet().getGravity()); }

void PhysicsWorld::step(float dt) { impl_->step(dt); }

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& from, const glm::vec3& to,
                                                const Rigidbody* ignore) const {
  return impl_->raycast(from, to, ignore);
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() const { return impl_->bullet(); }

int PhysicsWorld::addSubstepHook(SubstepHook hook) { return impl_->addHook(std::move(hook)); }

void PhysicsWorld::removeSubstepHook(int id) { impl_->removeHook(id); }

void PhysicsModule::fixedStep(Engine& engine, float dt) {
  for (Scene* s : engine.scenes().liveScenes())
    if (PhysicsWorld* w = s->findExtension<PhysicsWorld>()) w->step(dt);
}

}  // namespace engine::physics
