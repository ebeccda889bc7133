// Which colliders and bodies are in a world, and in what part: static
// scenery, trigger volumes, or the child shapes of a body's compound.
#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/internal/WorldState.h"

namespace engine::physics::detail {

namespace {

// Broadphase groups. Scenery never tests against scenery, and triggers only
// look at bodies: three hundred pickups resting on the track cost nothing
// until the jeep comes by.
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
constexpr int kAll = btBroadphaseProxy::AllFilter;

// The Bullet shape out of what a collider made.
std::unique_ptr<btCollisionShape> unwrap(std::unique_ptr<Shape> made) { return made ? std::move(made->bt) : nullptr; }

// The colliders that make up a body: on its object, and on descendants that
// have no Rigidbody of their own.
void collectColliders(const GameObject& g, bool root, std::vector<Collider*>& out) {
  if (!root && g.getComponent<Rigidbody>()) return;
  for (const auto& c : g.components())
    if (auto* col = dynamic_cast<Collider*>(c.get())) out.push_back(col);
  for (std::size_t i = 0; i < g.childCount(); ++i) collectColliders(*g.child(i), false, out);
}

}  // namespace

void WorldState::join(Collider& c) {
  if (c.state_) return;
  c.state_ = std::make_unique<ColliderState>();
  c.state_->world = this;
  c.state_->slot = colliders_.size();
  colliders_.push_back(&c);
  c.listenForMoves(true);
  attach(c);
}

void WorldState::leave(Collider& c) {
  if (!c.state_ || c.state_->world != this) return;
  detach(c);
  forgetOverlaps(c);
  unregister(c);
}

void WorldState::unregister(Collider& c) {
  const std::size_t slot = c.state_->slot;
  colliders_[slot] = colliders_.back();
  colliders_[slot]->state_->slot = slot;
  colliders_.pop_back();
  std::erase(woken_, &c);
  if (c.state_->listedWaiting) std::erase(waiting_, &c);
  c.state_.reset();
  c.listenForMoves(false);
}

void WorldState::attach(Collider& c) {
  ColliderState& st = *c.state_;
  Rigidbody* rb = c.attachedRigidbody();
  st.body = rb;
  if (c.isTrigger) {
    st.mode = ColliderState::Mode::Trigger;
    makeStandalone(c);
  } else if (!rb) {
    st.mode = ColliderState::Mode::Static;
    makeStandalone(c);
  } else if (rb->state_ && rb->state_->world == this) {
    st.mode = ColliderState::Mode::Member;
    rb->state_->members.push_back(&c);
    rebuild(*rb);
  } else {
    st.mode = ColliderState::Mode::Waiting;
    noteWaiting(c);
  }
}

Rigidbody* WorldState::detach(Collider& c, bool rebuildBody) {
  ColliderState& st = *c.state_;
  Rigidbody* affected = nullptr;
  switch (st.mode) {
    case ColliderState::Mode::Static:
    case ColliderState::Mode::Trigger:
      if (st.object) world_.removeRigidBody(st.object.get());
      st.object.reset();
      st.shape.reset();
      break;
    case ColliderState::Mode::Member:
      if (Rigidbody* rb = st.body.get(); rb && rb->state_ && rb->state_->world == this) {
        std::erase(rb->state_->members, &c);
        affected = rb;
        // At once: the compound must not keep a child that outlives its collider.
        if (rebuildBody) rebuild(*rb);
      }
      break;
    case ColliderState::Mode::Waiting:
      break;
  }
  st.mode = ColliderState::Mode::Waiting;
  st.body = nullptr;
  return affected;
}

void WorldState::makeStandalone(Collider& c) {
  ColliderState& st = *c.state_;
  const glm::mat4 m = c.transform().worldMatrix();
  st.synced = m;
  st.builtScale = worldScale(c.transform());
  st.shape = unwrap(c.createShape());
  if (!st.shape) return;
  st.turnFree = st.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE && c.center == glm::vec3(0.0f);

  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, st.shape.get());
  // Scenery is neutral in Bullet's friction and bounce products, so the body's own values decide.
  info.m_friction = 1.0f;
  info.m_restitution = 1.0f;
  st.object = std::make_unique<btRigidBody>(info);
  btRigidBody& o = *st.object;
  o.setWorldTransform(frameAt(m, c.transform().rotation(), c.center));
  o.setUserPointer(&c);
  if (st.mode == ColliderState::Mode::Trigger) {
    o.setUserIndex(kTriggerCollider);
    o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    int mask = kDynamicGroup | kKinematicGroup;
    if (st.body) mask |= kStaticGroup;  // a sensor riding on a body may feel the track
    world_.addRigidBody(&o, kTriggerGroup, mask);
    // Awake for its first step, so a trigger shown around a sleeping body still finds it.
    o.setActivationState(ACTIVE_TAG);
    world_.noteAwake(&o);
    woken_.push_back(&c);
  } else {
    o.setUserIndex(kSolidCollider);
    world_.addRigidBody(&o, kStaticGroup, kAll ^ kStaticGroup);
    // Asleep, Bullet leaves its bounds alone each substep (a move is refreshed
    // when seen); anything awake that meets it still collides with it.
    o.setActivationState(ISLAND_SLEEPING);
  }
}

