// The level list's scrolling: the list and its scrollbar move together, by
// the bar, by dragging the list (also from one of its buttons, which then does
// not fire) and by the wheel; entries scrolled out of the window take no press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PressEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "tests/kit/TestGame.h"

using engine::GameObject;
using engine::PointerEvent;
using engine::Scene;
using namespace engine::ui;

namespace {

// On a 1280x720 screen (one pixel per canvas unit): a 400x300 window in the
// middle (x 440 to 840, y 210 to 510) on a list of ten 120-high level buttons
// (1200 high, so 900 of travel), a bar along the window's right edge, and a
// back button top left, outside the list.
struct LevelList {
  kit::TestGame game;
  ScrollView* view = nullptr;
  Scrollbar* bar = nullptr;
  GameObject* content = nullptr;
  std::vector<std::string> clicks;

  LevelList() {
    game.engine().scenes().registerScene(0, "Menu", engine::SimpleSceneBuilder([this](Scene& s) {
      GameObject& canvas = s.createObject("Canvas");
      canvas.addComponent<Canvas>();
      canvas.addComponent<RectTransform>().fillParent();
      button(s, canvas, "Back", {0, 0}, {80, 60}, {100, 80});
      GameObject& levels = s.createObject("Levels", &canvas);
      levels.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {400, 300});
      levels.addComponent<Image>();
      levels.addComponent<RectMask>();
      view = &levels.addComponent<ScrollView>();
      content = &s.createObject("Content", &levels);
      auto& crt = content->addComponent<RectTransform>();
      crt.anchorMin = crt.anchorMax = {0.5f, 0.0f};
      crt.pivot = {0.5f, 0.0f};
      crt.sizeDelta = {400, 1200};
      for (int i = 0; i < 10; ++i)
        button(s, *content, "Level" + std::to_string(i + 1), {0.5f, 0.0f}, {0, 60.0f + 120.0f * static_cast<float>(i)},
               {400, 120});
      GameObject& b = s.createObject("Bar", &levels);
      b.addComponent<RectTransform>().place({1.0f, 0.5f}, {-10, 0}, {20, 300});
      b.addComponent<Image>();
      bar = &b.addComponent<Scrollbar>();
      bar->direction = Scrollbar::Direction::TopToBottom;
      view->content = content;
      view->scrollbar = bar;
    }));
    game.engine().scenes().loadScene(0);
    game.frames(2);  // the scene activates at the end of the first frame and starts in the second
  }
  void button(Scene& s, GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
    GameObject& b = s.createObject(name, &parent);
    b.addComponent<RectTransform>().place(anchor, offset, size);
    b.addComponent<Image>();
    b.addComponent<Button>().onClick([this, name] { clicks.push_back(name); });
  }
  float contentTop() const { return content->getComponent<RectTransform>()->screenRect().y; }
  glm::vec2 centre(const char* path) const {
    return game.find(path)->getComponent<RectTransform>()->screenRect().center();
  }
};

}  // namespace

TEST(ScrollView, TheListAndItsScrollbarMoveTogetherEitherWay) {
  struct Case {
    float value;
    float top;  // the list's top, screen pixels
  } cases[] = {{0.0f, 210.0f}, {0.25f, -15.0f}, {0.5f, -240.0f}, {1.0f, -690.0f}, {1.7f, -690.0f}, {-1.0f, 210.0f}};
  for (const Case& c : cases) {
    LevelList byBar, byView;
    byBar.bar->setValue(c.value);
    byView.view->setValue(c.value);
    EXPECT_FLOAT_EQ(byBar.contentTop(), c.top) << "the bar set to " << c.value;
    EXPECT_FLOAT_EQ(byView.contentTop(), c.top) << "the list set to " << c.value;
    EXPECT_FLOAT_EQ(byView.bar->value(), byBar.view->value());
  }
  LevelList l;
  EXPECT_FLOAT_EQ(l.view->range(), 900.0f);
  EXPECT_FLOAT_EQ(l.bar->size, 0.25f) << "the handle shows the window's share of the list";
}

TEST(ScrollView, TheListStaysUnderTheDraggingPointerWithinItsTravel) {
  struct Case {
    float by;  // vertical drag, pixels (negative: up)
    float value;
  } cases[] = {{-180.0f, 0.2f}, {-450.0f, 0.5f}, {-5000.0f, 1.0f}, {300.0f, 0.0f}};
  for (const Case& c : cases) {
    LevelList l;
    // From the middle of the window, where the second level's button is.
    l.game.dragAt({640, 360}, {640, 360 + c.by}, 6);
    EXPECT_NEAR(l.view->value(), c.value, 1e-5f) << "drag by " << c.by;
    EXPECT_NEAR(l.bar->value(), c.value, 1e-5f);
    EXPECT_NEAR(l.contentTop(), 210.0f - 900.0f * c.value, 1e-3f);
    EXPECT_TRUE(l.clicks.empty()) << "drag by " << c.by;
  }
  // A second drag carries on from where the first left the list.
  LevelList l;
  l.game.dragAt({640, 400}, {640, 310});
  l.game.dragAt({640, 400}, {640, 310});
  EXPECT_NEAR(l.view->value(), 0.2f, 1e-5f);
}

