// Keys and a gamepad on the gameplay scene's panels: each panel that comes up
// puts the focus on its main button, and however the arrows walk, the focus
// stays on the panel on top, never on the HUD under it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/SelectionFocus.h"
#include "tests/content/scenes/GameplaySceneFixture.h"

namespace {

using engine::GameObject;
using engine::Key;
using gameplayscene::Level;

struct FocusedLevel {
  Level level;
  engine::ui::SelectionFocus focus;
  FocusedLevel() { focus.install(level.game.engine()); }
  ~FocusedLevel() {
    level.game.engine().removeModule(focus);
    level.game.engine().provide<engine::ui::SelectionFocus>(nullptr);
  }
  GameObject* shown() { return focus.shownFocus(level.game.engine()); }
};

bool under(const GameObject* g, const GameObject& root) {
  for (; g; g = g->parent())
    if (g == &root) return true;
  return false;
}

}  // namespace

TEST(PanelFocus, EachPanelFocusesItsMainButtonAndKeepsTheFocus) {
  struct Case {
    std::vector<std::string> panel;  // shown together
    std::string main;
  };
  const Case cases[] = {
      {{"Canvas/LevelComplete", "Canvas/LevelCompleteButtons"}, "Canvas/LevelCompleteButtons/next"},
      {{"Canvas/Pause"}, "Canvas/Pause/resume"},
      {{"Canvas/RateUs"}, "Canvas/RateUs/Box/rateus"},
      {{"Canvas/Revival"}, "Canvas/Revival/Box/UseLife"},
      {{"Canvas/LevelFailed"}, "Canvas/LevelFailed/restart"},
      {{"Canvas/HelpPanel"}, "Canvas/HelpPanel/Box/Start"},
  };
  FocusedLevel f;
  Level& level = f.level;
  level.at("Canvas/HelpPanel").setActive(false);
  level.game.frames(1);
  level.game.press(Key::Up);  // the HUD alone: the arrows are the jeep's
  EXPECT_EQ(f.shown(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.main);
    for (const std::string& p : c.panel) level.at(p).setActive(true);
    level.game.frames(1);
    // The focus shows from the first press on; once shown, a panel coming up takes it at once.
    if (!f.focus.showing()) level.game.press(Key::Right);
    EXPECT_EQ(f.shown(), &level.at(c.main)) << (f.shown() ? f.shown()->path() : "nothing");
    for (Key k : {Key::Left, Key::Left, Key::Down, Key::Down, Key::Right, Key::Right, Key::Right, Key::Up, Key::Up,
                  Key::Up, Key::Left}) {
      level.game.press(k);
      GameObject* g = f.shown();
      ASSERT_NE(g, nullptr);
      bool onPanel = false;
      for (const std::string& p : c.panel) onPanel = onPanel || under(g, level.at(p));
      EXPECT_TRUE(onPanel) << g->path() << " is not on the panel";
    }
    for (const std::string& p : c.panel) level.at(p).setActive(false);
    level.game.frames(1);
  }
}

// With no spare life SPARE LIFE is greyed out; the way back is the video, not
// the close button that comes first in reading order.
TEST(PanelFocus, TheRevivalWithoutASpareLifeFocusesTheVideo) {
  FocusedLevel f;
  Level& level = f.level;
  level.at("Canvas/HelpPanel").setActive(false);
  level.game.frames(1);
  level.at("Canvas/Revival/Box/UseLife").getComponent<engine::ui::Button>()->interactable = false;
  GameObject& revival = level.at("Canvas/Revival");
  GameObject& video = level.at("Canvas/Revival/Box/WatchVideo");
  level.at("Canvas/Revival/Box/CloseFail").setActive(true);  // GIVE UP, as a fall shows it
  revival.setActive(true);
  level.game.frames(1);
  level.game.press(Key::Right);  // brings the focus up
  EXPECT_EQ(f.shown(), &video) << (f.shown() ? f.shown()->path() : "nothing");
  // Once shown, the panel coming up again takes it there by itself.
  revival.setActive(false);
  level.game.frames(1);
  revival.setActive(true);
  level.game.frames(1);
  EXPECT_EQ(f.shown(), &video) << (f.shown() ? f.shown()->path() : "nothing");
}
