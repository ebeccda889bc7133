#include "engine/vehicle/internal/WheelRaycaster.h"

#include "engine/physics/internal/RayShapes.h"

namespace engine::vehicle {

namespace {

// The nearest hit of the segment on one shape placed at `at`; false if none nearer than `best`.
bool rayShape(const btCollisionObject* object, const btCollisionShape* shape, const btTransform& at,
              const btVector3& from, const btVector3& to, btScalar& best, btVector3& normal) {
  if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    const btTransform inv = at.inverse();
    btScalar f;
    btVector3 n;
    const auto* box = static_cast<const btBoxShape*>(shape);
    if (!physics::segmentEntersBox(inv * from, inv * to, box->getHalfExtentsWithMargin(), f, n) || f >= best) return false;
    best = f;
    normal = at.getBasis() * n;
    return true;
  }
  if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    bool hit = false;
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
      hit |= rayShape(object, compound->getChildShape(i), at * compound->getChildTransform(i), from, to, best, normal);
    return hit;
  }
  // Meshes and round shapes: Bullet's own test is good for these.
  btCollisionWorld::ClosestRayResultCallback cb(from, to);
  cb.m_closestHitFraction = best;
  btTransform a = btTransform::getIdentity(), b = btTransform::getIdentity();
  a.setOrigin(from);
  b.setOrigin(to);
  btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(object), shape, at, cb);
  if (!cb.hasHit() || cb.m_closestHitFraction >= best) return false;
  best = cb.m_closestHitFraction;
  normal = cb.m_hitNormalWorld;
  return true;
}

// What a wheel ray may hit, by the same rule the broadphase's ray query uses.
struct Filter : btCollisionWorld::RayResultCallback {
  const btCollisionObject* self = nullptr;
  std::vector<const btCollisionObject*>* out = nullptr;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!RayResultCallback::needsCollision(proxy)) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o != self && o->hasContactResponse()) out->push_back(o);
    return false;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult&, bool) override { return 1; }
};

struct Gather : btBroadphaseAabbCallback {
  Filter* filter = nullptr;
  bool process(const btBroadphaseProxy* proxy) override {
    filter->needsCollision(const_cast<btBroadphaseProxy*>(proxy));
    return true;
  }
};

}  // namespace

// Collects a resting mesh's triangles that reach into the box, in world space.
struct WheelRaycaster::Collect : btTriangleCallback {
  btTransform at;
  const btCollisionObject* object = nullptr;
  std::vector<Triangle>* out = nullptr;
  void processTriangle(btVector3* corners, int, int) override {
    Triangle t{at * corners[0], at * corners[1], at * corners[2], {}, {}, object};
    t.lo = t.p;
    t.lo.setMin(t.q);
    t.lo.setMin(t.r);
    t.hi = t.p;
    t.hi.setMax(t.q);
    t.hi.setMax(t.r);
    out->push_back(t);
  }
};

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  if (!gathered_) gather();
  const bool boxed = usable_ && inside(from) && inside(to);
  if (!boxed) askBroadphase(from, to);
  const std::vector<const btCollisionObject*>& candidates = boxed ? near_ : found_;
  btScalar best = 1;
  btVector3 normal(0, 1, 0);
  const btCollisionObject* hit = nullptr;
  btVector3 lo = from, hi = from;
  lo.setMin(to);
  hi.setMax(to);
  if (boxed)
    for (const Triangle& t : triangles_)
      if (TestAabbAgainstAabb2(lo, hi, t.lo, t.hi) && physics::segmentCrossesTriangle(from, to, t.p, t.q, t.r, best, normal))
        hit = t.object;
  for (const btCollisionObject* o : candidates) {
    if (boxed) {
      const btBroadphaseProxy* p = o->getBroadphaseHandle();
      if (!p || !TestAabbAgainstAabb2(lo, hi, p->m_aabbMin, p->m_aabbMax)) continue;
    }
    if (rayShape(o, o->getCollisionShape(), o->getWorldTransform(), from, to, best, normal)) hit = o;
  }
  if (!hit) return nullptr;
  result.m_hitPointInWorld = from.lerp(to, best);
  result.m_hitNormalInWorld = normal.normalized();
  result.m_distFraction = best;
  return const_cast<btCollisionObject*>(hit);
}

void WheelRaycaster::askBroadphase(const btVector3& from, const btVector3& to) {
  found_.clear();
  Filter f;
  f.self = self_;
  f.out = &found_;
  world_.rayTest(from, to, f);
}

void WheelRaycaster::gather() {
  gathered_ = true;
  near_.clear();
  triangles_.clear();
  // Only the jeep moves by itself: everything else stays put through the step.
  usable_ = world_.getNonStaticRigidBodies().size() <= 1;
  if (!usable_) return;
  self_->getAabb(boxMin_, boxMax_);
  const btScalar travel = self_->getLinearVelocity().length() * dt_ * 1.5f;
  const btVector3 grow(reach_ + travel, reach_ + travel, reach_ + travel);
  boxMin_ -= grow;
  boxMax_ += grow;
  Filter f;
  f.self = self_;
  f.out = &near_;
  Gather g;
  g.filter = &f;
  world_.getBroadphase()->aabbTest(boxMin_, boxMax_, g);
  collectTriangles();
}

void WheelRaycaster::collectTriangles() {
  std::size_t kept = 0;
  for (const btCollisionObject* o : near_) {
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE || !o->isStaticObject()) {
      near_[kept++] = o;
      continue;
    }
    // The box in the mesh's own frame: the bounds of its corners brought there.
    const btTransform& at = o->getWorldTransform();
    const btTransform inv = at.inverse();
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (int c = 0; c < 8; ++c) {
      const btVector3 corner((c & 1) ? boxMax_.x() : boxMin_.x(), (c & 2) ? boxMax_.y() : boxMin_.y(),
                             (c & 4) ? boxMax_.z() : boxMin_.z());
      const btVector3 local = inv * corner;
      lo.setMin(local);
      hi.setMax(local);
    }
    Collect collect;
    collect.at = at;
    collect.object = o;
    collect.out = &triangles_;
    static_cast<const btConcaveShape*>(shape)->processAllTriangles(&collect, lo, hi);
  }
  near_.resize(kept);
}

}  // namespace engine::vehicle
