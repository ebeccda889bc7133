// The segment-triangle test the wheels use on the track's triangles, and its
// prepared forms for testing many segments against one triangle or a batch.
#include <gtest/gtest.h>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/physics/internal/RayShapes.h"
#include "engine/physics/internal/TriangleBatch.h"

using engine::physics::PreparedTriangle;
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

// The prepared form answers exactly as the plain test does, to the bit, over
// the segments that put it to the proof: wheel rays ending a hair either side
// of a deck's plane, crossing a hair either side of an edge or through a
// corner, nearly along the plane, and at random; on deck triangles
// kilometres from the origin, small ones and slivers.
TEST(PreparedTriangle, AnswersAsThePlainTestDoes) {
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f), signed1(-1.0f, 1.0f);
  const auto vec = [&](float scale) { return btVector3(signed1(rng), signed1(rng), signed1(rng)) * scale; };
  const auto hair = [&] {  // a millionth of a millimetre to two millimetres, either way
    const float h = std::pow(10.0f, -9.0f + 6.3f * unit(rng));
    return unit(rng) < 0.5f ? -h : h;
  };
  struct Shape {
    const char* what;
    btVector3 origin;
    btVector3 q, r;  // from the first corner
  };
  const Shape shapes[] = {
      {"a deck triangle far out", {2130.5f, 48.25f, -1764.0f}, {10.0f, 0.4f, 1.5f}, {0.3f, 0.05f, 2.1f}},
      {"a banked deck triangle", {-830.0f, 112.0f, 415.0f}, {8.5f, 2.9f, -0.8f}, {-0.4f, 0.2f, 1.9f}},
      {"a small one", {1.0f, 2.0f, 3.0f}, {0.5f, 0.0f, 0.1f}, {0.1f, 0.2f, 0.6f}},
      {"a sliver", {300.0f, 10.0f, 300.0f}, {12.0f, 0.0f, 0.0f}, {6.0f, 0.001f, 0.02f}},
      {"a tall side face", {50.0f, 0.0f, 50.0f}, {0.0f, -0.8f, 0.0f}, {0.0f, 0.0f, 2.0f}},
  };
  int hits = 0, nearMisses = 0, tries = 0;
  for (const Shape& s : shapes) {
    const btVector3 p = s.origin, q = s.origin + s.q, r = s.origin + s.r;
    const PreparedTriangle prepared(p, q, r);
    const btVector3 n = s.q.cross(s.r).normalized();
    for (int i = 0; i < 4000; ++i) {
      // A point of the plane: inside, on an edge or at a corner, nudged by a hair.
      float u = unit(rng), v = unit(rng);
      if (u + v > 1) u = 1 - u, v = 1 - v;
      switch (i % 5) {
        case 0: v = 0; break;          // on the edge p-q
        case 1: u = 1 - v; break;      // on the edge q-r
        case 2: u = 0; break;          // on the edge r-p
        case 3: u = v = 0; break;      // the corner p
        default: break;
      }
      btVector3 at = p + s.q * u + s.r * v + vec(1.0f).normalized() * hair();
      // Mostly down through the plane as a wheel ray, sometimes along it or at random.
      btVector3 dir = -n * 0.9f + vec(0.3f);
      if (i % 7 == 0) dir = (s.q.normalized() + n * hair()) * 0.9f;
      if (i % 11 == 0) dir = vec(2.0f);
      // Where along it the plane comes: past either end by a hair, or at some share.
      const float share = i % 3 == 0 ? 1.0f + hair() : (i % 3 == 1 ? hair() : unit(rng));
      const btVector3 from = at - dir * share, to = from + dir;
      btScalar f0 = 1, f1 = 1;
      btVector3 n0(0, 0, 0), n1(0, 0, 0);
      const bool plain = segmentCrossesTriangle(from, to, p, q, r, f0, n0);
      const bool fast = prepared.crosses(from, to, f1, n1);
      ASSERT_EQ(fast, plain) << s.what << ", try " << i;
      ASSERT_EQ(f1, f0) << s.what << ", try " << i;
      ASSERT_EQ(n1, n0) << s.what << ", try " << i;
      ++tries;
      hits += plain ? 1 : 0;
      nearMisses += !plain && prepared.mayCross(from, to) ? 1 : 0;
    }
  }
  // Both answers came up often, and the hairline cases reached the exact test.
  EXPECT_GT(hits, tries / 5);
  EXPECT_LT(hits, tries - tries / 5);
  EXPECT_GT(nearMisses, tries / 50);
}

