// The left-handed layout: the controls the thumbs work change sides the
// moment the setting changes, each to the mirror image of its place (the two
// arrows to each other's, so left still points to the left of right), and a
// touch at the mirrored spot presses the mirrored control (the pedals drive,
// the gear buttons and the gear selector's drag choose the gear the same way
// round), on landscape and portrait screens. What the thumbs do not work
// (the counters, the corner buttons) stays where it was.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/vehicle/OnScreenControls.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/ZuGameManager.h"
#include "tests/content/scenes/GameplaySceneFixture.h"

namespace {

using engine::GameObject;
using engine::PointerEvent;
using engine::ui::Rect;

const char* const kHanded[] = {"Arrows/Left", "Arrows/Right", "Gas", "Brake", "Handbrake", "Gear", "Drive", "Reverse",
                               "WheelControl/Wheel", "Speed"};
const char* const kStaying[] = {"Pause", "Help", "ControlMode", "Respawn", "Coins", "Timer"};

Rect rectOf(gameplayscene::Level& level, const std::string& name) {
  return level.at("Canvas/HUD/" + name).getComponent<engine::ui::RectTransform>()->screenRect();
}

std::map<std::string, Rect> rects(gameplayscene::Level& level) {
  std::map<std::string, Rect> out;
  for (const char* n : kHanded) out[n] = rectOf(level, n);
  for (const char* n : kStaying) out[n] = rectOf(level, n);
  return out;
}

// Whose place a control's mirror image is: its own, but the arrows swap.
std::string mirrorOf(const std::string& n) {
  if (n == "Arrows/Left") return "Arrows/Right";
  if (n == "Arrows/Right") return "Arrows/Left";
  return n;
}

glm::vec2 centre(const Rect& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }

// The control a press at the point would reach.
GameObject* pressed(gameplayscene::Level& level, glm::vec2 at) {
  using engine::ui::PointerRouter;
  return PointerRouter::handlerObject(PointerRouter::hit(level.game.engine(), at));
}

struct Size {
  int w, h;
};
const Size kSizes[] = {{1280, 720}, {854, 480}, {480, 854}, {720, 1280}};

}  // namespace

TEST(LeftHanded, TheThumbsControlsTakeTheirMirrorImageAtOnce) {
  for (const Size sz : kSizes) {
    SCOPED_TRACE(std::to_string(sz.w) + "x" + std::to_string(sz.h));
    gameplayscene::Level level(1, {sz.w, sz.h});
    const auto right = rects(level);
    level.playerSettings.leftHanded = true;
    level.game.frames(1);
    const auto left = rects(level);
    const float w = static_cast<float>(sz.w);
    for (const char* n : kHanded) {
      const Rect &a = right.at(mirrorOf(n)), &b = left.at(n);
      EXPECT_NEAR(b.x, w - a.x - a.w, 0.5f) << n;
      EXPECT_NEAR(b.y, a.y, 0.5f) << n;
      EXPECT_NEAR(b.w, a.w, 0.5f) << n;
      EXPECT_NEAR(b.h, a.h, 0.5f) << n;
    }
    // The pedals really changed sides (a layout that mirrored nothing would pass the above for centred things).
    EXPECT_LT(centre(left.at("Gas")).x, w * 0.5f);
    EXPECT_GT(centre(left.at("Arrows/Left")).x, w * 0.5f);
    EXPECT_LT(left.at("Arrows/Left").x, left.at("Arrows/Right").x) << "the left arrow went right of the right one";
    for (const char* n : kStaying) {
      EXPECT_NEAR(left.at(n).x, right.at(n).x, 0.5f) << n << " is no thumb's control";
      EXPECT_NEAR(left.at(n).y, right.at(n).y, 0.5f) << n;
    }
    // And back, the moment the setting goes off.
    level.playerSettings.leftHanded = false;
    level.game.frames(1);
    for (const char* n : kHanded) EXPECT_NEAR(rectOf(level, n).x, right.at(n).x, 0.5f) << n;
  }
}