void WorldState::forgetOverlaps(const Collider& c) {
  auto involves = [&c](const Overlap& o) { return o.trigger == &c || o.other == &c; };
  std::erase_if(overlapping_, involves);
  std::erase_if(found_, involves);
}

void WorldState::join(Rigidbody& rb) {
  if (!rb.state_) rb.state_ = std::make_unique<BodyState>();
  BodyState& st = *rb.state_;
  if (st.world) return;
  st.world = this;
  st.slot = bodies_.size();
  bodies_.push_back(&rb);
  rb.listenForMoves(true);

  // Colliders already in the world that belong to this body now: scenery it was
  // added onto, or parts of an outer body. The outer bodies are rebuilt once.
  std::vector<Collider*> cols;
  collectColliders(rb.gameObject(), true, cols);
  std::vector<Rigidbody*> outer;
  for (Collider* c : cols) {
    if (!c->state_ || c->state_->world != this) continue;
    if (Rigidbody* was = detach(*c, false); was && was != &rb && std::find(outer.begin(), outer.end(), was) == outer.end())
      outer.push_back(was);
    ColliderState& cs = *c->state_;
    if (c->isTrigger) {
      attach(*c);
    } else {
      cs.mode = ColliderState::Mode::Member;
      cs.body = &rb;
      st.members.push_back(c);
    }
  }
  rebuild(rb);
  for (Rigidbody* o : outer) rebuild(*o);
  st.body->setLinearVelocity(toBt(rb.outsideLinear_));
  st.body->setAngularVelocity(toBt(rb.outsideAngular_));
}

void WorldState::leave(Rigidbody& rb) {
  if (!rb.state_ || rb.state_->world != this) return;
  BodyState& st = *rb.state_;
  if (st.body) {
    rb.outsideLinear_ = toGlm(st.body->getLinearVelocity());
    rb.outsideAngular_ = toGlm(st.body->getAngularVelocity());
    if (st.inBullet) world_.removeRigidBody(st.body.get());
  }
  st.inBullet = false;
  // The parts wait for the body to come back (or to go, when they become scenery).
  for (Collider* c : st.members) {
    c->state_->mode = ColliderState::Mode::Waiting;
    noteWaiting(*c);
    forgetOverlaps(*c);
  }
  st.members.clear();
  st.childOwners.clear();
  bodies_[st.slot] = bodies_.back();
  bodies_[st.slot]->state_->slot = st.slot;
  bodies_.pop_back();
  rb.listenForMoves(false);
  // The Bullet body itself lives on with the component, so a controller that
  // keeps its pointer can still let go of it safely in its own OnDisable.
  st.world = nullptr;
}

btTransform WorldState::bodyFrame(const Rigidbody& rb, const BodyState& st) const {
  const Transform& t = rb.transform();
  const glm::quat rot = t.rotation();
  return btTransform(toBt(rot), toBt(t.position() + rot * st.comOffset));
}

