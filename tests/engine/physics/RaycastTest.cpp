// Rays: the nearest solid collider, never a trigger, the right part of a
// many-part body, and scenery where game code has moved it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace physics_support;

namespace {

struct RayCase {
  const char* name;
  glm::vec3 from, to;
  bool ignoreJeep;
  const char* hits;  // path of the collider's object, or null for a miss
  float hitY;
};

void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class Ray : public ::testing::TestWithParam<RayCase> {};

}  // namespace

// Ground with its top at 0, a tall coin trigger at x = 5 and a two-part jeep
// (Tail at x = -1, Nose at x = 1, both 1 m boxes, tops at 2) floating above it.
TEST_P(Ray, FindsTheNearestSolidCollider) {
  const RayCase& c = GetParam();
  Sim sim([](Scene& s) {
    box(s, "Ground", {0, -0.5f, 0}, {40, 1, 40});
    trigger(s, "Coin", {5, 2, 0}, {1, 4, 1});
    GameObject& jeep = s.createObject("Jeep");
    jeep.transform().setLocalPosition({0, 1.5f, 0});
    jeep.addComponent<Rigidbody>().isKinematic = true;
    box(s, "Tail", {-1, 0, 0}, {1, 1, 1}, &jeep);
    box(s, "Nose", {1, 0, 0}, {1, 1, 1}, &jeep);
  });
  const auto hit = sim.world().raycast(c.from, c.to, c.ignoreJeep ? &sim.body("Jeep") : nullptr);
  if (!c.hits) {
    EXPECT_FALSE(hit.has_value());
    return;
  }
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(&hit->collider->gameObject(), sim.game.find(c.hits));
  EXPECT_NEAR(hit->point.y, c.hitY, 1e-3f);
  EXPECT_NEAR(hit->distance, glm::length(hit->point - c.from), 1e-3f);
  EXPECT_NEAR(hit->normal.y, c.from.y > c.to.y ? 1.0f : -1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Rays, Ray,
    ::testing::Values(RayCase{"Ground", {10, 10, 0}, {10, -10, 0}, false, "Ground", 0.0f},
                      RayCase{"ThroughTheCoin", {5, 10, 0}, {5, -10, 0}, false, "Ground", 0.0f},
                      RayCase{"SecondPartOfTheBody", {1, 10, 0}, {1, -10, 0}, false, "Jeep/Nose", 2.0f},
                      RayCase{"FirstPartOfTheBody", {-1, 10, 0}, {-1, -10, 0}, false, "Jeep/Tail", 2.0f},
                      RayCase{"UpFromBelowThePart", {1, 0.5f, 0}, {1, 10, 0}, false, "Jeep/Nose", 1.0f},
                      RayCase{"PastTheIgnoredBody", {1, 10, 0}, {1, -10, 0}, true, "Ground", 0.0f},
                      // Hundreds of metres long, and still on the surface to the millimetre.
                      RayCase{"LongRay", {1, 400, 0}, {1, -400, 0}, false, "Jeep/Nose", 2.0f},
                      RayCase{"ShortOfTheGround", {10, 10, 0}, {10, 1, 0}, false, nullptr, 0.0f},
                      RayCase{"OffTheGround", {30, 10, 0}, {30, -10, 0}, false, nullptr, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Game code lifts a track piece: after the next step the ray meets it at its
// new height and no longer where it was.
TEST(Raycast, FindsSceneryWhereGameCodeMovedIt) {
  Sim sim([](Scene& s) { box(s, "Ramp", {0, 0, 0}, {2, 1, 2}); });
  sim.at("Ramp").transform().setLocalPosition({10, 3, 0});
  sim.game.frames(1);
  EXPECT_FALSE(sim.world().raycast({0, 10, 0}, {0, -10, 0}).has_value());
  const auto hit = sim.world().raycast({10, 10, 0}, {10, -10, 0});
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->point.y, 3.5f, 1e-3f);
}

// However game code moves a piece of scenery (itself, a parent, a parent
// further up, a parent whose children are not listed side by side, again and
// again over several steps), the next step sees it where it now is. Two
// pieces share the parent "Rig"; a piece under another parent joined between them.
struct SceneryMove {
  const char* name;
  std::function<void(Sim&, int step)> move;  // run before each of three steps
  glm::vec3 expected;                        // where "Rig/A" and "Rig/C" now stand, centre of A
};
void PrintTo(const SceneryMove& m, std::ostream* os) { *os << m.name; }
class MovedScenery : public ::testing::TestWithParam<SceneryMove> {};

TEST_P(MovedScenery, IsFoundWhereItWasMovedAfterTheNextStep) {
  Sim sim([](Scene& s) {
    GameObject& top = s.createObject("Top");
    GameObject& rig = s.createObject("Rig", &top);
    box(s, "A", {0, 0, 0}, {2, 1, 2}, &rig);
    box(s, "Other", {-40, 0, 0}, {2, 1, 2}, &s.createObject("Elsewhere"));
  });
  sim.game.frames(1);
  // Added once the scene runs, so it joins the world after "Other".
  box(sim.at("Top/Rig").scene(), "C", {5, 0, 0}, {2, 1, 2}, &sim.at("Top/Rig"));
  sim.game.frames(30);  // long at rest first
  for (int step = 0; step < 3; ++step) {
    GetParam().move(sim, step);
    sim.game.frames(1);
  }
  const glm::vec3 a = GetParam().expected;
  for (const glm::vec3 at : {a, a + glm::vec3(5, 0, 0)}) {
    const auto hit = sim.world().raycast(at + glm::vec3(0, 10, 0), at - glm::vec3(0, 10, 0));
    ASSERT_TRUE(hit.has_value()) << "nothing at " << at.x << ", " << at.y << ", " << at.z;
    EXPECT_NEAR(hit->point.y, at.y + 0.5f, 1e-3f);
  }
  // And no longer where it stood.
  const auto old = sim.world().raycast({0, 10, 0}, {0, -10, 0});
  EXPECT_TRUE(!old || std::abs(old->point.y - 0.5f) > 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Raycast, MovedScenery,
    ::testing::Values(
        SceneryMove{"ItsOwnTransform",
                    [](Sim& s, int) {
                      s.at("Top/Rig/A").transform().setLocalPosition({20, 2, 0});
                      s.at("Top/Rig/C").transform().setLocalPosition({25, 2, 0});
                    },
                    {20, 2, 0}},
        SceneryMove{"ItsParent", [](Sim& s, int) { s.at("Top/Rig").transform().setLocalPosition({20, 2, 0}); },
                    {20, 2, 0}},
        SceneryMove{"AParentFurtherUp", [](Sim& s, int) { s.at("Top").transform().setLocalPosition({20, 2, 0}); },
                    {20, 2, 0}},
        SceneryMove{"StepByStep",
                    [](Sim& s, int step) {
                      s.at("Top").transform().setLocalPosition({10.0f * static_cast<float>(step + 1), 0, 0});
                    },
                    {30, 0, 0}},
        SceneryMove{"AwayAndBack",
                    [](Sim& s, int step) {
                      s.at("Top/Rig").transform().setLocalPosition(step == 1 ? glm::vec3(20, 2, 0) : glm::vec3(0, 3, 0));
                    },
                    {0, 3, 0}}),
    [](const auto& info) { return std::string(info.param.name); });
