// Pointer routing: clicks reach the button the pointer went down and came up
// on, through whatever is drawn on top; several fingers are independent.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "tests/kit/TestGame.h"

using engine::GameObject;
using engine::PointerEvent;
using engine::Scene;
using namespace engine::ui;

namespace {

// A canvas with Play in the middle and Pause in the top right corner, plus a full-screen overlay
// that starts hidden. The counters tell which button's click handler ran and how often.
struct Hud {
  kit::TestGame game;
  int play = 0, pause = 0;
  GameObject *canvas = nullptr, *playButton = nullptr, *overlay = nullptr;

  // config() is static because it runs in the initializer list, before the rest of the Hud is
  // constructed. With the default 1280 by 720 screen the centre of Play is at 640, 360, the point
  // the tests press.
  explicit Hud(int screenW = 1280, int screenH = 720) : game(config(screenW, screenH)) {
    game.engine().scenes().registerScene(0, "Hud", engine::SimpleSceneBuilder([this](Scene& s) {
      canvas = &s.createObject("Canvas");
      canvas->addComponent<Canvas>();
      canvas->addComponent<RectTransform>().fillParent();
      playButton = &button(s, "Play", {0.5f, 0.5f}, {0, 0}, [this] { ++play; });
      button(s, "Pause", {1.0f, 0.0f}, {-60, 60}, [this] { ++pause; });
      // Created after both buttons and under the same parent, so once shown it is drawn over them
      // and its image takes their presses.
      overlay = &s.createObject("Overlay", canvas);
      overlay->addComponent<RectTransform>().fillParent();
      overlay->addComponent<Image>();
      overlay->setActive(false);
    }));
    game.engine().scenes().loadScene(0);
    game.frames(1);
  }
  static engine::EngineConfig config(int w, int h) {
    engine::EngineConfig c;
    c.screenWidth = w;
    c.screenHeight = h;
    return c;
  }
  // Parents the button to the canvas member, so the builder has to set canvas first. The Image
  // gives the pointer something to hit; the Button reacts to the press.
  GameObject& button(Scene& s, const std::string& name, glm::vec2 anchor, glm::vec2 offset, std::function<void()> fn) {
    GameObject& b = s.createObject(name, canvas);
    b.addComponent<RectTransform>().place(anchor, offset, {100, 80});
    b.addComponent<Image>();
    b.addComponent<Button>().onClick(std::move(fn));
    return b;
  }
  // Only queues the event; a test has to run a frame before it can see the effect.
  void pointer(PointerEvent::Type t, int id, glm::vec2 at) {
    game.engine().input().queuePointer({t, id, at, id == 0});
  }
};

}  // namespace

TEST(PointerRouting, ClickFiresOnDownAndUpOverTheSameButton) {
  Hud h;
  EXPECT_TRUE(h.game.click("Canvas/Play"));
  EXPECT_TRUE(h.game.click("Canvas/Pause"));
  EXPECT_EQ(h.play, 1);
  EXPECT_EQ(h.pause, 1);
}

TEST(PointerRouting, ReleasingAwayFromTheButtonIsNoClick) {
  Hud h;
  h.pointer(PointerEvent::Type::Down, 0, {640, 360});
  // The press gets a frame of its own so that pressed() can be seen true before the release
  // arrives.
  h.game.frames(1);
  EXPECT_TRUE(h.playButton->getComponent<Button>()->pressed());
  // The finger leaves the button before it lifts, and both events are handled in one frame, in the
  // order queued.
  h.pointer(PointerEvent::Type::Move, 0, {100, 100});
  h.pointer(PointerEvent::Type::Up, 0, {100, 100});
  h.game.frames(1);
  EXPECT_EQ(h.play, 0);
  EXPECT_FALSE(h.playButton->getComponent<Button>()->pressed());
}

TEST(PointerRouting, BlockedOrUnavailableButtonsDoNotFire) {
  struct Case {
    const char* what;
    std::function<void(Hud&)> setup;
  };
  const Case cases[] = {
      {"not interactable", [](Hud& h) { h.playButton->getComponent<Button>()->interactable = false; }},
      {"hidden", [](Hud& h) { h.playButton->setActive(false); }},
      {"covered by a panel drawn on top", [](Hud& h) { h.overlay->setActive(true); }},
      {"button component disabled", [](Hud& h) { h.playButton->getComponent<Button>()->setEnabled(false); }},
  };
  for (const Case& c : cases) {
    // A new Hud for each case, so that one case's change cannot block the button in the next.
    Hud h;
    c.setup(h);
    // Pressed by position rather than by name, since the point has to be tried even when the
    // button there is hidden or covered.
    h.game.clickAt(640, 360);
    EXPECT_EQ(h.play, 0) << c.what;
  }
}

