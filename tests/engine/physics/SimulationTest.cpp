// Bodies under gravity: how far they fall on the game clock, how they come to
// rest on each kind of scenery, and that a fast one does not pass through a
// thin piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace physics_support;

namespace {

struct ClockCase {
  const char* name;
  float timeScale;
  float fixedDelta;
  int substeps;
  int frames;         // at 60 frames a real second
  float fallSeconds;  // game time the fall lasts, near enough
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

// Counts the fixed steps the clock hands out.
class StepCounter : public engine::Behaviour<StepCounter> {
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

class FallingBody : public ::testing::TestWithParam<ClockCase> {};

}  // namespace

// Free fall from rest: the speed is g times the game time of the fixed steps
// run, whatever the substeps, so a dropped or extra substep shows as a wrong
// speed. A 1/72 s step cut in seven does not divide evenly in floats. A
// stopped clock freezes the body; the near-frozen one moves it less than a
// millimetre in ten real seconds.
TEST_P(FallingBody, FallsWithTheGameClockOnly) {
  const ClockCase& c = GetParam();
  engine::EngineConfig config;
  config.clock.fixedDelta = c.fixedDelta;
  Sim sim([](Scene& s) { ball(s, "ball", {0, 100, 0}).addComponent<StepCounter>(); }, config);
  sim.world().setSubsteps(c.substeps);
  sim.game.engine().clock().setTimeScale(c.timeScale);
  const float y0 = sim.at("ball").transform().position().y;
  StepCounter& counter = *sim.at("ball").getComponent<StepCounter>();
  counter.steps = 0;
  sim.game.frames(c.frames);

  const float vy = sim.body("ball").linearVelocity().y;
  const float drop = y0 - sim.at("ball").transform().position().y;
  EXPECT_NEAR(vy, -9.81f * static_cast<float>(counter.steps) * c.fixedDelta, 1e-3f);
  EXPECT_NEAR(drop, 0.5f * 9.81f * c.fallSeconds * c.fallSeconds, 0.1f);
  if (c.fallSeconds == 0.0f) {
    EXPECT_LT(std::abs(drop), 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Clock, FallingBody,
                         ::testing::Values(ClockCase{"Playing", 1.0f, 1.0f / 60.0f, 4, 60, 1.0f},
                                           ClockCase{"OneSubstep", 1.0f, 1.0f / 60.0f, 1, 60, 1.0f},
                                           ClockCase{"ThreeSubsteps", 1.0f, 1.0f / 60.0f, 3, 60, 1.0f},
                                           ClockCase{"UnevenSplit", 1.0f, 1.0f / 72.0f, 7, 60, 1.0f},
                                           ClockCase{"HalfSpeed", 0.5f, 1.0f / 60.0f, 4, 120, 1.0f},
                                           ClockCase{"Stopped", 0.0f, 1.0f / 60.0f, 4, 600, 0.0f},
                                           ClockCase{"NearFrozen", 0.0001f, 1.0f / 60.0f, 4, 600, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct RestCase {
  const char* name;
  std::function<void(Scene&)> floor;  // its top is at y = 0
  bool crate;                         // a 1 m box body instead of a ball of radius 0.5
  float bodyScale;
  float restY;                        // where the body's origin comes to rest
};

void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }

class Resting : public ::testing::TestWithParam<RestCase> {};

}  // namespace

// Dropped from 3 m, the body lands on top of the floor and stays there: no
// sinking, no bouncing, no creeping over the next two seconds.
TEST_P(Resting, LandsOnTopAndStaysStill) {
  const RestCase& c = GetParam();
  Sim sim([&c](Scene& s) {
    c.floor(s);
    GameObject& g = s.createObject("body");
    g.transform().setLocalPosition({0.3f, 3.0f, -0.2f});
    g.transform().setLocalScale(glm::vec3(c.bodyScale));
    g.addComponent<Rigidbody>();  // the body first, its collider after
    if (c.crate)
      g.addComponent<BoxCollider>();
    else
      g.addComponent<SphereCollider>();
  });
  sim.game.seconds(3.0);
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 120; ++i) {
    sim.game.frames(1);
    const float y = sim.at("body").transform().position().y;
    lo = std::min(lo, y);
    hi = std::max(hi, y);
  }
  EXPECT_NEAR(lo, c.restY, 0.01f);
  EXPECT_LT(hi - lo, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Floors, Resting,
    ::testing::Values(
        RestCase{"BallOnBox", [](Scene& s) { box(s, "floor", {0, -0.5f, 0}, {20, 1, 20}); }, false, 1.0f, 0.5f},
        RestCase{"BallOnMesh", [](Scene& s) { meshFloor(s, "floor", 0.0f, 10.0f); }, false, 1.0f, 0.5f},
        RestCase{"CrateOnBox", [](Scene& s) { box(s, "floor", {0, -0.5f, 0}, {20, 1, 20}); }, true, 1.0f, 0.5f},
        // Scale counts on both sides: a flattened unit cube as the floor, a doubled ball.
        RestCase{"ScaledBallOnScaledBox",
                 [](Scene& s) { box(s, "floor", {0, -0.1f, 0}, {1, 1, 1}).transform().setLocalScale({20, 0.2f, 20}); },
                 false, 2.0f, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// A small ball shot down at 60 m/s covers two and a half times the thickness
// of a 0.1 m track piece in one substep; the swept test stops it on top.
TEST(Simulation, FastBallWithContinuousCollisionStopsOnAThinPiece) {
  Sim sim([](Scene& s) {
    box(s, "slab", {0, 0, 0}, {10, 0.1f, 10});
    GameObject& g = ball(s, "ball", {0, 5.02f, 0}, 0.05f);
    g.getComponent<Rigidbody>()->continuousCollision = true;
  });
  sim.body("ball").rebuildShape();  // the setting is read when the body enters; re-read it
  sim.body("ball").setLinearVelocity({0, -60, 0});
  sim.game.seconds(1.0);
  EXPECT_GT(sim.at("ball").transform().position().y, 0.0f);
  EXPECT_LT(sim.at("ball").transform().position().y, 0.2f);
}

// Substep hooks run before each substep with its length, and one may remove
// itself from inside its own call.
TEST(Simulation, SubstepHooksRunOncePerSubstepAndMayRemoveThemselves) {
  Sim sim([](Scene& s) { ball(s, "ball", {0, 100, 0}); });
  PhysicsWorld& w = sim.world();
  w.setSubsteps(4);
  std::vector<float> lengths;
  int calls = 0, self = 0;
  const int keep = w.addSubstepHook([&](float dt) { lengths.push_back(dt); });
  self = w.addSubstepHook([&](float) {
    if (++calls == 2) w.removeSubstepHook(self);
  });
  sim.game.frames(3);
  ASSERT_EQ(lengths.size(), 12u);
  for (float dt : lengths) EXPECT_NEAR(dt, 1.0f / 240.0f, 1e-7f);
  EXPECT_EQ(calls, 2);

  w.removeSubstepHook(keep);
  sim.game.frames(1);
  EXPECT_EQ(lengths.size(), 12u);
}
