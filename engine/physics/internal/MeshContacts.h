#pragma once
// Internal to engine/physics: the contacts of a body's box or sphere against a
// triangle mesh (the track's deck pieces).
//
// Bullet tests the body against every triangle of the mesh whose bounds meet
// the body's bounds, each with a full closest-point search. On a banked or
// climbing deck a triangle's bounds stand tall, so the jeep's chassis riding
// on its springs half a metre above the deck meets the bounds of a dozen
// triangles every substep without touching any. Before Bullet's own pass,
// each of those triangles is tried against a few separating axes; when every
// one is clear by more than Bullet's contact reach, Bullet would find no
// contact, and its pass is skipped. Otherwise it runs as it always did, so
// the contacts come out the same to the bit either way.
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <LinearMath/btMatrix3x3.h>
#include <LinearMath/btVector3.h>

namespace engine::physics::detail {

// True when the box (centre, axes as the basis' columns, half extents) and
// the triangle are apart by more than `gap` along the triangle's normal or
// one of the box's axes: then no point of one is within `gap` of the other.
bool boxClearOfTriangle(const btVector3& centre, const btMatrix3x3& axes, const btVector3& half,
                        const btVector3* triangle, btScalar gap);

// Puts the check in front of Bullet's box-mesh and sphere-mesh contacts.
void checkMeshContactsFirst(btCollisionDispatcher& dispatcher);

}  // namespace engine::physics::detail
