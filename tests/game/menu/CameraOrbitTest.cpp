// The garage orbit: the drag area's press turning it on and off, the stepped
// drag values, the pitch limits and the pivot's turn, driven by real pointer
// drags over a small garage.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/menu/GarageFixture.h"

using fixture::Garage;
using fixture::GarageSetup;
using game::CustomCamOrbit;

TEST(GarageOrbitSetUp, StartsFromThePivotsYawAndTheFollowersHeight) {
  Garage g({.pivotYaw = 30.0f, .followHeight = 15.0f});
  EXPECT_EQ(g.orbit->smoothfollow.get(), g.follow.get());
  EXPECT_NEAR(g.orbit->x, 30.0f, 1e-4f);
  EXPECT_FLOAT_EQ(g.orbit->y, 15.0f);
  EXPECT_FALSE(CustomCamOrbit::RotateIt);
}

TEST(GarageOrbitPress, TheDragAreaHoldsTheFlagFromDownToUpWhereverTheUpIs) {
  Garage g;
  g.hold();
  EXPECT_TRUE(CustomCamOrbit::RotateIt);
  EXPECT_TRUE(g.game.logged("rotationTrue"));
  g.move({0.0f, 60.0f}, 10);  // well off the area, which is 500 pixels tall
  EXPECT_TRUE(CustomCamOrbit::RotateIt);
  g.release();
  EXPECT_FALSE(CustomCamOrbit::RotateIt);
  EXPECT_TRUE(g.game.logged("rotationFalse"));
}

TEST(GarageOrbitPress, PointerMovementWithoutAPressOnTheAreaMovesNothing) {
  Garage g;
  g.game.seconds(Garage::kSettle);  // the menu camera settles behind the pivot
  const glm::quat before = g.pivot->transform().localRotation();
  const glm::vec3 camBefore = g.cameraAt();
  // Hovering across the area.
  g.pointer = g.areaCentre;
  g.move({25.0f, 15.0f}, 10);
  // A press beside the area (top left corner of the screen) dragged across it.
  g.holdAt({10.0f, 10.0f});
  g.move({40.0f, 20.0f}, 15);
  g.release();
  EXPECT_FALSE(CustomCamOrbit::RotateIt);
  EXPECT_NEAR(g.orbit->x, 30.0f, 1e-4f);
  EXPECT_FLOAT_EQ(g.orbit->y, 15.0f);
  EXPECT_EQ(g.orbit->xAxis, 0.0f);
  EXPECT_EQ(g.orbit->yAxis, 0.0f);
  EXPECT_FLOAT_EQ(g.follow->height, 15.0f);
  EXPECT_EQ(g.pivot->transform().localRotation(), before);
  // The menu camera had settled before: it stays where it was.
  EXPECT_NEAR(glm::length(g.cameraAt() - camBefore), 0.0f, 0.05f);
}

// The pointer axes give a tenth per pixel, so 3 pixels a frame is an axis of 0.3.
TEST(GarageOrbitAxes, ASlowSteadyDragFlickersBetweenTwoHalves) {
  Garage g;
  g.hold();
  std::vector<float> seen;
  for (int i = 0; i < 6; ++i) {
    g.move({3.0f, 0.0f}, 1);
    seen.push_back(g.orbit->xAxis);
  }
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 0.0f}));
  // Three frames at 0.5: 0.5 x 250 x 0.02 = 2.5 degrees each.
  EXPECT_NEAR(g.orbit->x, 30.0f + 3 * 2.5f, 1e-3f);
}

TEST(GarageOrbitAxes, WhenThePointerStopsTheValuesStepBackToZeroAndStay) {
  Garage g;
  g.hold();
  g.move({20.0f, -20.0f}, 6);  // axes 2 and 2: the values climb a half a frame, then hold
  EXPECT_EQ(g.orbit->xAxis, 2.0f);
  EXPECT_EQ(g.orbit->yAxis, 2.0f);
  std::vector<float> xs, ys;
  for (int i = 0; i < 6; ++i) {
    g.game.frames(1);  // held, not moving: both axes read 0
    xs.push_back(g.orbit->xAxis);
    ys.push_back(g.orbit->yAxis);
  }
  const std::vector<float> back{1.5f, 1.0f, 0.5f, 0.0f, 0.0f, 0.0f};
  EXPECT_EQ(xs, back);
  EXPECT_EQ(ys, back);
  // Yaw: the values 0.5 1 1.5 2 2 2 on the way, 1.5 1 0.5 on the way back, 5 degrees per unit.
  EXPECT_NEAR(g.orbit->x, 30.0f + 5.0f * (9.0f + 3.0f), 1e-3f);
  // Pitch goes the other way (dragging up lowers it), 2.4 degrees per unit.
  EXPECT_NEAR(g.orbit->y, 15.0f - 2.4f * 12.0f, 1e-3f);
}

