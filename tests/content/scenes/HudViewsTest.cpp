// What the driving HUD's controls show: a pedal, an arrow or the handbrake
// lights up and grows while held, and lets go when released; the gear
// buttons show the gear the selector is in, however it was changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/scenes/HudViews.h"
#include "engine/core/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/vehicle/OnScreenControls.h"
#include "game/level/ZuGameManager.h"
#include "tests/content/scenes/GameplaySceneFixture.h"

namespace {

using engine::GameObject;
using engine::PointerEvent;

// In the same screen coordinates that the queued pointer events below use. The object must have a
// RectTransform, as the result is dereferenced unchecked.
glm::vec2 centreOf(GameObject& g) { return g.getComponent<engine::ui::RectTransform>()->screenRect().center(); }

// Drops the alpha, so a colour check holds at whatever opacity the controls are drawn; the alpha
// is compared on its own.
glm::vec3 rgb(const engine::ui::Graphic& g) { return glm::vec3(g.color); }

}  // namespace

TEST(HudViews, AHeldControlLightsUpAndGrowsUntilLetGo) {
  for (const char* path : {"Canvas/HUD/Gas", "Canvas/HUD/Brake", "Canvas/HUD/Arrows/Left", "Canvas/HUD/Arrows/Right",
                           "Canvas/HUD/Handbrake"}) {
    SCOPED_TRACE(path);
    // A new scene for each control, so no press or size carries over from the one before.
    gameplayscene::Level level;
    GameObject& control = level.at(path);
    auto* look = control.getComponent<content::scenes::PressedLook>();
    ASSERT_NE(look, nullptr);
    engine::ui::Image* image = look->image.get();
    ASSERT_NE(image, nullptr);
    // Measured anew at each call, because the press changes the size; `rest` below is a copy taken
    // before the press and stays as it was.
    const auto rect = [&] { return control.getComponent<engine::ui::RectTransform>()->screenRect(); };
    const engine::ui::Rect rest = rect();
    const float restAlpha = image->color.a;
    EXPECT_EQ(rgb(*image), look->rest);
    // With equal colours the checks after the press and the release would pass even if nothing lit
    // up.
    EXPECT_NE(look->held, look->rest);

    auto& input = level.game.engine().input();
    // The event is only queued here, so frames must run before the look is checked. Pointer 0
    // stays down until the Up event below.
    input.queuePointer({PointerEvent::Type::Down, 0, centreOf(control), true});
    level.game.frames(2);
    EXPECT_EQ(rgb(*image), look->held);
    EXPECT_EQ(image->color.a, restAlpha) << "whatever fades the controls keeps their alpha";
    // At least a twentieth wider: a control 100 pixels wide at rest must measure more than 105
    // while held.
    EXPECT_GT(rect().w, rest.w * 1.05f);
    EXPECT_NEAR(rect().center().x, rest.center().x, 0.01f) << "it grows about its centre";
    EXPECT_NEAR(rect().center().y, rest.center().y, 0.01f);

    input.queuePointer({PointerEvent::Type::Up, 0, centreOf(control), true});
    level.game.frames(2);
    EXPECT_EQ(rgb(*image), look->rest);
    EXPECT_FLOAT_EQ(rect().w, rest.w);
    EXPECT_FLOAT_EQ(rect().h, rest.h);
  }
}

TEST(HudViews, TheHandbrakeShowsHeldWhileTheGameHoldsIt) {
  gameplayscene::Level level;
  GameObject& hb = level.at("Canvas/HUD/Handbrake");
  auto* look = hb.getComponent<content::scenes::PressedLook>();
  // Set on the button itself with no pointer involved, so the look has to follow the button's
  // state and not the touch.
  hb.getComponent<engine::vehicle::HandbrakeButton>()->setPressed(true);
  level.game.frames(1);
  EXPECT_EQ(rgb(*hb.getComponent<engine::ui::Image>()), look->held);
  hb.getComponent<engine::vehicle::HandbrakeButton>()->setPressed(false);
  level.game.frames(1);
  EXPECT_EQ(rgb(*hb.getComponent<engine::ui::Image>()), look->rest);
}

TEST(HudViews, TheGearButtonsShowTheSelectorsGearHoweverItChanged) {
  gameplayscene::Level level;
  auto* view = level.at("Canvas/HUD").getComponent<content::scenes::GearView>();
  ASSERT_NE(view, nullptr);
  auto* gear = level.at("Canvas/HUD/Gear").getComponent<engine::ui::Scrollbar>();
  // Compares whole colours, alpha included, on both the button's image and its label.
  const auto showsSelected = [&](const char* button, bool selected) {
    SCOPED_TRACE(button);
    GameObject& b = level.at(std::string("Canvas/HUD/") + button);
    EXPECT_EQ(b.getComponent<engine::ui::Image>()->color, selected ? view->selected : view->unselected);
    const auto* label = level.at(std::string("Canvas/HUD/") + button + "/Label").getComponent<engine::ui::Text>();
    EXPECT_EQ(label->color, selected ? view->selectedLabel : view->unselectedLabel);
  };
  struct Step {
    const char* how;
    std::function<void()> act;
    bool reversing;
  };
  // The steps share one level and build on each other: R moves the selector from 0 to 1, so D then
  // has a change to undo. In another order a step could pass without doing anything.
  for (const Step& s : std::vector<Step>{
           {"at the start", [] {}, false},
           {"R pressed", [&] { level.game.click("Canvas/HUD/Reverse"); }, true},
           {"D pressed", [&] { level.game.click("Canvas/HUD/Drive"); }, false},
           {"the selector dragged to reverse", [&] { gear->setValue(1.0f); }, true},
           {"the selector dragged back", [&] { gear->setValue(0.0f); }, false}}) {
    SCOPED_TRACE(s.how);
    s.act();
    level.game.frames(1);
    // The selector's ends are exact: 0 is drive and 1 is reverse. For the button steps this shows
    // that a click moves the selector; for the dragged steps, which set the value directly, the
    // colours below are the real check.
    EXPECT_EQ(gear->value(), s.reversing ? 1.0f : 0.0f);
    showsSelected("Drive", !s.reversing);
    showsSelected("Reverse", s.reversing);
  }
}
