// A box or sphere against a triangle mesh: Bullet's own contact pass, run
// only when some triangle within the body's bounds may be in its reach.
#include "engine/physics/internal/MeshContacts.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <new>

namespace engine::physics::detail {

bool boxClearOfTriangle(const btVector3& centre, const btMatrix3x3& axes, const btVector3& half,
                        const btVector3* triangle, btScalar gap) {
  const btVector3 a = triangle[0] - centre, b = triangle[1] - centre, c = triangle[2] - centre;
  // The box's own axes: the triangle's corners all beyond one of its faces.
  for (int i = 0; i < 3; ++i) {
    const btVector3 axis = axes.getColumn(i);
    const btScalar pa = axis.dot(a), pb = axis.dot(b), pc = axis.dot(c);
    const btScalar lo = std::min({pa, pb, pc}), hi = std::max({pa, pb, pc});
    if (lo > half[i] + gap || hi < -half[i] - gap) return true;
  }
  // The triangle's normal: the whole box on one side of its plane.
  const btVector3 n = (b - a).cross(c - a);
  const btScalar length = n.length();
  if (!(length > btScalar(1e-12))) return false;  // a sliver has no plane to speak of
  btScalar reach = 0;
  for (int i = 0; i < 3; ++i) reach += half[i] * std::fabs(n.dot(axes.getColumn(i)));
  return std::fabs(n.dot(a)) - reach > gap * length;
}

namespace {

// Every triangle of the walk clear of the box, or not.
struct ClearanceCheck : btTriangleCallback {
  btVector3 centre;
  btMatrix3x3 axes;
  btVector3 half;
  btScalar gap = 0;
  bool reached = false;
  void processTriangle(btVector3* triangle, int, int) override {
    if (!reached && !boxClearOfTriangle(centre, axes, half, triangle, gap)) reached = true;
  }
};

// How far beyond its reach a contact can still come out of Bullet's pass: a
// closest-point search with a shape turned by up to its contact threshold
// over its size (each of its points moved by that much), either of the two
// shapes, and a centimetre for the search's own rounding.
btScalar slack() { return 2 * gContactBreakingThreshold + btScalar(0.01); }

class CheckedConvexMesh : public btConvexConcaveCollisionAlgorithm {
 public:
  using btConvexConcaveCollisionAlgorithm::btConvexConcaveCollisionAlgorithm;

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* out) override {
    const bool meshFirst = body0->getCollisionShape()->isConcave();
    const btCollisionObjectWrapper* convex = meshFirst ? body1 : body0;
    const btCollisionObjectWrapper* mesh = meshFirst ? body0 : body1;
    btPersistentManifold* manifold = ownManifold();
    if (!manifold || !allClear(*convex, *mesh, *manifold, *out)) {
      btConvexConcaveCollisionAlgorithm::processCollision(body0, body1, info, out);
      return;
    }
    // Nothing new within reach: what Bullet's pass would still do is let go
    // of the points it kept that have come apart since.
    out->setPersistentManifold(manifold);
    manifold->setBodies(convex->getCollisionObject(), mesh->getCollisionObject());
    out->refreshContactPoints();
  }

 private:
  btPersistentManifold* ownManifold() {
    static thread_local btManifoldArray found;
    found.resize(0);
    getAllContactManifolds(found);
    return found.size() == 1 ? found[0] : nullptr;
  }

  static bool allClear(const btCollisionObjectWrapper& convex, const btCollisionObjectWrapper& mesh,
                       const btPersistentManifold& manifold, const btManifoldResult& out) {
    const auto& shape = *static_cast<const btConcaveShape*>(mesh.getCollisionShape());
    const btTransform inMesh = mesh.getWorldTransform().inverse() * convex.getWorldTransform();
    // The same bounds Bullet's pass walks the mesh with.
    const btScalar extra = shape.getMargin() + out.m_closestPointDistanceThreshold;
    btVector3 lo, hi;
    convex.getCollisionShape()->getAabb(inMesh, lo, hi);
    lo -= btVector3(extra, extra, extra);
    hi += btVector3(extra, extra, extra);
    // The convex shape inside its own box, in the mesh's frame.
    btVector3 ownLo, ownHi;
    convex.getCollisionShape()->getAabb(btTransform::getIdentity(), ownLo, ownHi);
    ClearanceCheck check;
    check.centre = inMesh * ((ownLo + ownHi) * btScalar(0.5));
    check.axes = inMesh.getBasis();
    check.half = (ownHi - ownLo) * btScalar(0.5);
    check.gap = manifold.getContactBreakingThreshold() + out.m_closestPointDistanceThreshold + shape.getMargin() + slack();
    shape.processAllTriangles(&check, lo, hi);
    return !check.reached;
  }
};

// The pool Bullet takes algorithms from is sized for its own.
static_assert(sizeof(CheckedConvexMesh) == sizeof(btConvexConcaveCollisionAlgorithm));

struct CheckedCreate : btCollisionAlgorithmCreateFunc {
  explicit CheckedCreate(bool meshFirst) { m_swapped = meshFirst; }
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1) override {
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CheckedConvexMesh));
    return new (memory) CheckedConvexMesh(ci, body0, body1, m_swapped);
  }
};

}  // namespace

void checkMeshContactsFirst(btCollisionDispatcher& dispatcher) {
  // Stateless, and the dispatcher keeps only pointers: one pair serves every world.
  static CheckedCreate convexFirst(false), meshFirst(true);
  for (const int convex : {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE}) {
    dispatcher.registerCollisionCreateFunc(convex, TRIANGLE_MESH_SHAPE_PROXYTYPE, &convexFirst);
    dispatcher.registerCollisionCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, convex, &meshFirst);
  }
}

}  // namespace engine::physics::detail
