// The garage camera's follower: where it stands behind and above its target,
// how it eases there in the menu and jumps elsewhere, and how it finds its
// target outside the menu, over a small garage driven frame by frame.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "tests/game/menu/GarageFixture.h"

using fixture::Garage;
using fixture::GarageSetup;

namespace {

// The camera's heading, degrees, read from the way it looks.
float cameraYaw(const Garage& g) {
  const glm::vec3 f = g.camera->transform().forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace

struct LimitCase {
  const char* name;
  float pixelsPerFrame;  // down the screen
  float height;
};

class GarageFollowLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(GarageFollowLimits, AFarDragLeavesTheCameraThatManyUnitsAboveThePivotLookingAtIt) {
  const LimitCase& c = GetParam();
  Garage g({.pivotYaw = 30.0f, .followHeight = 10.0f});
  g.hold();
  g.move({0.0f, c.pixelsPerFrame}, 60);
  g.release();
  EXPECT_FLOAT_EQ(g.follow->height, c.height);
  g.game.seconds(Garage::kSettle);
  const glm::vec3 at = g.cameraAt();
  const glm::vec3 pivot = Garage::kPivotAt;
  EXPECT_NEAR(at.y, pivot.y + c.height, 0.01f);
  // Ten units behind the pivot along its heading, which a vertical drag leaves at 30 degrees.
  const float yaw = glm::radians(30.0f);
  const glm::vec3 behind = pivot - 10.0f * glm::vec3(std::sin(yaw), 0.0f, std::cos(yaw));
  EXPECT_NEAR(at.x, behind.x, 0.01f);
  EXPECT_NEAR(at.z, behind.z, 0.01f);
  EXPECT_NEAR(glm::dot(g.camera->transform().forward(), glm::normalize(pivot - at)), 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Drags, GarageFollowLimits,
                         ::testing::Values(LimitCase{"Down", 40.0f, 80.0f}, LimitCase{"Up", -40.0f, -20.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GarageFollowEasing, TheHeightEasesAtItsDampingRatePerSecond) {
  Garage g({.followHeight = 15.0f});
  g.game.seconds(Garage::kSettle);
  const float before = g.cameraAt().y;
  ASSERT_NEAR(before, Garage::kPivotAt.y + 15.0f, 0.01f);
  g.follow->height = 40.0f;
  g.game.frames(1);
  // 3 per second over a sixtieth of a second: 5 % of the way.
  EXPECT_NEAR(g.cameraAt().y, before + (Garage::kPivotAt.y + 40.0f - before) * 0.05f, 1e-3f);
}

TEST(GarageFollowEasing, TheHeadingTurnsTheShorterWayRoundEitherWay) {
  struct Case {
    float from, to, after;  // the camera's heading one frame after the pivot turns
  };
  // 20 degrees apart across 180, 5 % of it a frame: 171, not 170 - 340 x 0.05 = 153.
  const Case cases[] = {{170.0f, -170.0f, 171.0f}, {-170.0f, 170.0f, -171.0f}, {10.0f, 50.0f, 12.0f}};
  for (const Case& c : cases) {
    // Outside the menu the position follows the heading at once, so the look shows the heading exactly.
    Garage g({.sceneName = "Gameplay", .pivotYaw = c.from});
    g.game.seconds(Garage::kSettle);
    ASSERT_EQ(g.follow->target.get(), g.pivot.get());
    ASSERT_NEAR(fixture::angleApart(cameraYaw(g), c.from), 0.0f, 0.02f);
    g.pivot->transform().setLocalEulerAngles({0.0f, c.to, 0.0f});
    g.game.frames(1);
    EXPECT_NEAR(fixture::angleApart(cameraYaw(g), c.after), 0.0f, 0.02f) << c.from << " to " << c.to;
  }
}

struct JumpCase {
  const char* scene;
  bool eased;
};

class GarageFollowJump : public ::testing::TestWithParam<JumpCase> {};

TEST_P(GarageFollowJump, AJumpOfTheTargetIsGlidedInTheMenuAndCutElsewhere) {
  const JumpCase& c = GetParam();
  // The pivot faces +Z and jumps 10 units along it, so the heading the camera
  // looks along stays put and only the glide shows.
  Garage g({.sceneName = c.scene, .pivotYaw = 0.0f});
  g.game.seconds(Garage::kSettle);
  ASSERT_EQ(g.follow->target.get(), g.pivot.get());
  EXPECT_EQ(g.follow->isStore, c.eased);
  const glm::vec3 start = g.cameraAt();
  ASSERT_NEAR(start.z, Garage::kPivotAt.z - 10.0f, 1e-3f);
  g.pivot->transform().setLocalPosition(Garage::kPivotAt + glm::vec3(0.0f, 0.0f, 10.0f));
  float left = 10.0f;
  for (int frame = 1; frame <= 4; ++frame) {
    g.game.frames(1);
    left = c.eased ? left * 0.6f : 0.0f;  // 40 % of the remaining way each frame
    const glm::vec3 at = g.cameraAt();
    EXPECT_NEAR(at.z - start.z, 10.0f - left, 1e-3f) << "frame " << frame;
    EXPECT_NEAR(at.x, start.x, 1e-3f) << "frame " << frame;
    EXPECT_NEAR(at.y, start.y, 1e-3f) << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, GarageFollowJump,
                         ::testing::Values(JumpCase{"MainMenu", true}, JumpCase{"Gameplay", false}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST(GarageFollowTarget, OutsideTheMenuTheOrbitIsLookedUpAfterTwoAndAHalfSecondsThenEverySecond) {
  Garage g({.sceneName = "Gameplay"});
  EXPECT_FALSE(g.follow->isStore);
  g.game.seconds(2.4);
  EXPECT_EQ(g.follow->target.get(), nullptr);
  EXPECT_NEAR(glm::length(g.cameraAt() - glm::vec3(0.0f, 5.0f, -20.0f)), 0.0f, 1e-5f);  // nothing to follow yet
  g.game.seconds(0.2);
  EXPECT_EQ(g.follow->target.get(), g.pivot.get());

  // At 2.8 s the pivot gives way to another one: the next look-up, at 3.5 s, finds it.
  g.game.seconds(0.2);
  g.game.engine().destroy(*g.pivot);
  engine::GameObject& other = g.game.engine().scenes().activeScene()->createObject("OtherPivot");
  other.transform().setLocalPosition({5.0f, 2.0f, 5.0f});
  other.addComponent<game::CustomCamOrbit>();
  g.game.frames(1);
  EXPECT_EQ(g.follow->target.get(), nullptr);
  g.game.seconds(0.5);
  EXPECT_EQ(g.follow->target.get(), nullptr);
  g.game.seconds(0.3);
  EXPECT_EQ(g.follow->target.get(), &other);
}

TEST(GarageFollowTarget, WithoutAnOrbitInTheSceneTheTargetItWasGivenStays) {
  Garage g({.sceneName = "Gameplay"});
  g.game.engine().destroy(*g.orbit);
  g.follow->target = g.camera->scene().find("Canvas");
  g.game.seconds(4.0);
  EXPECT_EQ(g.follow->target.get(), g.camera->scene().find("Canvas"));
}

TEST(GarageFollowTarget, InTheMenuNothingIsLookedUp) {
  Garage g;
  EXPECT_TRUE(g.follow->isStore);
  g.follow->target = nullptr;
  g.game.seconds(5.0);
  EXPECT_EQ(g.follow->target.get(), nullptr);
}