void WorldState::rebuild(Rigidbody& rb) {
  BodyState& st = *rb.state_;
  const Transform& t = rb.transform();
  const glm::mat4 m = t.worldMatrix();
  st.synced = m;
  st.builtScale = worldScale(t);
  const bool wasKinematic = st.body && !st.dynamic;
  st.dynamic = !rb.isKinematic;
  st.comOffset = st.builtScale * rb.centerOfMass;
  const btTransform frame = bodyFrame(rb, st);
  const btTransform toBody = frame.inverse();

  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(st.members.size()));
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<Collider*> owners;
  for (Collider* c : st.members) {
    if (dynamic_cast<MeshCollider*>(c)) {
      rb.engine().log().write("MeshCollider on \"" + c->gameObject().name() +
                              "\" is for static scenery; left out of body \"" + rb.gameObject().name() + "\"");
      continue;
    }
    std::unique_ptr<btCollisionShape> shape = unwrap(c->createShape());
    if (!shape) continue;
    const Transform& ct = c->transform();
    compound->addChildShape(toBody * frameAt(ct.worldMatrix(), ct.rotation(), c->center), shape.get());
    shapes.push_back(std::move(shape));
    owners.push_back(c);
  }
  const bool hasShape = compound->getNumChildShapes() > 0;
  const btScalar mass = st.dynamic ? std::max(rb.mass, 1e-3f) : 0.0f;
  btVector3 inertia(0.0f, 0.0f, 0.0f);
  if (st.dynamic && hasShape) compound->calculateLocalInertia(mass, inertia);

  if (!st.body) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
    st.body = std::make_unique<btRigidBody>(info);
    st.body->setUserPointer(&rb);
    st.body->setUserIndex(kBody);
  } else {
    if (st.inBullet) world_.removeRigidBody(st.body.get());
    st.body->setCollisionShape(compound.get());
    st.body->setMassProps(mass, inertia);
  }
  st.inBullet = false;
  btRigidBody& b = *st.body;
  b.setDamping(rb.linearDamping, rb.angularDamping);
  b.setFriction(rb.friction);
  b.setRestitution(rb.restitution);
  int flags = b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (!st.dynamic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b.setCollisionFlags(flags);
  if (st.dynamic && rb.continuousCollision && hasShape) {
    // Sweep a sphere that fits inside the shape once a substep moves it by more
    // than a quarter of its thinnest side.
    btVector3 lo, hi;
    compound->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    const btScalar inner = half[half.minAxis()];
    b.setCcdMotionThreshold(0.5f * inner);
    b.setCcdSweptSphereRadius(0.8f * inner);
  } else {
    b.setCcdMotionThreshold(0.0f);
    b.setCcdSweptSphereRadius(0.0f);
  }
  b.setCenterOfMassTransform(frame);

  // The body holds the new compound now; the old one and its children go.
  st.compound = std::move(compound);
  st.childShapes = std::move(shapes);
  st.childOwners = std::move(owners);

  // Bullet's world would drop a body with an empty compound for its bounds, so it waits for a shape.
  if (hasShape) {
    if (st.dynamic)
      world_.addRigidBody(&b, kDynamicGroup, kAll);
    else
      world_.addRigidBody(&b, kKinematicGroup, kAll ^ (kStaticGroup | kKinematicGroup));
    st.inBullet = true;
    if (!st.dynamic)
      b.forceActivationState(DISABLE_DEACTIVATION);  // so Bullet derives its velocity from its moves
    else if (wasKinematic)
      b.forceActivationState(ACTIVE_TAG);  // may sleep again
    else
      b.activate(true);  // keeps a controller's choice that it never sleeps
  }
  st.written = b.getWorldTransform();
}

void WorldState::teleport(Rigidbody& rb) {
  BodyState& st = *rb.state_;
  btRigidBody& b = *st.body;
  const btTransform frame = bodyFrame(rb, st);
  b.setCenterOfMassTransform(frame);  // both poses: no swept motion, no derived velocity
  if (st.inBullet) world_.updateSingleAabb(&b);
  if (st.dynamic) b.activate(true);
  st.synced = rb.transform().worldMatrix();
  st.written = frame;
}

void WorldState::migrate(Collider& c) {
  leave(c);
  Scene& now = c.gameObject().scene();
  if (&now != &scene_ && now.live() && c.isActiveAndEnabled()) WorldState::of(now).join(c);
}

void WorldState::migrate(Rigidbody& rb) {
  leave(rb);
  Scene& now = rb.gameObject().scene();
  if (&now != &scene_ && now.live() && rb.isActiveAndEnabled()) WorldState::of(now).join(rb);
}

}  // namespace engine::physics::detail
