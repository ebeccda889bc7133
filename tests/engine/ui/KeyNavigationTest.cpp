// The keys and the gamepad drive the interface: the arrows and the d-pad move
// the focus to the nearest control that way, Enter and A press it, only
// controls a tap would reach count (never one under a covering panel, never
// the driving controls), and a panel coming up takes the focus to its
// default control.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HitSnapshot.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/SelectionFocus.h"
#include "tests/kit/TestGame.h"

using engine::GameObject;
using engine::Key;
using engine::Scene;
using namespace engine::ui;

namespace {

// Two rows of three buttons (A B C over D E F, E the default), a control
// that steers (under NoKeyFocus), a picture lying over C's centre, a panel
// on a layer of its own (P1, its default, and P2), a scrolled list and a
// curtain with nothing to press (a loading screen).
struct Screen {
  SelectionFocus focus;  // outlives the game: the engine calls it every frame
  kit::TestGame game;
  std::map<std::string, GameObject*> at;
  std::map<std::string, int> clicks;
  GameObject *panel = nullptr, *sticker = nullptr, *listPanel = nullptr, *curtain = nullptr;
  ScrollView* scroller = nullptr;

  Screen() {
    focus.install(game.engine());
    game.engine().scenes().registerScene(0, "Screen", engine::SimpleSceneBuilder([this](Scene& s) {
      GameObject& canvas = s.createObject("Canvas");
      canvas.addComponent<Canvas>();
      canvas.addComponent<RectTransform>().fillParent();
      const char* names = "ABCDEF";
      for (int i = 0; i < 6; ++i)
        button(s, canvas, std::string(1, names[i]), {-300.0f + 300.0f * static_cast<float>(i % 3), i < 3 ? -100.0f : 100.0f});
      at["E"]->addComponent<DefaultFocus>();
      GameObject& hud = s.createObject("Hud", &canvas);
      hud.addComponent<RectTransform>().fillParent();
      hud.addComponent<NoKeyFocus>();
      button(s, hud, "Steer", {300, 280});
      sticker = &s.createObject("Sticker", &canvas);
      sticker->addComponent<RectTransform>().place({0.5f, 0.5f}, {300, -100}, {40, 40});
      sticker->addComponent<Image>();
      sticker->setActive(false);

      panel = &s.createObject("Panel", &canvas);
      panel->addComponent<RectTransform>().fillParent();
      panel->addComponent<Image>();  // the backdrop: takes every press meant for what is under it
      auto& layer = panel->addComponent<Canvas>();
      layer.overrideSorting = true;
      layer.sortOrder = 10;
      button(s, *panel, "P1", {-150, 0}).addComponent<DefaultFocus>();
      button(s, *panel, "P2", {150, 0});
      panel->setActive(false);

      // A list of five rows in a window two rows high, at the bottom of the
      // screen: the rows scrolled away lie below the screen's edge.
      listPanel = &s.createObject("ListPanel", &canvas);
      listPanel->addComponent<RectTransform>().fillParent();
      listPanel->addComponent<Image>();
      auto& listLayer = listPanel->addComponent<Canvas>();
      listLayer.overrideSorting = true;
      listLayer.sortOrder = 20;
      GameObject& window = s.createObject("Window", listPanel);
      window.addComponent<RectTransform>().place({0.5f, 1.0f}, {0, -110}, {200, 200});
      window.addComponent<RectMask>();
      scroller = &window.addComponent<ScrollView>();
      GameObject& list = s.createObject("List", &window);
      auto& lr = list.addComponent<RectTransform>();
      lr.anchorMin = lr.anchorMax = {0.5f, 0.0f};
      lr.pivot = {0.5f, 0.0f};
      lr.sizeDelta = {200, 500};
      scroller->content = engine::Ref<GameObject>(&list);
      for (int i = 0; i < 5; ++i) {
        GameObject& row = button(s, list, "Row" + std::to_string(i), {0, 0});
        row.getComponent<RectTransform>()->place({0.5f, 0.0f}, {0, 50.0f + 100.0f * static_cast<float>(i)}, {180, 80});
      }
      listPanel->setActive(false);

      curtain = &s.createObject("Curtain", &canvas);
      curtain->addComponent<RectTransform>().fillParent();
      curtain->addComponent<Image>();
      auto& curtainLayer = curtain->addComponent<Canvas>();
      curtainLayer.overrideSorting = true;
      curtainLayer.sortOrder = 30;
      curtain->setActive(false);
    }));
    game.engine().scenes().loadScene(0);
    game.frames(1);
  }
  GameObject& button(Scene& s, GameObject& parent, const std::string& name, glm::vec2 offset) {
    GameObject& b = s.createObject(name, &parent);
    b.addComponent<RectTransform>().place({0.5f, 0.5f}, offset, {100, 80});
    b.addComponent<Image>();
    b.addComponent<Button>().onClick([this, name] { ++clicks[name]; });
    at[name] = &b;
    return b;
  }
  std::string focused() const {
    for (const auto& [name, g] : at)
      if (g == focus.selected()) return name;
    return "";
  }
  std::string shown() {
    GameObject* g = focus.shownFocus(game.engine());
    for (const auto& [name, o] : at)
      if (o == g) return name;
    return "";
  }
  void pad(engine::GamepadState g) {
    g.connected = true;
    game.engine().input().setGamepad(g);
    game.frames(1);
    game.engine().input().setGamepad({true});
    game.frames(1);
  }
};

}  // namespace