TEST(PointerRouting, TwoFingersHoldTwoButtonsIndependently) {
  Hud h;
  GameObject* pause = h.game.find("Canvas/Pause");
  const glm::vec2 pauseAt = pause->getComponent<RectTransform>()->screenRect().center();
  h.pointer(PointerEvent::Type::Down, 1, {640, 360});
  h.pointer(PointerEvent::Type::Down, 2, pauseAt);
  h.game.frames(1);
  EXPECT_TRUE(h.playButton->getComponent<Button>()->pressed());
  EXPECT_TRUE(pause->getComponent<Button>()->pressed());
  // Only the second finger lifts. Pause clicks, while Play stays pressed and has not clicked,
  // because the first finger is still down on it.
  h.pointer(PointerEvent::Type::Up, 2, pauseAt);
  h.game.frames(1);
  EXPECT_TRUE(h.playButton->getComponent<Button>()->pressed());
  EXPECT_EQ(h.pause, 1);
  EXPECT_EQ(h.play, 0);
}

TEST(PointerRouting, LayoutScalesWithTheScreen) {
  // The same layout on a phone and on a 4K monitor: the button keeps its place and proportion.
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{3840, 2160}}) {
    Hud hud(w, h);
    const Rect r = hud.game.find("Canvas/Pause")->getComponent<RectTransform>()->screenRect();
    // The layout is given in canvas units and screenRect() in pixels, so each expected length
    // below is multiplied by this factor.
    const float scale = hud.canvas->getComponent<Canvas>()->scaleFactor();
    EXPECT_NEAR(r.w, 100 * scale, 1e-3f) << w << "x" << h;
    EXPECT_NEAR(r.x + r.w, w - 10 * scale, 1e-2f) << w << "x" << h;  // 60 in from the right edge, 50 wide half
    // The centre is 60 units below the top edge and half the height is 40, which leaves 60 - 40 =
    // 20 units above the button.
    EXPECT_NEAR(r.y, 20 * scale, 1e-2f) << w << "x" << h;
    EXPECT_TRUE(hud.game.click("Canvas/Pause"));
    EXPECT_EQ(hud.pause, 1) << w << "x" << h;
  }
}

TEST(PointerRouting, DraggingAStepScrollbarSnapsToItsEnds) {
  kit::TestGame game;
  Scrollbar* gear = nullptr;
  std::vector<float> changes;
  game.engine().scenes().registerScene(0, "Gear", engine::SimpleSceneBuilder([&](Scene& s) {
    GameObject& canvas = s.createObject("Canvas");
    canvas.addComponent<Canvas>();
    canvas.addComponent<RectTransform>().fillParent();
    GameObject& bar = s.createObject("Gear", &canvas);
    bar.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {200, 60});
    bar.addComponent<Image>();
    gear = &bar.addComponent<Scrollbar>();
    // Two steps leave the bar only the values 0 and 1, so the test can compare them exactly
    // wherever the drag ends.
    gear->numberOfSteps = 2;
    gear->size = 0.5f;
    gear->onValueChanged([&](float v) { changes.push_back(v); });
  }));
  game.engine().scenes().loadScene(0);
  game.frames(1);
  const Rect r = game.find("Canvas/Gear")->getComponent<RectTransform>()->screenRect();
  // Queues a whole drag along the middle of the bar, with press, move and release handled in a
  // single frame. The positions come from the bar's screen rectangle, so they hold at whatever
  // scale the canvas has.
  auto drag = [&](float fromX, float toX) {
    game.engine().input().queuePointer({PointerEvent::Type::Down, 0, {fromX, r.y + r.h / 2}, true});
    game.engine().input().queuePointer({PointerEvent::Type::Move, 0, {toX, r.y + r.h / 2}, true});
    game.engine().input().queuePointer({PointerEvent::Type::Up, 0, {toX, r.y + r.h / 2}, true});
    game.frames(1);
  };
  drag(r.x + 10, r.x + r.w * 0.8f);  // past the middle: reverse
  EXPECT_EQ(gear->value(), 1.0f);
  drag(r.x + r.w - 10, r.x + r.w * 0.4f);  // before the middle: forward
  EXPECT_EQ(gear->value(), 0.0f);
  // Each drag reports one change, although it consists of three pointer events: the press near an
  // end where the bar already rests must not report.
  EXPECT_EQ(changes, (std::vector<float>{1.0f, 0.0f}));
}

