#pragma once
// Internal to the engine: exact segment tests against simple shapes. Bullet's own ray and convex
// casts drift by centimetres on long boxes (and can miss one hundreds of
// metres long), so the world's raycasts and the jeep's wheel rays refine
// their hits with these.
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <cmath>

namespace engine::physics {

// The world box lo..hi as a box in the frame placed at `at`: the bounds of
// its eight corners brought there. A mesh's triangles are asked for by a box
// in the mesh's own frame.
inline void boxInFrame(const btTransform& at, const btVector3& lo, const btVector3& hi, btVector3& localLo,
                       btVector3& localHi) {
  const btTransform inv = at.inverse();
  localLo = btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
  localHi = -localLo;
  for (int c = 0; c < 8; ++c) {
    const btVector3 corner((c & 1) ? hi.x() : lo.x(), (c & 2) ? hi.y() : lo.y(), (c & 4) ? hi.z() : lo.z());
    const btVector3 local = inv * corner;
    localLo.setMin(local);
    localHi.setMax(local);
  }
}

// Where the segment a..b (in the box's own frame, the box centred on the
// origin with half extents `half`) enters the box, as a share of its length,
// with the face's normal; false when it misses or starts inside.
bool segmentEntersBox(const btVector3& a, const btVector3& b, const btVector3& half, btScalar& fraction,
                      btVector3& normal);

// Where the segment a..b crosses the triangle p, q, r (either side facing),
// as a share of its length, when nearer than `fraction`; the normal faces a.
// A hit on an edge counts for both triangles that share it, so no ray slips
// between two neighbours.
bool segmentCrossesTriangle(const btVector3& a, const btVector3& b, const btVector3& p, const btVector3& q,
                            const btVector3& r, btScalar& fraction, btVector3& normal);

// A triangle made ready for many segment tests: its plane and the planes
// through its edges, so that a segment that misses it is mostly told so by a
// few dot products. Whatever they cannot tell apart by well more than the
// exact test's own rounding goes to segmentCrossesTriangle, so the answers
// are that test's, to the bit.
class PreparedTriangle {
 public:
  PreparedTriangle(const btVector3& p, const btVector3& q, const btVector3& r);

  bool crosses(const btVector3& a, const btVector3& b, btScalar& fraction, btVector3& normal) const {
    return mayCross(a, b) && segmentCrossesTriangle(a, b, p_, q_, r_, fraction, normal);
  }
  // False only when the segment surely misses.
  bool mayCross(const btVector3& a, const btVector3& b) const {
    const btVector3 s = a - p_, d = b - a;
    const btScalar from = normal_.dot(s), across = normal_.dot(d), to = from + across;
    if ((from > onPlane_ && to > onPlane_) || (from < -onPlane_ && to < -onPlane_)) return false;
    // Along the plane (or as good as): the exact test decides.
    if (!(std::fabs(across) > onPlane_)) return true;
    // Where the line meets the plane, from p, is w / across: inside all three
    // edges, give or take a hair (each side times across, to spare a division).
    const btVector3 w = s * across - d * from;
    const btScalar sign = across > 0 ? btScalar(1) : btScalar(-1);
    return sign * (inward_[0].dot(w) - least_[0] * across) >= 0 &&
           sign * (inward_[1].dot(w) - least_[1] * across) >= 0 &&
           sign * (inward_[2].dot(w) - least_[2] * across) >= 0;
  }

  const btVector3& p() const { return p_; }
  const btVector3& q() const { return q_; }
  const btVector3& r() const { return r_; }
  const btVector3& normal() const { return normal_; }
  const btVector3& inward(int edge) const { return inward_[edge]; }
  btScalar least(int edge) const { return least_[edge]; }
  btScalar onPlane() const { return onPlane_; }

 private:
  btVector3 p_, q_, r_;
  btVector3 normal_;      // (q - p) x (r - p), unnormalised
  btVector3 inward_[3];   // across each edge (p-q, q-r, r-p), towards the inside, in the plane
  btScalar least_[3]{};   // each edge's line along its inward direction, from p, less a hair
  btScalar onPlane_ = 0;  // how near the plane a point counts as on it, in the normal's measure
};

}  // namespace engine::physics
