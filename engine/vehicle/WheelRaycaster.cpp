#include "engine/vehicle/internal/WheelRaycaster.h"

#include "engine/physics/internal/RayShapes.h"

namespace engine::vehicle {

namespace {

// How much farther than a step can reach the store is gathered: at top speed
// it then serves some ten steps before the jeep's reach nears its edge.
constexpr btScalar kSpare = 3.0f;
// A column reaches as far ahead as the jeep travels in this many steps, and
// beyond that by half a step's travel and by how far a wheel's ray may
// wander besides (the chassis turning about its centre of mass, the springs).
constexpr btScalar kLookahead = 4.0f;
constexpr btScalar kColumnSlack = 0.25f;
// Columns kept at once: one per wheel, and a few for rays that stray.
constexpr std::size_t kMaxColumns = 8;

bool overlaps(const btVector3& lo0, const btVector3& hi0, const btVector3& lo1, const btVector3& hi1) {
  return TestAabbAgainstAabb2(lo0, hi0, lo1, hi1);
}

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

// The same rule over the objects whose bounds meet a box.
struct Solids : btBroadphaseAabbCallback {
  Filter filter;
  bool process(const btBroadphaseProxy* proxy) override {
    filter.needsCollision(const_cast<btBroadphaseProxy*>(proxy));
    return true;
  }
};

}  // namespace

// Collects a resting mesh's triangles that reach into the box, in world space.
struct WheelRaycaster::Collect : btTriangleCallback {
  btTransform at;
  const btCollisionObject* object = nullptr;
  std::vector<Triangle>* out = nullptr;
  std::vector<Box>* bounds = nullptr;
  void processTriangle(btVector3* corners, int, int) override {
    const btVector3 p = at * corners[0], q = at * corners[1], r = at * corners[2];
    Box b{p, p};
    b.lo.setMin(q);
    b.lo.setMin(r);
    b.hi.setMax(q);
    b.hi.setMax(r);
    out->push_back({physics::PreparedTriangle(p, q, r), object});
    bounds->push_back(b);
  }
};

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  if (!prepared_) prepare();
  Box ray{from, from};
  ray.lo.setMin(to);
  ray.hi.setMax(to);
  const bool boxed = usable_ && stored_ && store_.holds(ray);
  if (!boxed) askBroadphase(from, to);
  btScalar best = 1;
  btVector3 normal(0, 1, 0);
  const btCollisionObject* hit = nullptr;
  if (boxed) {
    columnFor(ray).triangles.maybeCrossed(from, to, [&](std::uint32_t i) {
      const physics::PreparedTriangle& t = triangles_[i].shape;
      if (physics::segmentCrossesTriangle(from, to, t.p(), t.q(), t.r(), best, normal)) hit = triangles_[i].object;
    });
  }
  for (const btCollisionObject* o : boxed ? others_ : found_) {
    if (boxed) {
      const btBroadphaseProxy* p = o->getBroadphaseHandle();
      if (!p || !overlaps(ray.lo, ray.hi, p->m_aabbMin, p->m_aabbMax)) continue;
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

WheelRaycaster::Column& WheelRaycaster::columnFor(const Box& ray) {
  for (std::size_t i = 0; i < columnsUsed_; ++i)
    if (columns_[i].box.holds(ray)) return columns_[i];
  // All taken: the jeep has moved on from the old ones.
  if (columnsUsed_ == kMaxColumns) columnsUsed_ = 0;
  if (columns_.size() == columnsUsed_) columns_.emplace_back();
  Column& c = columns_[columnsUsed_++];
  const btVector3 ahead = drift_ * kLookahead;
  const btVector3 grow = drift_.absolute() * btScalar(0.5) + btVector3(kColumnSlack, kColumnSlack, kColumnSlack);
  c.box = ray;
  c.box.lo.setMin(ray.lo + ahead);
  c.box.hi.setMax(ray.hi + ahead);
  c.box.lo -= grow;
  c.box.hi += grow;
  // Every triangle that can meet a ray inside the column's box, in the store's order.
  c.triangles.clear();
  for (std::size_t i = 0; i < bounds_.size(); ++i)
    if (overlaps(c.box.lo, c.box.hi, bounds_[i].lo, bounds_[i].hi))
      c.triangles.add(triangles_[i].shape, bounds_[i].lo, bounds_[i].hi, static_cast<std::uint32_t>(i));
  return c;
}

void WheelRaycaster::prepare() {
  prepared_ = true;
  // Only the jeep moves by itself: everything else stays put through the step.
  usable_ = world_.getNonStaticRigidBodies().size() <= 1;
  if (!usable_) {
    stored_ = false;
    return;
  }
  Box reach;
  self_->getAabb(reach.lo, reach.hi);
  drift_ = self_->getLinearVelocity() * dt_;
  const btScalar travel = drift_.length() * 1.5f;
  const btVector3 grow(reach_ + travel, reach_ + travel, reach_ + travel);
  reach.lo -= grow;
  reach.hi += grow;
  if (stored_ && store_.holds(reach)) {
    // Kept while the same solid objects meet its box where they were: one
    // moved, joined or left (a collider switched off) since, and it is gathered again.
    solidsIn(store_, scratch_);
    if (scratch_ == seen_) return;
  }
  const btVector3 spare(kSpare, kSpare, kSpare);
  gather({reach.lo - spare, reach.hi + spare});
}

void WheelRaycaster::solidsIn(const Box& box, std::vector<Seen>& out) {
  found_.clear();
  Solids s;
  s.filter.self = self_;
  s.filter.out = &found_;
  world_.getBroadphase()->aabbTest(box.lo, box.hi, s);
  out.clear();
  for (const btCollisionObject* o : found_) {
    const btBroadphaseProxy* p = o->getBroadphaseHandle();
    out.push_back({o, p ? p->m_uniqueId : -1, o->getWorldTransform()});
  }
}

void WheelRaycaster::gather(const Box& box) {
  store_ = box;
  stored_ = true;
  solidsIn(box, seen_);
  triangles_.clear();
  bounds_.clear();
  others_.clear();
  columnsUsed_ = 0;
  for (const Seen& s : seen_) {
    const btCollisionObject* o = s.object;
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE || !o->isStaticObject()) {
      others_.push_back(o);
      continue;
    }
    const btTransform& at = o->getWorldTransform();
    btVector3 lo, hi;
    physics::boxInFrame(at, box.lo, box.hi, lo, hi);
    Collect collect;
    collect.at = at;
    collect.object = o;
    collect.out = &triangles_;
    collect.bounds = &bounds_;
    static_cast<const btConcaveShape*>(shape)->processAllTriangles(&collect, lo, hi);
  }
}

}  // namespace engine::vehicle
