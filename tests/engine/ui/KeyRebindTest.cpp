// Rebinding a key from a panel worked with the keys: Enter on the action's
// button starts the wait (and is not itself taken as the new key), the next
// key is bound and swaps with the action that had it, Escape or a click
// cancels; the key taken moves no focus and closes no panel, and once the wait
// is over the arrows move the focus again.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/KeyRebinder.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SelectionFocus.h"
#include "tests/kit/TestGame.h"

using engine::Action;
using engine::GameObject;
using engine::Key;
using engine::KeyBindings;
using engine::Scene;
using namespace engine::ui;

namespace {

// What a panel's back key handler sees.
class BackCounter : public engine::Behaviour<BackCounter> {
 public:
  int presses = 0;
  void Update() override {
    if (engine().input().backPressed()) ++presses;
  }
};

// Two buttons one above the other: "Accelerate" waits for a key for that
// action when pressed, "Below" does nothing.
struct Panel {
  SelectionFocus focus;  // outlive the game: the engine calls them every frame
  engine::KeyRebinder rebinder;
  kit::TestGame game;
  KeyBindings bindings;
  std::vector<bool> results;  // what each wait ended in
  GameObject *accelerate = nullptr, *below = nullptr;
  BackCounter* back = nullptr;

  Panel() {
    focus.install(game.engine());
    rebinder.install(game.engine());
    game.engine().scenes().registerScene(0, "Panel", engine::SimpleSceneBuilder([this](Scene& s) {
      GameObject& canvas = s.createObject("Canvas");
      canvas.addComponent<Canvas>();
      canvas.addComponent<RectTransform>().fillParent();
      back = &canvas.addComponent<BackCounter>();
      accelerate = &button(s, canvas, "Accelerate", -100);
      accelerate->getComponent<Button>()->onClick([this] {
        rebinder.listen(bindings, Action::Accelerate, 0, [this](bool bound) { results.push_back(bound); });
      });
      accelerate->addComponent<DefaultFocus>();
      below = &button(s, canvas, "Below", 100);
    }));
    game.engine().scenes().loadScene(0);
    game.frames(1);
  }
  static GameObject& button(Scene& s, GameObject& parent, const char* name, float y) {
    GameObject& b = s.createObject(name, &parent);
    b.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, y}, {200, 80});
    b.addComponent<Image>();
    b.addComponent<Button>();
    return b;
  }
  // Focuses the Accelerate button with the keys and presses it with Enter.
  void startWithEnter() {
    game.press(Key::Down);  // the first press shows the focus on the default
    ASSERT_EQ(focus.selected(), accelerate);
    game.press(Key::Enter);
    game.frames(1);
  }
};

}  // namespace

TEST(KeyRebind, TheNextKeyIsBoundAndTheEnterThatStartedItIsNot) {
  Panel p;
  p.startWithEnter();
  ASSERT_TRUE(p.rebinder.listening());
  EXPECT_EQ(p.rebinder.action(), Action::Accelerate);
  EXPECT_EQ(p.bindings, KeyBindings{}) << "Enter was the press on the button, not the new key";
  p.game.press(Key::I);
  EXPECT_FALSE(p.rebinder.listening());
  EXPECT_EQ(p.bindings.of(Action::Accelerate), (KeyBindings::Slots{Key::I, Key::W}));
  EXPECT_EQ(p.results, std::vector<bool>{true});
  p.game.press(Key::J);
  EXPECT_EQ(p.bindings.of(Action::Accelerate)[0], Key::I) << "one key per wait";
}

TEST(KeyRebind, AnArrowBeingBoundSwapsAndMovesNoFocus) {
  Panel p;
  p.startWithEnter();
  p.game.press(Key::Down);
  EXPECT_EQ(p.focus.selected(), p.accelerate) << "the key went to the binding, not to the focus";
  EXPECT_EQ(p.bindings.of(Action::Accelerate), (KeyBindings::Slots{Key::Down, Key::W}));
  EXPECT_EQ(p.bindings.of(Action::Brake), (KeyBindings::Slots{Key::Up, Key::S})) << "brake takes accelerate's old key";
  // The wait is over: the arrows work the panel again.
  p.game.press(Key::Down);
  EXPECT_EQ(p.focus.selected(), p.below);
}

TEST(KeyRebind, EscapeOrAClickCancelsAndChangesNothing) {
  struct Case {
    const char* what;
    bool click;
  };
  for (const Case c : {Case{"Escape", false}, Case{"a click on the other button", true}}) {
    Panel p;
    p.startWithEnter();
    ASSERT_TRUE(p.rebinder.listening()) << c.what;
    if (c.click)
      p.game.click("Canvas/Below");
    else
      p.game.press(Key::Escape);
    p.game.frames(1);
    EXPECT_FALSE(p.rebinder.listening()) << c.what;
    EXPECT_EQ(p.bindings, KeyBindings{}) << c.what;
    EXPECT_EQ(p.results, std::vector<bool>{false}) << c.what;
    EXPECT_EQ(p.back->presses, 0) << c.what << ": the Escape that cancels closes no panel";
    // The next key is an ordinary key again.
    p.game.press(Key::I);
    EXPECT_EQ(p.bindings, KeyBindings{}) << c.what;
    // And Escape is the back key again.
    p.game.press(Key::Escape);
    EXPECT_EQ(p.back->presses, 1) << c.what;
  }
}

TEST(KeyRebind, AskingAgainEndsTheWaitInProgress) {
  Panel p;
  p.rebinder.listen(p.bindings, Action::Camera, 0, [&](bool bound) { p.results.push_back(bound); });
  p.rebinder.listen(p.bindings, Action::Pause, 1, [&](bool bound) { p.results.push_back(bound); });
  p.game.press(Key::P);
  EXPECT_EQ(p.bindings.of(Action::Pause), (KeyBindings::Slots{Key::Escape, Key::P}));
  EXPECT_EQ(p.bindings.of(Action::Camera), (KeyBindings::Slots{Key::C, Key::Unknown}));
  EXPECT_EQ(p.results, (std::vector<bool>{false, true}));
}