TEST(PreparedTriangle, TellsAClearMissWithoutTheExactTest) {
  const PreparedTriangle t({-1, 0, -1}, {1, 0, -1}, {0, 0, 1});
  struct Case {
    const char* what;
    btVector3 from, to;
    bool may;
  };
  const Case cases[] = {
      {"stopping 5 cm above it", {0, 1, 0}, {0, 0.05f, 0}, false},
      {"wholly under it", {0, -0.2f, 0}, {0, -1, 0}, false},
      {"down beside an edge by 5 cm", {0, 1, -1.05f}, {0, -1, -1.05f}, false},
      {"down past the corner", {0.1f, 1, 1.02f}, {0.1f, -1, 1.02f}, false},
      {"down through the middle", {0, 1, 0}, {0, -1, 0}, true},
      {"down its edge", {0.3f, 1, -1}, {0.3f, -1, -1}, true},
      {"ending on its plane", {0, 1, 0}, {0, 0, 0}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(t.mayCross(c.from, c.to), c.may) << c.what;
}

// A batch of deck triangles, kilometres out, tried against wheel rays: it
// hands on, in the order they were added, every triangle whose bounds meet the
// ray and that the exact test finds crossed, and rules out most of the rest.
TEST(TriangleBatch, HandsOnEveryTriangleTheRayCrossesInOrder) {
  std::mt19937 rng(99);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // A curving, climbing strip of deck: rings 1.5 m apart, 9 m wide, top and underside.
  std::vector<btVector3> corners;
  for (int k = 0; k < 12; ++k) {
    const float a = 0.05f * static_cast<float>(k), along = 1.5f * static_cast<float>(k);
    const btVector3 centre(1500.0f + along * std::cos(a), 80.0f + 0.1f * along, -900.0f + along * std::sin(a));
    const btVector3 right(-std::sin(a), 0.1f, std::cos(a));
    corners.push_back(centre - right * 4.5f);
    corners.push_back(centre + right * 4.5f);
    corners.push_back(centre + right * 4.5f - btVector3(0, 0.8f, 0));
    corners.push_back(centre - right * 4.5f - btVector3(0, 0.8f, 0));
  }
  struct Tri {
    btVector3 p, q, r, lo, hi;
  };
  std::vector<Tri> tris;
  engine::physics::TriangleBatch batch;
  for (int k = 0; k + 1 < 12; ++k)
    for (int c = 0; c < 4; ++c) {
      const int n = (c + 1) % 4;
      const int at[2][3] = {{k * 4 + c, (k + 1) * 4 + c, k * 4 + n}, {k * 4 + n, (k + 1) * 4 + c, (k + 1) * 4 + n}};
      for (const auto& t : at) {
        Tri x{corners[t[0]], corners[t[1]], corners[t[2]], corners[t[0]], corners[t[0]]};
        x.lo.setMin(x.q), x.lo.setMin(x.r), x.hi.setMax(x.q), x.hi.setMax(x.r);
        batch.add(PreparedTriangle(x.p, x.q, x.r), x.lo, x.hi, static_cast<std::uint32_t>(tris.size()));
        tris.push_back(x);
      }
    }
  std::size_t handedOn = 0, crossed = 0;
  for (int i = 0; i < 3000; ++i) {
    // Down onto the deck from a wheel's height, ending a hair either side of the top, or short of it.
    const Tri& under = tris[static_cast<std::size_t>(8 * static_cast<int>(unit(rng) * 11.0f))];  // a top triangle
    float u = unit(rng), v = unit(rng);
    if (u + v > 1) u = 1 - u, v = 1 - v;
    if (i % 4 == 0) v = 0;  // on its edge
    const btVector3 onTop = under.p + (under.q - under.p) * u + (under.r - under.p) * v;
    const float end = i % 3 == 0 ? 0.0f : (i % 3 == 1 ? 1e-4f * (unit(rng) - 0.5f) : -0.3f * unit(rng) + 0.1f);
    const btVector3 from = onTop + btVector3(0.1f * (unit(rng) - 0.5f), 0.9f, 0.1f * (unit(rng) - 0.5f));
    const btVector3 to = onTop + btVector3(0, end, 0);
    std::vector<std::uint32_t> got;
    batch.maybeCrossed(from, to, [&](std::uint32_t id) { got.push_back(id); });
    ASSERT_TRUE(std::is_sorted(got.begin(), got.end())) << "try " << i;
    btVector3 lo = from, hi = from;
    lo.setMin(to), hi.setMax(to);
    for (std::uint32_t id = 0; id < tris.size(); ++id) {
      const Tri& t = tris[id];
      btScalar f = 1;
      btVector3 n;
      if (!TestAabbAgainstAabb2(lo, hi, t.lo, t.hi) || !segmentCrossesTriangle(from, to, t.p, t.q, t.r, f, n)) continue;
      ++crossed;
      ASSERT_TRUE(std::find(got.begin(), got.end(), id) != got.end()) << "try " << i << ", triangle " << id;
    }
    handedOn += got.size();
  }
  EXPECT_GT(crossed, 1000u);
  EXPECT_LT(handedOn, 2 * crossed) << "it rules out most of what the ray misses";
}