TEST(LeftHanded, ATouchAtTheMirroredSpotPressesTheMirroredControl) {
  for (const Size sz : kSizes) {
    SCOPED_TRACE(std::to_string(sz.w) + "x" + std::to_string(sz.h));
    for (const bool wheelMode : {false, true}) {
      gameplayscene::Level level(1, {sz.w, sz.h});
      game::ZuGameManager::isaccelator = wheelMode;
      game::ZuGameManager::issteering = wheelMode;
      level.game.frames(1);
      std::map<std::string, glm::vec2> spot;
      for (const char* n : kHanded) spot[n] = centre(rectOf(level, n));
      level.playerSettings.leftHanded = true;
      level.game.frames(1);
      const float w = static_cast<float>(sz.w);
      for (const char* n : kHanded) {
        const std::string name = n;
        const bool arrow = name.rfind("Arrows/", 0) == 0, wheel = name == "WheelControl/Wheel";
        if (name == "Speed" || (arrow && wheelMode) || (wheel && !wheelMode)) continue;  // not a control, or not shown
        const glm::vec2 mirrored{w - spot[n].x, spot[n].y};
        GameObject* got = pressed(level, mirrored);
        EXPECT_EQ(got, &level.at("Canvas/HUD/" + mirrorOf(name)))
            << n << " at the mirrored spot: got " << (got ? got->path() : "nothing");
      }
      game::ZuGameManager::isaccelator = false;
      game::ZuGameManager::issteering = false;
    }
  }
}

TEST(LeftHanded, TheMirroredPedalsAndGearsDriveTheJeep) {
  for (const Size sz : {Size{1280, 720}, Size{480, 854}}) {
    SCOPED_TRACE(std::to_string(sz.w) + "x" + std::to_string(sz.h));
    gameplayscene::Level level(1, {sz.w, sz.h});
    level.playerSettings.leftHanded = true;
    level.game.frames(1);
    auto& input = level.game.engine().input();
    auto* car = level.jeep().getComponent<engine::vehicle::VehicleController>();
    ASSERT_NE(car, nullptr);
    // A finger on the gas, now bottom left, drives.
    const glm::vec2 gas = centre(rectOf(level, "Gas"));
    ASSERT_LT(gas.x, static_cast<float>(sz.w) * 0.5f);
    input.queuePointer({PointerEvent::Type::Down, 3, gas, false});
    level.game.frames(3);
    EXPECT_EQ(car->input().throttle, 1.0f);
    input.queuePointer({PointerEvent::Type::Up, 3, gas, false});
    level.game.frames(1);
    EXPECT_EQ(car->input().throttle, 0.0f);

    // The reverse button, now at the selector's left end, selects reverse;
    // the selector dragged from its middle towards it does too.
    auto& bar = *level.at("Canvas/HUD/Gear").getComponent<engine::ui::Scrollbar>();
    const Rect reverse = rectOf(level, "Reverse"), drive = rectOf(level, "Drive");
    EXPECT_LT(reverse.x, drive.x) << "reverse is the outer end, as on the right-handed side";
    level.game.clickAt(centre(reverse).x, centre(reverse).y);
    level.game.frames(3);
    EXPECT_EQ(bar.value(), 1.0f);
    EXPECT_EQ(car->input().gear, engine::vehicle::Gear::Reverse);
    level.game.clickAt(centre(drive).x, centre(drive).y);
    level.game.frames(1);
    ASSERT_EQ(bar.value(), 0.0f);
    const glm::vec2 middle = centre(rectOf(level, "Gear"));
    level.game.dragAt(middle, {centre(reverse).x, middle.y});
    EXPECT_EQ(bar.value(), 1.0f) << "dragged towards the reverse end";
    level.game.dragAt(middle, {centre(drive).x, middle.y});
    EXPECT_EQ(bar.value(), 0.0f) << "dragged towards the drive end";
  }
}
