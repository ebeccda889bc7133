// A mesh collider's triangles: taken once when it joins (its arrays let go),
// and from then on the shape the world rebuilds (off and on, a new scale)
// still stands where they say, until the arrays are filled again.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace physics_support;

namespace {

MeshCollider& floorOf(Sim& sim) { return *sim.at("Floor").getComponent<MeshCollider>(); }

// The height a ray straight down at (x, 0) meets the floor, if it does.
std::optional<float> heightAt(Sim& sim, float x) {
  const auto hit = sim.world().raycast({x, 50, 0}, {x, -50, 0});
  if (!hit) return std::nullopt;
  EXPECT_EQ(&hit->collider->gameObject(), &sim.at("Floor"));
  return hit->point.y;
}

void flip(Sim& sim) {
  floorOf(sim).setEnabled(false);
  sim.game.frames(1);
  floorOf(sim).setEnabled(true);
  sim.game.frames(1);
}

struct TakenCase {
  const char* name;
  std::function<void(Sim&)> after;  // what happens once the floor (at y = 1, 5 m each way) has joined
  float x;                          // where the ray goes down
  std::optional<float> height;      // where it meets the floor, or a miss
};
void PrintTo(const TakenCase& c, std::ostream* os) { *os << c.name; }
class TakenTriangles : public ::testing::TestWithParam<TakenCase> {};

}  // namespace

TEST_P(TakenTriangles, StillCollideWhereTheySay) {
  const TakenCase& c = GetParam();
  Sim sim([](Scene& s) { meshFloor(s, "Floor", 1.0f, 5.0f); });
  MeshCollider& m = floorOf(sim);
  // Taken: the component's own arrays hold nothing any more, the shape's copy is the only one.
  EXPECT_TRUE(m.vertices.empty());
  EXPECT_TRUE(m.indices.empty());
  ASSERT_TRUE(m.triangles());
  EXPECT_EQ(m.triangles()->vertices.size(), 4u);
  EXPECT_EQ(m.triangles()->indices.size(), 6u);
  c.after(sim);
  const std::optional<float> h = heightAt(sim, c.x);
  ASSERT_EQ(h.has_value(), c.height.has_value());
  if (h) {
    EXPECT_NEAR(*h, *c.height, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    MeshCollider, TakenTriangles,
    ::testing::Values(
        TakenCase{"AsJoined", [](Sim&) {}, 3.0f, 1.0f},
        TakenCase{"AsJoinedOutside", [](Sim&) {}, 7.0f, std::nullopt},
        TakenCase{"SwitchedOffAndOn", flip, 3.0f, 1.0f},
        // A new scale rebuilds the shape from the taken triangles, scaled.
        TakenCase{"ScaledAfterJoining",
                  [](Sim& s) {
                    s.at("Floor").transform().setLocalScale({2, 3, 2});
                    s.game.frames(1);
                  },
                  8.0f, 3.0f},
        TakenCase{"ScaledThenOffAndOn",
                  [](Sim& s) {
                    s.at("Floor").transform().setLocalScale({2, 3, 2});
                    flip(s);
                  },
                  8.0f, 3.0f},
        // Filled again while off: the new triangles replace the taken ones.
        TakenCase{"RefilledWhileOff",
                  [](Sim& s) {
                    MeshCollider& m = floorOf(s);
                    m.setEnabled(false);
                    s.game.frames(1);
                    m.vertices = {{-9, 4, -9}, {9, 4, -9}, {9, 4, 9}, {-9, 4, 9}};
                    m.indices = {0, 2, 1, 0, 3, 2};
                    m.setEnabled(true);
                    s.game.frames(1);
                    EXPECT_TRUE(m.vertices.empty());
                  },
                  7.0f, 4.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Triangles naming vertices the mesh lacks, and a trailing part of one, are
// dropped when taken (and said so); the rest collide.
TEST(MeshCollider, DropsTrianglesItCannotMakeAndKeepsTheRest) {
  Sim sim([](Scene& s) {
    GameObject& g = s.createObject("Floor");
    auto& m = g.addComponent<MeshCollider>();
    m.vertices = {{-5, 1, -5}, {5, 1, -5}, {5, 1, 5}, {-5, 1, 5}};
    // The first half of the square, a triangle past the last vertex, the second half, two strays.
    m.indices = {0, 2, 1, 0, 9, 2, 0, 3, 2, 1, 2};
  });
  const MeshCollider& m = floorOf(sim);
  ASSERT_TRUE(m.triangles());
  EXPECT_EQ(m.triangles()->indices, (std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2}));
  EXPECT_TRUE(sim.game.logged("1 triangles name vertices it does not have"));
  EXPECT_TRUE(sim.game.logged("11 indices is not a whole number of triangles"));
  for (float x : {-3.0f, 3.0f}) {
    const std::optional<float> h = heightAt(sim, x);
    ASSERT_TRUE(h.has_value()) << x;
    EXPECT_NEAR(*h, 1.0f, 1e-3f);
  }
}

// Nothing to take: no shape, and the log says why.
TEST(MeshCollider, WithoutTrianglesCollidesWithNothing) {
  Sim sim([](Scene& s) {
    auto& m = s.createObject("Floor").addComponent<MeshCollider>();
    m.vertices = {{-5, 1, -5}, {5, 1, -5}};
    m.indices = {0, 1, 7};
  });
  EXPECT_FALSE(sim.world().raycast({0, 50, 0}, {0, -50, 0}).has_value());
  EXPECT_TRUE(sim.game.logged("no triangles; it collides with nothing"));
}
