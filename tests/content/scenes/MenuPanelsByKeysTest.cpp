// Every panel of the menu worked by the keys alone: the focus comes up on a
// control of the panel on top, the arrows reach every control of it from
// there, and the back key reaches nothing under a panel that covers.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/content/scenes/MenuSceneFixture.h"

namespace {

using engine::GameObject;
using engine::Key;
using engine::ui::SelectionFocus;
using menuscene::MenuScene;
namespace path = menuscene::path;

std::string name(const GameObject* g) { return g ? g->path() : "nothing"; }

bool under(const GameObject* g, const std::string& panel) {
  return g && (g->path() + "/").rfind(panel + "/", 0) == 0;
}

// Every control the arrows reach from the focus, walking each way from each.
std::set<GameObject*> walked(const std::vector<GameObject*>& all, GameObject* from) {
  std::set<GameObject*> seen{from};
  std::vector<GameObject*> todo{from};
  const glm::vec2 ways[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
  while (!todo.empty()) {
    GameObject* g = todo.back();
    todo.pop_back();
    for (glm::vec2 w : ways)
      if (GameObject* next = SelectionFocus::nearest(all, *g, w); next && seen.insert(next).second)
        todo.push_back(next);
  }
  return seen;
}

}  // namespace

TEST(MenuPanelsByKeys, EachPanelTakesTheFocusAndTheArrowsReachEveryControlOnIt) {
  struct Case {
    const char* what;
    std::vector<const char*> panels;  // where its controls are
    void (*open)(MenuScene&);
  };
  const Case cases[] = {
      {"main menu", {path::kMain, path::kBar}, [](MenuScene&) {}},
      {"garage, an owned jeep", {path::kGarage, path::kBar}, [](MenuScene& g) { g.m().MM_Buttons("play"); }},
      {"garage, a jeep for sale", {path::kGarage, path::kBar},
       [](MenuScene& g) {
         g.m().MM_Buttons("play");
         g.frames(1);
         g.click(std::string(path::kGarage) + "/_NextCarButton");
       }},
      {"level list", {path::kLevels, path::kBar},
       [](MenuScene& g) {
         g.m().MM_Buttons("play");
         g.frames(1);
         g.m().MM_Buttons("selectionplay");
       }},
      {"quit question", {path::kQuit}, [](MenuScene& g) { g.game.press(Key::Escape); }},
      {"free gifts", {path::kGifts}, [](MenuScene& g) { g.click(std::string(path::kBar) + "/OpenCloseGifts"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuScene g([](engine::IntStore& r) { r.setInt("levels", 12); });
    g.game.press(Key::Down);  // the keys take over
    c.open(g);
    g.frames(60);  // panels that slide in have arrived
    engine::Engine& e = g.game.engine();
    const std::vector<GameObject*> all = SelectionFocus::candidates(e);
    ASSERT_FALSE(all.empty());
    const auto onPanel = [&](const GameObject* o) {
      for (const char* p : c.panels)
        if (under(o, p)) return true;
      return false;
    };
    for (GameObject* o : all) EXPECT_TRUE(onPanel(o)) << name(o) << " takes the focus off the panel";
    g.game.press(Key::Up);
    GameObject* shown = g.focus.shownFocus(e);
    ASSERT_TRUE(shown) << "no focus shown";
    EXPECT_TRUE(onPanel(shown)) << name(shown);
    const std::set<GameObject*> reached = walked(all, shown);
    for (GameObject* o : all) EXPECT_TRUE(reached.count(o)) << name(o) << " cannot be reached by the arrows";
  }
}

// The free gifts cover the panel they were opened over: the back key reaches
// nothing under them (no quit question opens behind the card), and their
// CLOSE, pressed by the keys, takes them away.
TEST(MenuPanelsByKeys, TheBackKeyReachesNothingUnderTheFreeGiftsAndTheirCloseButtonTakesThemAway) {
  for (const bool fromGarage : {false, true}) {
    SCOPED_TRACE(fromGarage ? "over the garage" : "over the main menu");
    MenuScene g;
    if (fromGarage) g.m().MM_Buttons("play");
    g.click(std::string(path::kBar) + "/OpenCloseGifts");
    g.frames(60);
    engine::Engine& e = g.game.engine();
    g.game.press(Key::Escape);
    g.frames(60);
    EXPECT_FALSE(g.shown(path::kQuit)) << "the back key went through the gifts to the menu under them";
    EXPECT_TRUE(g.shown(fromGarage ? path::kGarage : path::kMain));
    std::vector<GameObject*> on = SelectionFocus::candidates(e);
    ASSERT_FALSE(on.empty());
    for (GameObject* o : on) EXPECT_TRUE(under(o, path::kGifts)) << name(o) << " is reached under the gifts";
    // Walk to CLOSE by the arrows and press it.
    g.game.press(Key::Down);
    for (int i = 0; i < 6 && name(g.focus.shownFocus(e)).find("GiftsAnimation1/OpenCloseGifts") == std::string::npos; ++i)
      g.game.press(Key::Down);
    ASSERT_NE(name(g.focus.shownFocus(e)).find("GiftsAnimation1/OpenCloseGifts"), std::string::npos);
    g.game.press(Key::Enter);
    g.frames(60);
    on = SelectionFocus::candidates(e);
    ASSERT_FALSE(on.empty());
    for (GameObject* o : on) EXPECT_FALSE(under(o, path::kGifts)) << name(o) << " still takes the focus";
    EXPECT_FALSE(g.shown(path::kQuit));
  }
}
