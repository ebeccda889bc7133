// The selection focus: the control the pointer last went down on, already
// selected when its own click runs; a press on nothing pressable clears it.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SelectionFocus.h"
#include "tests/kit/TestGame.h"

using engine::GameObject;
using engine::Scene;
using namespace engine::ui;

namespace {

// One canvas with two buttons, a label that takes no presses and a full-screen cover that starts
// hidden. Members are destroyed in reverse order, so focus, declared before game, goes after it.
// The scene builder and the click handlers capture this, so a Screen must stay where it was built.
struct Screen {
  SelectionFocus focus;  // outlives the game: the engine calls it every frame
  kit::TestGame game;
  GameObject *left = nullptr, *right = nullptr, *label = nullptr, *cover = nullptr;
  GameObject* selectedAtClick = nullptr;

  Screen() {
    focus.install(game.engine());
    game.engine().scenes().registerScene(0, "Screen", engine::SimpleSceneBuilder([this](Scene& s) {
      GameObject& canvas = s.createObject("Canvas");
      canvas.addComponent<Canvas>();
      canvas.addComponent<RectTransform>().fillParent();
      left = &button(s, canvas, "Left", {-300, 0});
      right = &button(s, canvas, "Right", {300, 0});
      // A picture with a child: a press on the child's graphic goes to the
      // button above it.
      GameObject& icon = s.createObject("Icon", right);
      icon.addComponent<RectTransform>().fillParent();
      icon.addComponent<Image>();
      label = &s.createObject("Label", &canvas);
      label->addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 250}, {100, 80});
      label->addComponent<Image>();  // catches the pointer, takes no presses
      // Created last under the canvas and as large as it, so once active it lies over both buttons
      // and takes their presses. It has an Image but no Button, so a press on it has nothing to
      // select.
      cover = &s.createObject("Cover", &canvas);
      cover->addComponent<RectTransform>().fillParent();
      cover->addComponent<Image>();
      cover->setActive(false);
    }));
    game.engine().scenes().loadScene(0);
    game.frames(1);
  }
  GameObject& button(Scene& s, GameObject& canvas, const char* name, glm::vec2 offset) {
    GameObject& b = s.createObject(name, &canvas);
    b.addComponent<RectTransform>().place({0.5f, 0.5f}, offset, {100, 80});
    b.addComponent<Image>();
    // Reads the focus while the click is being handled: a look after the frame could not tell a
    // selection made before the handler from one made after it.
    b.addComponent<Button>().onClick([this] { selectedAtClick = focus.selected(); });
    return b;
  }
  glm::vec2 centre(GameObject& g) { return g.getComponent<RectTransform>()->screenRect().center(); }
  // The click goes in by position, not straight to the object, so whatever is drawn on top at that
  // point gets it.
  void click(GameObject& g) {
    const glm::vec2 c = centre(g);
    game.clickAt(c.x, c.y);
  }
};

}  // namespace

TEST(SelectionFocus, ThePressedControlIsSelectedWhenItsClickRuns) {
  Screen s;
  EXPECT_EQ(s.focus.selected(), nullptr);
  s.click(*s.left);
  EXPECT_EQ(s.selectedAtClick, s.left);
  EXPECT_EQ(s.focus.selected(), s.left);
  s.click(*s.right);  // through its icon's graphic
  EXPECT_EQ(s.selectedAtClick, s.right);
  EXPECT_EQ(s.focus.selected(), s.right);
}

TEST(SelectionFocus, APressOnNothingPressableClearsIt) {
  struct Case {
    const char* name;
    glm::vec2 at;
  };
  Screen s;
  for (const Case c : {Case{"a graphic without a handler", s.centre(*s.label)}, Case{"empty screen", {5, 5}}}) {
    SCOPED_TRACE(c.name);
    // Selecting Left again in each round makes the null below the work of the second press, not a
    // leftover from the round before.
    s.click(*s.left);
    ASSERT_EQ(s.focus.selected(), s.left);
    s.game.clickAt(c.at.x, c.at.y);
    EXPECT_EQ(s.focus.selected(), nullptr);
  }
}

TEST(SelectionFocus, APressOnACoverDoesNotSelectWhatItHides) {
  Screen s;
  s.cover->setActive(true);
  s.click(*s.left);
  EXPECT_EQ(s.focus.selected(), nullptr);
  EXPECT_EQ(s.selectedAtClick, nullptr);
}

TEST(SelectionFocus, ClearAndDestroyLeaveNothingSelected) {
  Screen s;
  s.click(*s.left);
  s.focus.clear();
  EXPECT_EQ(s.focus.selected(), nullptr);
  s.click(*s.right);
  // Right is the selected control when it is destroyed. A frame runs before the check, and s.right
  // must not be dereferenced from here on.
  s.game.engine().destroy(*s.right);
  s.game.frames(1);
  EXPECT_EQ(s.focus.selected(), nullptr);
}
