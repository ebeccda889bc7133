// Ray queries: Bullet finds the closest solid object, the answer is made exact
// for boxes and spheres and names the collider that was hit.
#include <algorithm>
#include <cmath>

#include "engine/physics/internal/RayShapes.h"
#include "engine/physics/internal/WorldState.h"

namespace engine::physics {

bool segmentCrossesTriangle(const btVector3& a, const btVector3& b, const btVector3& p, const btVector3& q,
                            const btVector3& r, btScalar& fraction, btVector3& normal) {
  // Moller-Trumbore: solve a + t (b - a) = p + u (q - p) + v (r - p).
  const btVector3 d = b - a, e1 = q - p, e2 = r - p;
  const btVector3 h = d.cross(e2);
  const btScalar det = e1.dot(h);
  if (std::fabs(det) < btScalar(1e-12)) return false;  // parallel, or a sliver of a triangle
  const btScalar inv = btScalar(1) / det;
  const btVector3 s = a - p;
  const btScalar u = s.dot(h) * inv;
  // A hair of slack at the edges: a ray down a seam meets one of the two.
  constexpr btScalar kSlack = btScalar(1e-5);
  if (u < -kSlack || u > 1 + kSlack) return false;
  const btVector3 k = s.cross(e1);
  const btScalar v = d.dot(k) * inv;
  if (v < -kSlack || u + v > 1 + kSlack) return false;
  const btScalar t = e2.dot(k) * inv;
  if (t < 0 || t > 1 || t >= fraction) return false;
  fraction = t;
  btVector3 n = e1.cross(e2).normalized();
  normal = n.dot(d) > 0 ? -n : n;
  return true;
}

PreparedTriangle::PreparedTriangle(const btVector3& p, const btVector3& q, const btVector3& r)
    : p_(p), q_(q), r_(r), normal_((q - p).cross(r - p)) {
  const btVector3 edges[3] = {q - p, r - q, p - r};
  const btVector3 starts[3] = {btVector3(0, 0, 0), q - p, r - p};
  const btScalar area = normal_.length();
  btScalar longest = 0;
  for (const btVector3& e : edges) longest = std::max(longest, e.length());
  // The exact test lets a point 1e-5 of the triangle's height past an edge
  // count; a millimetre and a ten-thousandth of the longest edge is well over
  // that and the rounding of finding the point.
  const btScalar hair = btScalar(1e-3) + btScalar(1e-4) * longest;
  for (int i = 0; i < 3; ++i) {
    inward_[i] = normal_.cross(edges[i]);
    least_[i] = inward_[i].dot(starts[i]) - hair * area * edges[i].length();
  }
  // A millimetre for a well-shaped triangle, more for a sliver, whose normal
  // comes out of the exact test's arithmetic with less precision.
  onPlane_ = btScalar(1e-3) * (q - p).length() * (r - p).length();
}

bool segmentEntersBox(const btVector3& a, const btVector3& b, const btVector3& half, btScalar& fraction, btVector3& normal) {
  btScalar enter = 0.0f, leave = 1.0f;
  int axis = -1;
  btScalar side = 0.0f;
  const btVector3 d = b - a;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < btScalar(1e-12)) {
      if (a[i] < -half[i] || a[i] > half[i]) return false;
      continue;
    }
    btScalar t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
    btScalar s = -1.0f;  // in through the low face
    if (t0 > t1) {
      std::swap(t0, t1);
      s = 1.0f;
    }
    if (t0 > enter) {
      enter = t0;
      axis = i;
      side = s;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  if (axis < 0) return false;
  fraction = enter;
  normal = btVector3(0.0f, 0.0f, 0.0f);
  normal[axis] = side;
  return true;
}

}  // namespace engine::physics

