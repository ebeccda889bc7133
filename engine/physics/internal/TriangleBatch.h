#pragma once
// Internal to the engine: a few dozen prepared triangles laid out field by
// field, so that one segment is tried against all of them in a loop the
// compiler runs four or eight at a time: their bounds and
// PreparedTriangle::mayCross, without a branch. Only the few it cannot rule
// out go to the exact test, in the order they were added.
#include <cstdint>
#include <vector>

#include "engine/physics/internal/RayShapes.h"

namespace engine::physics {

class TriangleBatch {
 public:
  void clear() { count_ = 0; }
  std::size_t size() const { return count_; }
  // The triangle with its bounds, and a number to hand back for it.
  void add(const PreparedTriangle& t, const btVector3& lo, const btVector3& hi, std::uint32_t id);
  // Calls each(id) for every triangle whose bounds meet the segment's and
  // that mayCross does not rule out, in the order they were added.
  template <class Each>
  void maybeCrossed(const btVector3& a, const btVector3& b, Each&& each) {
    mark(a, b);
    for (std::size_t i = 0; i < count_; ++i)
      if (marks_[i]) each(ids_[i]);
  }

 private:
  // Field by field, each kField entries apart.
  enum Field { kLoX, kLoY, kLoZ, kHiX, kHiY, kHiZ, kPX, kPY, kPZ, kNX, kNY, kNZ,
               kI0X, kI0Y, kI0Z, kI1X, kI1Y, kI1Z, kI2X, kI2Y, kI2Z, kL0, kL1, kL2, kOnPlane, kFields };
  void mark(const btVector3& a, const btVector3& b);
  float* field(Field f) { return data_.data() + static_cast<std::size_t>(f) * capacity_; }
  void grow();

  std::vector<float> data_;
  std::vector<std::int32_t> marks_;
  std::vector<std::uint32_t> ids_;
  std::size_t count_ = 0, capacity_ = 0;
};

}  // namespace engine::physics
