#pragma once
// Internal to engine/vehicle: what the jeep's wheel rays see. They see the
// track and anything else solid, never the jeep's own chassis (they start
// inside it) or a trigger volume.
//
// Four wheels cast a ray each substep: sixteen a step. Rather than ask the
// broadphase and walk a track mesh's tree each time, what is solid near the
// jeep is gathered once a step, in a box that holds every ray the wheels can
// cast in it: the few dozen track triangles inside it, and any other shapes.
// Each ray is tested against those. A ray that leaves the box (a teleport, a
// violent bounce) asks the broadphase as before, and so does every ray while
// anything else in the world moves by itself, since the box is only sure of
// what stays put.
#include "engine/physics/internal/BulletAccess.h"

#include <vector>

namespace engine::vehicle {

class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(btDiscreteDynamicsWorld& world, const btRigidBody& self) : world_(world), self_(&self) {}

  // A new step begins: gather again at the first ray, around the jeep as it is
  // then, reaching `reach` metres beyond its bounds plus where it can travel in `dt`.
  void newStep(float reach, float dt) {
    gathered_ = false;
    reach_ = reach;
    dt_ = dt;
  }

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  struct Triangle {
    btVector3 p, q, r, lo, hi;  // world corners and bounds
    const btCollisionObject* object;
  };

  struct Collect;
  void askBroadphase(const btVector3& from, const btVector3& to);
  void gather();
  // The triangles of each resting track mesh in the box go to triangles_; every other shape stays in near_.
  void collectTriangles();
  bool inside(const btVector3& p) const {
    return p.x() >= boxMin_.x() && p.y() >= boxMin_.y() && p.z() >= boxMin_.z() && p.x() <= boxMax_.x() &&
           p.y() <= boxMax_.y() && p.z() <= boxMax_.z();
  }

  btDiscreteDynamicsWorld& world_;
  const btRigidBody* self_;
  std::vector<const btCollisionObject*> found_, near_;
  std::vector<Triangle> triangles_;
  bool gathered_ = false, usable_ = false;
  float reach_ = 3.0f, dt_ = 1.0f / 60.0f;
  btVector3 boxMin_{0, 0, 0}, boxMax_{0, 0, 0};
};

}  // namespace engine::vehicle
