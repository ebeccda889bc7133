// The start and end of a press on an element (the garage's drag area): the
// end comes wherever the pointer is released, and a panel drawn over the
// element keeps both from it, as it does clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PressEvents.h"
#include "engine/ui/RectTransform.h"
#include "tests/kit/TestGame.h"

using engine::GameObject;
using engine::PointerEvent;
using engine::Scene;
using namespace engine::ui;

namespace {

struct Garage {
  kit::TestGame game;
  std::vector<std::string> events;
  GameObject* cover = nullptr;

  Garage() {
    game.engine().scenes().registerScene(0, "Menu", engine::SimpleSceneBuilder([this](Scene& s) {
      GameObject& canvas = s.createObject("Canvas");
      canvas.addComponent<Canvas>();
      canvas.addComponent<RectTransform>().fillParent();
      GameObject& area = s.createObject("DragArea", &canvas);
      area.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {600, 400});  // x 340 to 940, y 160 to 560
      area.addComponent<Image>().color.a = 0.0f;  // unseen, still pressed
      auto& press = area.addComponent<PressEvents>();
      press.onDown([this] { events.push_back("down"); });
      press.onUp([this] { events.push_back("up"); });
      // The free-gifts panel, drawn on a canvas above the garage's.
      cover = &s.createObject("Gifts");
      auto& c = cover->addComponent<Canvas>();
      c.sortOrder = 5;
      cover->addComponent<RectTransform>().fillParent();
      GameObject& panel = s.createObject("Panel", cover);
      panel.addComponent<RectTransform>().fillParent();
      panel.addComponent<Image>();
      cover->setActive(false);
    }));
    game.engine().scenes().loadScene(0);
    game.frames(1);
  }
  void pointer(PointerEvent::Type t, glm::vec2 at, int id = 0) {
    game.engine().input().queuePointer({t, id, at, id == 0 || id == 1000});
  }
};

}  // namespace

TEST(PressEvents, APressStartsOnTheElementAndEndsWhereverItIsReleased) {
  struct Case {
    int pointer;
    glm::vec2 releasedAt;
  } cases[] = {{0, {640, 360}}, {0, {50, 700}}, {1000, {1200, 20}}};
  for (const Case& c : cases) {
    Garage g;
    g.pointer(PointerEvent::Type::Down, {640, 360}, c.pointer);
    g.game.frames(1);
    EXPECT_EQ(g.events, std::vector<std::string>{"down"});
    g.pointer(PointerEvent::Type::Move, c.releasedAt, c.pointer);
    g.game.frames(1);
    g.pointer(PointerEvent::Type::Up, c.releasedAt, c.pointer);
    g.game.frames(3);
    EXPECT_EQ(g.events, (std::vector<std::string>{"down", "up"})) << "pointer " << c.pointer;
  }
}

TEST(PressEvents, OnlyPressesThatStartOnTheElementCount) {
  Garage g;
  // Down beside it, then over it and up there.
  g.game.dragAt({100, 100}, {640, 360});
  EXPECT_TRUE(g.events.empty());
  // A panel drawn over it takes the press.
  g.cover->setActive(true);
  g.game.frames(1);
  g.game.dragAt({640, 360}, {700, 300});
  EXPECT_TRUE(g.events.empty());
  g.cover->setActive(false);
  g.game.frames(1);
  g.game.dragAt({640, 360}, {700, 300});
  EXPECT_EQ(g.events, (std::vector<std::string>{"down", "up"}));
}