TEST(ScrollView, AButtonInTheListFiresOnlyWhenThePressBarelyMoved) {
  struct Case {
    const char* path;
    glm::vec2 by;  // pixels, released over the same button in every case
    std::vector<std::string> clicks;
    float value;
  } cases[] = {
      {"Canvas/Levels/Content/Level1", {0, 0}, {"Level1"}, 0.0f},
      {"Canvas/Levels/Content/Level1", {4, 6}, {"Level1"}, 0.0f},  // a finger's wobble: under 11 px
      {"Canvas/Levels/Content/Level1", {0, 15}, {}, 0.0f},         // a drag, though the list is at its top
      {"Canvas/Levels/Content/Level2", {0, -45}, {}, 0.05f},
      // Outside any list a press may wander over its button as before.
      {"Canvas/Back", {0, 30}, {"Back"}, 0.0f},
  };
  for (const Case& c : cases) {
    LevelList l;
    ASSERT_TRUE(l.game.drag(c.path, c.by, 3)) << c.path;
    EXPECT_EQ(l.clicks, c.clicks) << c.path << " moved " << c.by.x << "," << c.by.y;
    EXPECT_NEAR(l.view->value(), c.value, 1e-5f) << c.path;
  }
}

TEST(ScrollView, APressThatBecomesADragLetsGoOfItsButtonAtOnce) {
  LevelList l;
  int downs = 0, ups = 0;
  GameObject* level2 = l.game.find("Canvas/Levels/Content/Level2");
  auto& press = level2->addComponent<PressEvents>();
  press.onDown([&] { ++downs; });
  press.onUp([&] { ++ups; });
  auto& in = l.game.engine().input();
  in.queuePointer({PointerEvent::Type::Down, 0, {640, 360}, true});
  l.game.frames(1);
  EXPECT_TRUE(level2->getComponent<Button>()->pressed());
  in.queuePointer({PointerEvent::Type::Move, 0, {640, 340}, true});
  l.game.frames(1);
  EXPECT_FALSE(level2->getComponent<Button>()->pressed()) << "no longer shown pressed while the list scrolls";
  EXPECT_EQ(ups, 1);
  in.queuePointer({PointerEvent::Type::Move, 0, {640, 300}, true});
  in.queuePointer({PointerEvent::Type::Up, 0, {640, 300}, true});
  l.game.frames(1);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1) << "its press ended once";
  EXPECT_TRUE(l.clicks.empty());
  EXPECT_NEAR(l.view->value(), 60.0f / 900.0f, 1e-5f);
}

TEST(ScrollView, TheBarsHandleIsDraggedItselfInsideTheList) {
  LevelList l;
  // The handle (a quarter of the 300-pixel bar) from its top place halfway down its 225 pixels of travel.
  l.game.dragAt({830, 210 + 37.5f}, {830, 210 + 37.5f + 112.5f}, 4);
  EXPECT_NEAR(l.bar->value(), 0.5f, 1e-5f);
  EXPECT_NEAR(l.contentTop(), -240.0f, 1e-3f);
}

TEST(ScrollView, TheWheelOverTheListScrollsItByASteps) {
  LevelList l;
  const float step = 80.0f / 900.0f;
  l.game.wheelAt({640, 360}, -1.0f);  // toward the player: further down the list
  EXPECT_NEAR(l.view->value(), step, 1e-5f);
  l.game.wheelAt({700, 480}, -2.0f);  // over a button of the list
  EXPECT_NEAR(l.view->value(), 3 * step, 1e-5f);
  EXPECT_NEAR(l.bar->value(), 3 * step, 1e-5f);
  l.game.wheelAt({80, 60}, -1.0f);  // over the back button: not the list's
  EXPECT_NEAR(l.view->value(), 3 * step, 1e-5f);
  l.game.wheelAt({640, 360}, 10.0f);
  EXPECT_EQ(l.view->value(), 0.0f) << "clamped at the top";
  EXPECT_TRUE(l.clicks.empty());
}

TEST(ScrollView, OnlyWhatIsInTheWindowTakesPresses) {
  LevelList l;
  // Level 4 lies below the window (its centre at y 630): a press there is outside the list.
  EXPECT_TRUE(l.game.click("Canvas/Levels/Content/Level4"));
  EXPECT_TRUE(l.clicks.empty());
  EXPECT_FALSE(PointerRouter::reaches(l.game.engine(), *l.game.find("Canvas/Levels/Content/Level4")));
  l.view->setValue(0.3f);  // 270 pixels on: level 4 is in view
  EXPECT_TRUE(l.game.click("Canvas/Levels/Content/Level4"));
  EXPECT_EQ(l.clicks, std::vector<std::string>{"Level4"});
}
