// Keys and a gamepad on the menu: the level list puts the focus on the next
// level to play, in view, and while the loading screen covers the menu the
// focus costs nothing a frame.
#include <gtest/gtest.h>

#include <string>

#include "tests/content/scenes/MenuSceneFixture.h"

namespace {

using engine::GameObject;
using engine::Key;
using menuscene::MenuScene;
namespace path = menuscene::path;

std::string name(const GameObject* g) { return g ? g->path() : "nothing"; }

// The menu with "levels" at the given value, the focus brought up by a key,
// then the level list opened (from the garage, as its play button does).
struct ListByKeys {
  MenuScene g;
  explicit ListByKeys(int levels) : g([levels](engine::IntStore& r) { r.setInt("levels", levels); }) {
    g.game.press(Key::Down);
    g.m().MM_Buttons("play");
    g.frames(1);
    g.m().MM_Buttons("selectionplay");
    g.frames(10);  // the list's scroll position is set a moment after it shows
  }
  GameObject* shown() { return g.focus.shownFocus(g.game.engine()); }
};

}  // namespace

TEST(MenuFocus, TheLevelListFocusesTheNextLevelToPlayInView) {
  struct Case {
    int levels;
    const char* entry;
  };
  for (const Case c : {Case{0, "1"}, Case{7, "8"}, Case{24, "25"}, Case{49, "50"}}) {
    SCOPED_TRACE(c.levels);
    ListByKeys l(c.levels);
    ASSERT_TRUE(l.g.shown(path::kLevels));
    // Shown (a tap at its centre reaches it) means it lies in the list's window.
    EXPECT_EQ(name(l.shown()), name(l.g.find(std::string(path::kList) + "/" + c.entry)));
  }
}

TEST(MenuFocus, TheLoadingScreenStopsTheSearchAndPressingAGameStartsIt) {
  ListByKeys l(24);
  ASSERT_EQ(name(l.shown()), name(l.g.find(std::string(path::kList) + "/25")));
  l.g.game.press(Key::Enter);
  ASSERT_TRUE(l.g.shown(path::kLoading));
  EXPECT_EQ(game::My_MenuScript::lvlnumber, 25);
  const std::size_t before = l.g.focus.searches();
  l.g.frames(30);
  EXPECT_EQ(l.shown(), nullptr);
  EXPECT_LE(l.g.focus.searches(), before + 1) << "a frame without a key searched the covered menu";
}
