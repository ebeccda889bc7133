/*
 * Sifts many triangles against one segment, cheaply, so that only the marked ones need an exact
 * test. Each number of a prepared triangle has its own column in data_, capacity_ floats long, and
 * a triangle keeps the same index in the columns, ids_ and marks_. Adding fills the next index,
 * growing the storage when full; marking then overwrites the marks of the first count_ triangles.
 */
#include "engine/physics/internal/TriangleBatch.h"

#include <algorithm>

namespace engine::physics {

// Columns lie end to end, so a new capacity moves the start of each one but the first and they
// must be copied one by one. Going from 32 to 64, column 2 moves from offset 64 to 128. marks_
// grows along with them, so marking can write without a size check.
void TriangleBatch::grow() {
  const std::size_t next = std::max<std::size_t>(32, capacity_ * 2);
  std::vector<float> data(next * kFields);
  for (std::size_t f = 0; f < kFields; ++f)
    std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(f * capacity_), count_, data.begin() + static_cast<std::ptrdiff_t>(f * next));
  data_.swap(data);
  capacity_ = next;
  marks_.resize(next);
}

void TriangleBatch::add(const PreparedTriangle& t, const btVector3& lo, const btVector3& hi, std::uint32_t id) {
  if (count_ == capacity_) grow();
  const std::size_t i = count_++;
  const auto put = [&](Field f, btScalar v) { field(f)[i] = static_cast<float>(v); };
  const auto put3 = [&](Field f, const btVector3& v) {
    put(f, v.x());
    put(static_cast<Field>(f + 1), v.y());
    put(static_cast<Field>(f + 2), v.z());
  };
  put3(kLoX, lo);
  put3(kHiX, hi);
  put3(kPX, t.p());
  put3(kNX, t.normal());
  put3(kI0X, t.inward(0));
  put3(kI1X, t.inward(1));
  put3(kI2X, t.inward(2));
  put(kL0, t.least(0));
  put(kL1, t.least(1));
  put(kL2, t.least(2));
  put(kOnPlane, t.onPlane());
  if (ids_.size() < count_) ids_.resize(count_);
  ids_[i] = id;
}

void TriangleBatch::mark(const btVector3& a, const btVector3& b) {
  const float ax = a.x(), ay = a.y(), az = a.z();
  const float dx = b.x() - ax, dy = b.y() - ay, dz = b.z() - az;
  const float rlx = std::min(a.x(), b.x()), rly = std::min(a.y(), b.y()), rlz = std::min(a.z(), b.z());
  const float rhx = std::max(a.x(), b.x()), rhy = std::max(a.y(), b.y()), rhz = std::max(a.z(), b.z());
  // The restrict pointers promise that writing marks never changes a column, which leaves the
  // compiler free to handle several triangles at once.
  const float* __restrict lox = field(kLoX);
  const float* __restrict loy = field(kLoY);
  const float* __restrict loz = field(kLoZ);
  const float* __restrict hix = field(kHiX);
  const float* __restrict hiy = field(kHiY);
  const float* __restrict hiz = field(kHiZ);
  const float* __restrict px = field(kPX);
  const float* __restrict py = field(kPY);
  const float* __restrict pz = field(kPZ);
  const float* __restrict nx = field(kNX);
  const float* __restrict ny = field(kNY);
  const float* __restrict nz = field(kNZ);
  const float* __restrict i0x = field(kI0X);
  const float* __restrict i0y = field(kI0Y);
  const float* __restrict i0z = field(kI0Z);
  const float* __restrict i1x = field(kI1X);
  const float* __restrict i1y = field(kI1Y);
  const float* __restrict i1z = field(kI1Z);
  const float* __restrict i2x = field(kI2X);
  const float* __restrict i2y = field(kI2Y);
  const float* __restrict i2z = field(kI2Z);
  const float* __restrict l0 = field(kL0);
  const float* __restrict l1 = field(kL1);
  const float* __restrict l2 = field(kL2);
  const float* __restrict on = field(kOnPlane);
  std::int32_t* __restrict out = marks_.data();
  for (std::size_t i = 0; i < count_; ++i) {
    // The same steps as PreparedTriangle::mayCross, every one taken, none skipped.
    const bool bounds = (lox[i] <= rhx) & (hix[i] >= rlx) & (loy[i] <= rhy) & (hiy[i] >= rly) & (loz[i] <= rhz) &
                        (hiz[i] >= rlz);
    const float sx = ax - px[i], sy = ay - py[i], sz = az - pz[i];
    const float from = nx[i] * sx + ny[i] * sy + nz[i] * sz;
    const float across = nx[i] * dx + ny[i] * dy + nz[i] * dz;
    const float to = from + across;
    // The normal is not unit length, so these distances and the tolerance both carry the
    // triangle's size. With perpendicular edges of 2 and 3 the normal's length is 6 and the
    // tolerance 0.006, one millimetre off the plane.
    const bool oneSide = ((from > on[i]) & (to > on[i])) | ((from < -on[i]) & (to < -on[i]));
    const bool along = !(std::fabs(across) > on[i]);
    // The crossing point relative to the first corner, multiplied by across to avoid a division.
    // With from 2 and across -4 the segment crosses halfway, and w is -4 times that offset. A
    // negative across would turn the edge comparisons round, so sign turns them back.
    const float wx = sx * across - dx * from, wy = sy * across - dy * from, wz = sz * across - dz * from;
    const float sign = across > 0 ? 1.0f : -1.0f;
    const bool inside = (sign * (i0x[i] * wx + i0y[i] * wy + i0z[i] * wz - l0[i] * across) >= 0) &
                        (sign * (i1x[i] * wx + i1y[i] * wy + i1z[i] * wz - l1[i] * across) >= 0) &
                        (sign * (i2x[i] * wx + i2y[i] * wy + i2z[i] * wz - l2[i] * across) >= 0);
    // A segment nearly parallel to the plane has no reliable crossing point, so it is kept without
    // the edge tests.
    out[i] = bounds & !oneSide & (along | inside);
  }
}

}  // namespace engine::physics
