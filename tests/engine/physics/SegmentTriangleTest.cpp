// The segment-triangle test the wheels use on the track's triangles.
#include <gtest/gtest.h>

#include "engine/physics/internal/RayShapes.h"

using engine::physics::segmentCrossesTriangle;

TEST(SegmentTriangle, HitsWhereTheSegmentCrossesAndFacesTheNormalToItsStart) {
  // Two triangles make the square -1..1 in x and z at y = 0.
  const btVector3 a(-1, 0, -1), b(1, 0, -1), c(1, 0, 1), d(-1, 0, 1);
  struct Case {
    const char* what;
    btVector3 from, to;
    bool hits;
    btScalar fraction, normalY;
  };
  const Case cases[] = {
      {"down through the middle of one", {0.5f, 2, -0.5f}, {0.5f, -2, -0.5f}, true, 0.5f, 1},
      {"up from below", {0.5f, -1, -0.5f}, {0.5f, 3, -0.5f}, true, 0.25f, -1},
      {"down the seam between the two", {0, 1, 0}, {0, -1, 0}, true, 0.5f, 1},
      {"down a corner", {1, 1, -1}, {1, -1, -1}, true, 0.5f, 1},
      {"beside the square", {1.2f, 1, 0}, {1.2f, -1, 0}, false, 0, 0},
      {"stopping short of it", {0.5f, 2, -0.5f}, {0.5f, 0.5f, -0.5f}, false, 0, 0},
      {"along its plane", {-2, 0, 0}, {2, 0, 0}, false, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    btScalar best = 1;
    btVector3 normal(0, 0, 0);
    const bool hit = segmentCrossesTriangle(k.from, k.to, a, b, c, best, normal) |
                     segmentCrossesTriangle(k.from, k.to, a, c, d, best, normal);
    ASSERT_EQ(hit, k.hits);
    if (!hit) continue;
    EXPECT_NEAR(best, k.fraction, 1e-5f);
    EXPECT_NEAR(normal.y(), k.normalY, 1e-5f);
  }
}

TEST(SegmentTriangle, KeepsTheNearerHitItWasGiven) {
  const btVector3 a(-1, 0, -1), b(1, 0, -1), c(0, 0, 1);
  btScalar best = 0.3f;  // something nearer was found already
  btVector3 normal(1, 0, 0);
  EXPECT_FALSE(segmentCrossesTriangle({0, 1, 0}, {0, -1, 0}, a, b, c, best, normal));
  EXPECT_EQ(best, 0.3f);
  EXPECT_EQ(normal.x(), 1);
}
