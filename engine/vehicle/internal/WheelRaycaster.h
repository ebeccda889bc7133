#pragma once
// Internal to engine/vehicle: what the jeep's wheel rays see. They see the
// track and anything else solid, never the jeep's own chassis (they start
// inside it) or a trigger volume.
//
// Four wheels cast a ray each substep: sixteen a step. Rather than ask the
// broadphase and walk a track mesh's tree each time, what is solid near the
// jeep is gathered into a store: the track triangles in a box around the jeep
// a few metres bigger than any ray of a step can reach, and any other shapes.
// The store serves the steps that follow for as long as the jeep's reach stays
// inside it and the solid objects in it are the same ones, where they were
// (each step asks the broadphase which objects those are, which is cheap).
// A wheel's rays keep close together from one substep to the next: a ray
// picks out the few triangles around it and along the way the jeep is
// going, and the same wheel's rays of the next few steps test only those.
//
// A ray that leaves the store's box (a teleport, a violent bounce) asks the
// broadphase as before, and so does every ray while anything else in the
// world moves by itself, since the store is only sure of what stays put.
#include "engine/physics/internal/BulletAccess.h"
#include "engine/physics/internal/RayShapes.h"
#include "engine/physics/internal/TriangleBatch.h"

#include <cstdint>
#include <vector>

namespace engine::vehicle {

class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(btDiscreteDynamicsWorld& world, const btRigidBody& self) : world_(world), self_(&self) {}

  // A new step begins: look again at the first ray, around the jeep as it is
  // then, reaching `reach` metres beyond its bounds plus where it can travel in `dt`.
  void newStep(float reach, float dt) {
    prepared_ = false;
    reach_ = reach;
    dt_ = dt;
  }

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  struct Box {
    btVector3 lo{0, 0, 0}, hi{0, 0, 0};
    bool holds(const btVector3& p) const {
      return p.x() >= lo.x() && p.y() >= lo.y() && p.z() >= lo.z() && p.x() <= hi.x() && p.y() <= hi.y() &&
             p.z() <= hi.z();
    }
    bool holds(const Box& b) const { return holds(b.lo) && holds(b.hi); }
  };
  struct Triangle {
    physics::PreparedTriangle shape;  // in world space
    const btCollisionObject* object;
  };
  // A solid object the store was gathered among, as it was then.
  struct Seen {
    const btCollisionObject* object;
    int proxy;  // the broadphase's id for it: a new one each time an object joins
    btTransform at;
    bool operator==(const Seen& o) const { return object == o.object && proxy == o.proxy && at == o.at; }
  };
  // The triangles around a wheel's ray and where it is heading: they serve
  // that wheel's rays for as long as they stay inside the box.
  struct Column {
    Box box;
    physics::TriangleBatch triangles;  // by their index in the store
  };

  struct Collect;
  void askBroadphase(const btVector3& from, const btVector3& to);
  void prepare();
  // The solid objects (not the jeep, no triggers) whose bounds meet the box, in the broadphase's order.
  void solidsIn(const Box& box, std::vector<Seen>& out);
  void gather(const Box& box);
  // The column that holds the ray, set up if none does yet.
  Column& columnFor(const Box& ray);

  btDiscreteDynamicsWorld& world_;
  const btRigidBody* self_;
  std::vector<const btCollisionObject*> found_;
  // The store: its box, the objects it was gathered among, the triangles of
  // the resting meshes among them, and the other shapes.
  Box store_;
  bool stored_ = false;
  std::vector<Seen> seen_, scratch_;
  std::vector<Triangle> triangles_;
  std::vector<Box> bounds_;  // each triangle's, by the same index
  std::vector<const btCollisionObject*> others_;
  std::vector<Column> columns_;
  std::size_t columnsUsed_ = 0;
  btVector3 drift_{0, 0, 0};  // the jeep's travel in a step, as it moves now
  bool prepared_ = false, usable_ = false;
  float reach_ = 3.0f, dt_ = 1.0f / 60.0f;
};

}  // namespace engine::vehicle