TEST(KeyNavigation, TheFirstPressShowsTheFocusOnTheDefaultAndTheNextMovesIt) {
  Screen s;
  EXPECT_EQ(s.shown(), "");
  s.game.press(Key::Right);
  EXPECT_EQ(s.focused(), "E");
  EXPECT_EQ(s.shown(), "E");
  s.game.press(Key::Right);
  EXPECT_EQ(s.shown(), "F");
}

TEST(KeyNavigation, EachArrowGoesToTheNearestControlThatWay) {
  struct Case {
    const char* from;
    Key key;
    const char* to;
  };
  const Case cases[] = {
      {"E", Key::Up, "B"},    {"E", Key::Left, "D"},  {"E", Key::Right, "F"}, {"E", Key::Down, "E"},  // nothing below
      {"A", Key::Right, "B"}, {"A", Key::Down, "D"},  {"A", Key::Left, "A"},  {"F", Key::Up, "C"},
      {"D", Key::Right, "E"}, {"C", Key::Left, "B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    Screen s;
    s.game.press(Key::Up);  // shows the focus
    s.focus.select(s.at[c.from]);
    s.game.press(c.key);
    EXPECT_EQ(s.focused(), c.to);
  }
}

TEST(KeyNavigation, TheDpadMovesAndAPressesOnlyOnItsWayDown) {
  Screen s;
  engine::GamepadState g;
  g.dpadLeft = true;
  s.pad(g);  // shows the focus on E
  EXPECT_EQ(s.shown(), "E");
  // Held for several frames, it moves once.
  s.game.engine().input().setGamepad({.connected = true, .dpadLeft = true});
  s.game.frames(5);
  s.game.engine().input().setGamepad({true});
  s.game.frames(1);
  EXPECT_EQ(s.focused(), "D");
  s.pad({.a = true});
  EXPECT_EQ(s.clicks["D"], 1);
  s.game.press(Key::Enter);
  EXPECT_EQ(s.clicks["D"], 2);
  EXPECT_EQ(s.clicks["E"], 0);
}

TEST(KeyNavigation, CoveredAndDrivingControlsAreNeverFocused) {
  Screen s;
  s.sticker->setActive(true);  // over C's centre: a tap there would not reach C
  s.game.press(Key::Up);
  s.focus.select(s.at["B"]);
  s.game.press(Key::Right);
  EXPECT_EQ(s.focused(), "F");  // past C, to the next control that way
  // Steer sits below and right of F: reachable by a tap, but it is the jeep's.
  s.focus.select(s.at["F"]);
  s.game.press(Key::Down);
  EXPECT_EQ(s.focused(), "F");
}

TEST(KeyNavigation, APanelTakesTheFocusToItsDefaultAndKeepsItOnItself) {
  Screen s;
  s.game.press(Key::Left);
  ASSERT_EQ(s.shown(), "E");
  s.panel->setActive(true);
  s.game.frames(1);
  EXPECT_EQ(s.shown(), "P1");
  for (Key k : {Key::Right, Key::Down, Key::Right, Key::Up, Key::Up, Key::Left, Key::Left, Key::Left}) {
    s.game.press(k);
    EXPECT_TRUE(s.focused() == "P1" || s.focused() == "P2") << s.focused();
  }
  s.game.press(Key::Enter);
  EXPECT_EQ(s.clicks["P1"], 1);
  EXPECT_EQ(s.clicks["E"] + s.clicks["D"] + s.clicks["B"], 0);
  s.panel->setActive(false);
  s.game.frames(1);
  EXPECT_EQ(s.shown(), "E");
}

TEST(KeyNavigation, ATouchHidesTheFocusAndTheNextKeyBringsItBack) {
  Screen s;
  s.game.press(Key::Left);
  ASSERT_EQ(s.shown(), "E");
  const glm::vec2 a = s.at["A"]->getComponent<RectTransform>()->screenRect().center();
  s.game.clickAt(a.x, a.y);
  EXPECT_EQ(s.clicks["A"], 1);
  EXPECT_EQ(s.shown(), "");
  // Back on the control last touched, without pressing it.
  s.game.press(Key::Enter);
  EXPECT_EQ(s.shown(), "A");
  EXPECT_EQ(s.clicks["A"], 1);
}

TEST(KeyNavigation, WithOnlyTheDrivingControlsTheArrowsAreLeftToTheJeep) {
  Screen s;
  for (const char* n : {"A", "B", "C", "D", "E", "F"}) s.at[n]->setActive(false);
  s.game.press(Key::Left);
  s.game.press(Key::Up);
  EXPECT_EQ(s.focus.selected(), nullptr);
  EXPECT_FALSE(s.focus.showing());
}

TEST(KeyNavigation, WalkingDownAListScrollsTheFocusIntoItsWindow) {
  Screen s;
  s.listPanel->setActive(true);
  s.game.frames(1);
  s.game.press(Key::Down);
  ASSERT_EQ(s.focused(), "Row0");
  for (int i = 1; i < 5; ++i) {
    s.game.press(Key::Down);
    ASSERT_EQ(s.focused(), "Row" + std::to_string(i));
    // In sight, so a tap (and the ring) reaches it.
    EXPECT_EQ(s.shown(), "Row" + std::to_string(i));
  }
  EXPECT_GT(s.scroller->value(), 0.9f);
  s.game.press(Key::Up);
  s.game.press(Key::Up);
  s.game.press(Key::Up);
  EXPECT_EQ(s.shown(), "Row1");
  EXPECT_LT(s.scroller->value(), 1.0f);
}

TEST(KeyNavigation, QuietFramesSearchOnlyWhenTheFocusWentOrAPanelCameUp) {
  Screen s;
  s.game.press(Key::Left);
  ASSERT_EQ(s.shown(), "E");
  std::size_t before = s.focus.searches();
  s.game.frames(20);
  EXPECT_EQ(s.focus.searches(), before) << "the focused control is still there";

  // A cover with nothing to press: one search finds that out, then nothing
  // is looked for while it stays or after it goes; the next key brings the
  // focus back.
  s.curtain->setActive(true);
  before = s.focus.searches();
  s.game.frames(20);
  EXPECT_EQ(s.shown(), "");
  EXPECT_LE(s.focus.searches(), before + 1);
  s.curtain->setActive(false);
  before = s.focus.searches();
  s.game.frames(5);
  EXPECT_EQ(s.focus.searches(), before);
  s.game.press(Key::Down);
  EXPECT_EQ(s.shown(), "E");

  // Nothing to press at all, then a panel with a main control comes up: it
  // takes the focus without a key.
  s.curtain->setActive(true);
  s.game.frames(2);
  s.at["E"]->setActive(false);
  s.curtain->setActive(false);
  before = s.focus.searches();
  s.game.frames(5);
  s.panel->setActive(true);
  s.game.frames(1);
  EXPECT_EQ(s.shown(), "P1");
  EXPECT_LE(s.focus.searches(), before + 2);
}

// The snapshot a search takes answers every tap as the router does: panels on
// layers of their own, a picture over a button, a list clipped by its window.
TEST(KeyNavigation, TheSearchsSnapshotHitsWhatATapHits) {
  Screen s;
  s.sticker->setActive(true);
  engine::Engine& e = s.game.engine();
  for (GameObject* layer : {static_cast<GameObject*>(nullptr), s.listPanel, s.panel}) {
    if (layer) layer->setActive(true);
    s.scroller->setValue(0.4f);
    s.game.frames(1);
    HitSnapshot snap(e);
    int hits = 0;
    for (int y = 0; y <= e.screenHeight(); y += 16)
      for (int x = 0; x <= e.screenWidth(); x += 16) {
        const glm::vec2 p(static_cast<float>(x), static_cast<float>(y));
        Graphic* want = PointerRouter::hit(e, p);
        ASSERT_EQ(snap.hit(p), want) << "at " << x << "," << y;
        hits += want != nullptr;
      }
    EXPECT_GT(hits, 0);
    for (const auto& [name, g] : s.at) EXPECT_EQ(snap.reaches(*g), PointerRouter::reaches(e, *g)) << name;
  }
}