namespace engine::physics::detail {

namespace {

// Where the segment a..b (relative to the sphere's centre) enters it.
bool enterSphere(const btVector3& a, const btVector3& b, btScalar r, btScalar& fraction, btVector3& normal) {
  const btVector3 d = b - a;
  const btScalar dd = d.dot(d), ad = a.dot(d), c = a.dot(a) - r * r;
  const btScalar disc = ad * ad - dd * c;
  if (c <= 0.0f || dd <= 0.0f || disc < 0.0f) return false;
  const btScalar t = (-ad - std::sqrt(disc)) / dd;
  if (t < 0.0f || t > 1.0f) return false;
  fraction = t;
  normal = (a + d * t).normalized();
  return true;
}

// Bullet's ray test against convex shapes stops within about a centimetre of
// the surface, which shows on a track piece hundreds of metres long. Boxes and
// spheres have an exact answer; this is it, for the shape a hit was found on.
bool exactHit(const btCollisionShape& shape, const btTransform& at, const btVector3& from, const btVector3& to,
              btScalar& fraction, btVector3& normal) {
  const btTransform inv = at.inverse();
  btVector3 n;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      if (!segmentEntersBox(inv * from, inv * to, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), fraction, n))
        return false;
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      if (!enterSphere(inv * from, inv * to, static_cast<const btSphereShape&>(shape).getRadius(), fraction, n))
        return false;
      break;
    default:
      return false;
  }
  normal = at.getBasis() * n;
  return true;
}

// Finds the closest hit that blocks, and which compound child it was on.
struct SolidRayCallback : btCollisionWorld::ClosestRayResultCallback {
  SolidRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* skip, const NearbyScenery* kept)
      : ClosestRayResultCallback(from, to), ignore(skip), nearby(kept) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != ignore && object->hasContactResponse() && !(nearby && nearby->answersFor(object));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound, Bullet names the child in the triangle index.
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }

  const btCollisionObject* ignore;
  const NearbyScenery* nearby;  // the meshes it answers for are tried apart
  int child = -1;
};

}  // namespace

std::optional<RaycastHit> WorldState::raycast(const glm::vec3& from, const glm::vec3& to, const Rigidbody* ignore,
                                              bool keepNearby) const {
  const float length = glm::length(to - from);
  if (!(length > 1e-6f)) return std::nullopt;
  const btCollisionObject* skip =
      ignore && ignore->state_ && ignore->state_->world == this ? ignore->state_->body.get() : nullptr;
  const btVector3 a = toBt(from), b = toBt(to);
  // The resting meshes near the ray first, when asked to keep them: Bullet
  // then looks only for something nearer among the rest.
  const NearbyScenery* kept = keepNearby && nearby_.cover(world_, world_.meshChanges(), a, b) ? &nearby_ : nullptr;
  btScalar keptFraction = 1;
  btVector3 keptNormal(0, 1, 0);
  const btCollisionObject* keptHit = kept ? nearby_.cast(a, b, keptFraction, keptNormal) : nullptr;
  SolidRayCallback cb(a, b, skip, kept);
  if (keptHit) cb.m_closestHitFraction = keptFraction;
  world_.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
  if (!cb.hasHit() && keptHit) {
    RaycastHit hit;
    hit.point = toGlm(a.lerp(b, keptFraction));
    hit.normal = glm::normalize(toGlm(keptNormal));
    hit.distance = static_cast<float>(keptFraction) * length;
    hit.collider = colliderOf(keptHit, -1);
    return hit;
  }
  if (!cb.hasHit()) return std::nullopt;
  btScalar fraction = cb.m_closestHitFraction;
  btVector3 point = cb.m_hitPointWorld, normal = cb.m_hitNormalWorld;
  const btCollisionShape* shape = cb.m_collisionObject->getCollisionShape();
  btTransform at = cb.m_collisionObject->getWorldTransform();
  if (shape->isCompound()) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    shape = cb.child >= 0 && cb.child < compound->getNumChildShapes() ? compound->getChildShape(cb.child) : nullptr;
    if (shape) at = at * compound->getChildTransform(cb.child);
  }
  if (btScalar f; shape && exactHit(*shape, at, cb.m_rayFromWorld, cb.m_rayToWorld, f, normal)) {
    fraction = f;
    point = cb.m_rayFromWorld.lerp(cb.m_rayToWorld, f);
  }
  RaycastHit hit;
  hit.point = toGlm(point);
  hit.normal = glm::normalize(toGlm(normal));
  hit.distance = static_cast<float>(fraction) * length;
  hit.collider = colliderOf(cb.m_collisionObject, cb.child);
  if (cb.m_collisionObject->getUserIndex() == kBody)
    hit.body = static_cast<Rigidbody*>(cb.m_collisionObject->getUserPointer());
  return hit;
}

}  // namespace engine::physics::detail
