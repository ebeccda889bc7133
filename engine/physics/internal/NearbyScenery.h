#pragma once
// Internal to engine/physics: the triangles of the resting meshes around where
// a ray asked every frame (the shadow's, under the jeep) was last asked.
// Bullet walks the tree of every deck mesh the ray's bounds meet, and on a
// long level that costs more than the rest of the ray; the few dozen
// triangles kept from frame to frame along the way the ray travels answer
// for those meshes instead. Everything else still goes through Bullet.
#include <cstdint>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/internal/RayShapes.h"

namespace engine::physics::detail {

class NearbyScenery {
 public:
  // The store holds the segment's box, gathering anew about it when it did
  // not or when a mesh has changed since (`changes` counts the meshes that
  // joined, left or moved). False for a segment too long to be worth keeping.
  bool cover(const btCollisionWorld& world, std::uint64_t changes, const btVector3& from, const btVector3& to);
  // An object whose triangles the store answers for (Bullet need not look at it).
  bool answersFor(const btCollisionObject* object) const;
  // The nearest kept triangle the segment crosses nearer than `fraction`, its
  // object (the normal faces `from`); null when none does.
  const btCollisionObject* cast(const btVector3& from, const btVector3& to, btScalar& fraction, btVector3& normal) const;

 private:
  struct Kept {
    PreparedTriangle shape;
    btVector3 lo, hi;  // its bounds
    const btCollisionObject* object;
  };
  struct Collect;
  void gather(const btCollisionWorld& world, const btVector3& lo, const btVector3& hi);
  bool stored_ = false;
  std::uint64_t changes_ = 0;  // the world's count when gathered
  btVector3 lo_{0, 0, 0}, hi_{0, 0, 0};
  std::vector<Kept> triangles_;
  std::vector<const btCollisionObject*> objects_;  // sorted
  btVector3 lastFrom_{0, 0, 0};  // where the last ray started: the next store reaches on the way it went
};

}  // namespace engine::physics::detail
