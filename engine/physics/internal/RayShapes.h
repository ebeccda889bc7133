#pragma once
// Internal to the engine: exact segment tests against simple shapes. Bullet's own ray and convex
// casts drift by centimetres on long boxes (and can miss one hundreds of
// metres long), so the world's raycasts and the jeep's wheel rays refine
// their hits with these.
#include <LinearMath/btVector3.h>

namespace engine::physics {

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

}  // namespace engine::physics