TEST(PointerRouting, ToggleFlipsOnClickAndShowsItsGraphic) {
  kit::TestGame game;
  Toggle* sound = nullptr;
  GameObject* check = nullptr;
  std::vector<bool> changes;
  game.engine().scenes().registerScene(0, "T", engine::SimpleSceneBuilder([&](Scene& s) {
    GameObject& canvas = s.createObject("Canvas");
    canvas.addComponent<Canvas>();
    canvas.addComponent<RectTransform>().fillParent();
    GameObject& t = s.createObject("Sound", &canvas);
    t.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {80, 80});
    t.addComponent<Image>();
    sound = &t.addComponent<Toggle>();
    check = &s.createObject("On", &t);
    // The toggle shows and hides this object to match its state, which the test reads back through
    // activeSelf().
    sound->graphic = check;
    sound->onValueChanged([&](bool on) { changes.push_back(on); });
  }));
  game.engine().scenes().loadScene(0);
  game.frames(1);
  ASSERT_TRUE(game.click("Canvas/Sound"));
  // The toggle starts on, so the first click turns it off.
  EXPECT_FALSE(sound->isOn());
  EXPECT_FALSE(check->activeSelf());
  sound->setIsOnWithoutNotify(true);
  EXPECT_TRUE(check->activeSelf());
  ASSERT_TRUE(game.click("Canvas/Sound"));
  // Both clicks went from on to off. The switch back to on in between was made without notifying,
  // so it changed the check mark but left no entry here.
  EXPECT_EQ(changes, (std::vector<bool>{false, false}));
}

TEST(PointerRouting, ALayerCoversWhatIsDrawnUnderItWhateverTheBuildOrder) {
  // A full-screen cover built before the play button, as a nested canvas:
  // whether it takes the press depends on where it is drawn.
  struct Case {
    const char* what;
    bool overrideSorting;
    int sortOrder;
    bool active;
    bool playReached;
  };
  // A sort order counts only together with overrideSorting: the first case has order 5 and still
  // lies under Play. With the override on, 5 puts the cover above the root canvas and -1 below it.
  const Case cases[] = {
      {"part of its canvas: the later button draws over it", false, 5, true, true},
      {"its own layer above the canvas", true, 5, true, false},
      {"its own layer below the canvas", true, -1, true, true},
      {"its own layer, hidden", true, 5, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::TestGame game;
    int play = 0, cover = 0;
    GameObject* playButton = nullptr;
    game.engine().scenes().registerScene(0, "Hud", engine::SimpleSceneBuilder([&](Scene& s) {
      GameObject& root = s.createObject("Canvas");
      root.addComponent<Canvas>();
      root.addComponent<RectTransform>().fillParent();
      GameObject& layer = s.createObject("Cover", &root);
      layer.addComponent<RectTransform>().fillParent();
      layer.addComponent<Image>();
      layer.addComponent<Button>().onClick([&] { ++cover; });
      auto& canvas = layer.addComponent<Canvas>();
      canvas.overrideSorting = c.overrideSorting;
      canvas.sortOrder = c.sortOrder;
      layer.setActive(c.active);
      // Created after the cover, so by build order alone Play would be on top; only the cover's
      // own layer can change that.
      playButton = &s.createObject("Play", &root);
      playButton->addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {100, 80});
      playButton->addComponent<Image>();
      playButton->addComponent<Button>().onClick([&] { ++play; });
    }));
    game.engine().scenes().loadScene(0);
    game.frames(1);
    // The router's answer and a real click at the same place must agree, so both are checked
    // against the same expectation.
    EXPECT_EQ(PointerRouter::reaches(game.engine(), *playButton), c.playReached);
    game.clickAt(640, 360);
    EXPECT_EQ(play, c.playReached ? 1 : 0);
    // The cover clicks only when it is shown and lies over Play, which is the second case alone;
    // in the others its count stays 0.
    EXPECT_EQ(cover, c.active && !c.playReached ? 1 : 0);
  }
}

TEST(PointerRouting, AnObjectIsReachedOnlyWhenShownWithNothingCatchingThePointerOverIt) {
  Hud h;
  GameObject& play = *h.playButton;
  EXPECT_TRUE(PointerRouter::reaches(h.game.engine(), play));
  // A decoration over it lets presses through; a backdrop does not.
  h.overlay->getComponent<Image>()->raycastTarget = false;
  h.overlay->setActive(true);
  // No frame is run between the changes and the questions in this test, so reaches() has to answer
  // from the current state of the objects.
  EXPECT_TRUE(PointerRouter::reaches(h.game.engine(), play));
  h.overlay->getComponent<Image>()->raycastTarget = true;
  EXPECT_FALSE(PointerRouter::reaches(h.game.engine(), play));
  // The overlay is hidden again first, so that the last answer can be false only because Play
  // itself is inactive.
  h.overlay->setActive(false);
  play.setActive(false);
  EXPECT_FALSE(PointerRouter::reaches(h.game.engine(), play));
}
