#include "engine/physics/internal/NearbyScenery.h"

#include <algorithm>

#include "engine/physics/internal/RayShapes.h"
#include "engine/physics/internal/WorldState.h"

namespace engine::physics::detail {

namespace {

// Rays longer than this go to Bullet alone: a store that held them would be
// most of a stretch of track.
constexpr btScalar kLongestKept = 8.0f;
// The store reaches this far round the ray, and as far again ahead as it has
// moved since the last ray this many times over: a few seconds of driving.
constexpr btScalar kSlack = 1.5f;
constexpr btScalar kAhead = 40.0f;
// Farther than this between two rays is a jump (a respawn): nothing to go by.
constexpr btScalar kLongestStride = 5.0f;

// The resting meshes whose bounds meet a box and that a world ray would look at.
struct Meshes : btBroadphaseAabbCallback {
  btCollisionWorld::ClosestRayResultCallback ray{btVector3(0, 0, 0), btVector3(0, 0, 0)};
  std::vector<const btCollisionObject*> found;
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == kSolidCollider && o->isStaticObject() && o->hasContactResponse() &&
        o->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE &&
        ray.needsCollision(const_cast<btBroadphaseProxy*>(proxy)))
      found.push_back(o);
    return true;
  }
};

}  // namespace

// A mesh's triangles that reach into the box, in world space.
struct NearbyScenery::Collect : btTriangleCallback {
  btTransform at;
  const btCollisionObject* object = nullptr;
  NearbyScenery* store = nullptr;
  void processTriangle(btVector3* corners, int, int) override {
    const btVector3 p = at * corners[0], q = at * corners[1], r = at * corners[2];
    btVector3 lo = p, hi = p;
    lo.setMin(q);
    lo.setMin(r);
    hi.setMax(q);
    hi.setMax(r);
    store->triangles_.push_back({PreparedTriangle(p, q, r), lo, hi, object});
  }
};

bool NearbyScenery::cover(const btCollisionWorld& world, std::uint64_t changes, const btVector3& from,
                          const btVector3& to) {
  btVector3 lo = from, hi = from;
  lo.setMin(to);
  hi.setMax(to);
  const btVector3 size = hi - lo;
  if (size.x() > kLongestKept || size.y() > kLongestKept || size.z() > kLongestKept) return false;
  const bool holds = lo.x() >= lo_.x() && lo.y() >= lo_.y() && lo.z() >= lo_.z() && hi.x() <= hi_.x() &&
                     hi.y() <= hi_.y() && hi.z() <= hi_.z();
  btVector3 stride = from - lastFrom_;
  lastFrom_ = from;
  if (stride.length2() > kLongestStride * kLongestStride) stride.setZero();
  if (stored_ && holds && changes == changes_) return true;
  changes_ = changes;
  const btVector3 slack(kSlack, kSlack, kSlack);
  btVector3 reachLo = lo, reachHi = hi;
  reachLo.setMin(lo + stride * kAhead);
  reachHi.setMax(hi + stride * kAhead);
  gather(world, reachLo - slack, reachHi + slack);
  return true;
}

void NearbyScenery::gather(const btCollisionWorld& world, const btVector3& lo, const btVector3& hi) {
  stored_ = true;
  lo_ = lo;
  hi_ = hi;
  triangles_.clear();
  Meshes meshes;
  const_cast<btCollisionWorld&>(world).getBroadphase()->aabbTest(lo, hi, meshes);
  objects_ = meshes.found;
  std::sort(objects_.begin(), objects_.end());
  for (const btCollisionObject* o : objects_) {
    const btTransform& at = o->getWorldTransform();
    btVector3 localLo, localHi;
    boxInFrame(at, lo, hi, localLo, localHi);
    Collect collect;
    collect.at = at;
    collect.object = o;
    collect.store = this;
    static_cast<const btConcaveShape*>(o->getCollisionShape())->processAllTriangles(&collect, localLo, localHi);
  }
}

bool NearbyScenery::answersFor(const btCollisionObject* object) const {
  return std::binary_search(objects_.begin(), objects_.end(), object);
}

const btCollisionObject* NearbyScenery::cast(const btVector3& from, const btVector3& to, btScalar& fraction,
                                             btVector3& normal) const {
  btVector3 lo = from, hi = from;
  lo.setMin(to);
  hi.setMax(to);
  const btCollisionObject* hit = nullptr;
  for (const Kept& t : triangles_)
    if (TestAabbAgainstAabb2(lo, hi, t.lo, t.hi) && t.shape.crosses(from, to, fraction, normal)) hit = t.object;
  return hit;
}

}  // namespace engine::physics::detail