TEST(GarageOrbitAxes, AReleasedDragKeepsItsValuesForTheNextOne) {
  Garage g;
  g.hold();
  g.move({20.0f, 0.0f}, 3);  // 0.5, 1, 1.5
  g.release();
  EXPECT_EQ(g.orbit->xAxis, 1.5f);
  const float x = g.orbit->x;
  EXPECT_NEAR(x, 30.0f + 5.0f * 3.0f, 1e-3f);
  const glm::quat held = g.pivot->transform().localRotation();
  g.game.seconds(1.0);
  // Released, the pivot stays part-way turned: nothing eases it on.
  EXPECT_EQ(g.pivot->transform().localRotation(), held);
  EXPECT_EQ(g.orbit->x, x);
  g.hold();  // the press frame has no movement: the value steps down from where it was
  EXPECT_EQ(g.orbit->xAxis, 1.0f);
  EXPECT_NEAR(g.orbit->x, x + 5.0f, 1e-3f);
}

TEST(GarageOrbitTurn, ThePivotTurnsASixthOfTheWayEachFrameAndSettlesOnThePitchAndYaw) {
  Garage g({.pivotYaw = 0.0f, .followHeight = 0.0f});
  g.hold();
  g.move({20.0f, 0.0f}, 1);  // x: 0 -> 2.5; the pivot covers 10/60 of the way
  EXPECT_NEAR(g.pivotEuler().y, 2.5f / 6.0f, 1e-3f);
  // Straight down: the yaw value drops back to 0 at once, the pitch value
  // climbs to -2, and the pitch to 2.4 x (0.5 + 1 + 1.5 + 2) = 12.
  g.move({0.0f, 50.0f}, 4);
  EXPECT_NEAR(g.orbit->x, 2.5f, 1e-4f);
  EXPECT_NEAR(g.orbit->y, 12.0f, 1e-3f);
  g.game.frames(60);  // held still: the values step back to 0 and the pivot catches up
  const glm::vec3 e = g.pivotEuler();
  EXPECT_NEAR(e.x, g.orbit->y, 0.01f);
  EXPECT_NEAR(fixture::angleApart(e.y, g.orbit->x), 0.0f, 0.01f);
  EXPECT_NEAR(e.z, 0.0f, 0.01f);
}

struct PitchCase {
  const char* name;
  GarageSetup setup;
  glm::vec2 perFrame;  // pixels, y down
  int frames;
  float pitch;
};

class GarageOrbitPitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(GarageOrbitPitch, StopsAtTheLimitsAndDrivesTheFollowersHeight) {
  const PitchCase& c = GetParam();
  Garage g(c.setup);
  g.hold();
  g.move(c.perFrame, c.frames);
  EXPECT_NEAR(g.orbit->y, c.pitch, 1e-3f);
  EXPECT_EQ(g.follow->height, g.orbit->y);
  g.release();
}

// Dragging down raises the pitch: the axis is upward, the pitch subtracts it.
// 10 pixels a frame is an axis of -1: 1.2 degrees on the first frame, 2.4 after.
INSTANTIATE_TEST_SUITE_P(
    Drags, GarageOrbitPitch,
    ::testing::Values(PitchCase{"WithinTheLimitsDown", {.followHeight = 10.0f}, {0.0f, 10.0f}, 5, 20.8f},
                      PitchCase{"WithinTheLimitsUp", {.followHeight = 10.0f}, {0.0f, -10.0f}, 3, 4.0f},
                      PitchCase{"FarDownStopsAt80", {.followHeight = 10.0f}, {0.0f, 40.0f}, 60, 80.0f},
                      PitchCase{"FarUpStopsAtMinus20", {.followHeight = 10.0f}, {0.0f, -40.0f}, 60, -20.0f},
                      PitchCase{"StartAboveTheTopComesDownToIt", {.followHeight = 200.0f}, {0.0f, 0.0f}, 1, 80.0f},
                      PitchCase{"SceneLimitsTop", {.followHeight = 10.0f, .yMin = 0.0f, .yMax = 30.0f},
                                {0.0f, 40.0f}, 60, 30.0f},
                      PitchCase{"SceneLimitsBottom", {.followHeight = 10.0f, .yMin = 0.0f, .yMax = 30.0f},
                                {0.0f, -40.0f}, 60, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClampCase {
  float angle, min, max, expected;
};

TEST(GarageOrbitClampAngle, WrapsOnceFromJustOutsideAFullTurnThenClamps) {
  const ClampCase cases[] = {
      {50.0f, -20.0f, 80.0f, 50.0f},       {-400.0f, -20.0f, 80.0f, -20.0f},
      {-380.0f, -360.0f, 360.0f, -20.0f},  {370.0f, -20.0f, 80.0f, 10.0f},
      {725.0f, -1000.0f, 1000.0f, 365.0f},  // one turn only
      {-725.0f, -1000.0f, 1000.0f, -365.0f}, {-360.0f, -1000.0f, 1000.0f, -360.0f},
      {360.0f, -1000.0f, 1000.0f, 360.0f},   {90.0f, -20.0f, 80.0f, 80.0f},
  };
  for (const ClampCase& c : cases)
    EXPECT_FLOAT_EQ(CustomCamOrbit::ClampAngle(c.angle, c.min, c.max), c.expected)
        << c.angle << " in [" << c.min << ", " << c.max << "]";
}
