// The settings panel's KEYS rows in the real pause panel: each action's row
// names the keys bound to it; Enter on a slot's button waits for a key (the
// button says PRESS A KEY), the key pressed is bound, swapped with the action
// that had it and kept in the save, and moves no focus; Escape gives the wait
// up without closing the panel, and closing the panel gives it up too. The
// rows fit, waiting or not, on a landscape phone, a monitor and a portrait one.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/KeyRebinder.h"
#include "engine/store/SettingsTable.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SelectionFocus.h"
#include "tests/content/scenes/GameplaySceneFixture.h"
#include "tests/content/scenes/LayoutChecks.h"
#include "tests/content/scenes/SettingsFixture.h"

namespace {

using engine::Action;
using engine::GameObject;
using engine::Key;
using gameplayscene::Level;

const std::string kRows = "Canvas/Settings/Box/View/List/";

struct KeysPanel {
  Level level;
  engine::ui::SelectionFocus focus;
  engine::KeyRebinder rebinder;
  settingsfixture::PlayerSettingsKit kit{level.game.engine(), &level.game.record()};

  explicit KeysPanel(gameplayscene::Screen size = {}) : level(1, size) {
    focus.install(level.game.engine());
    rebinder.install(level.game.engine());  // after the focus: it runs ahead of it
    level.game.engine().provide<engine::KeyBindings>(&kit.settings.keys);
    level.at("Canvas/HelpPanel").setActive(false);
    level.game.frames(1);
    Level::gm().GameplayButtons("pause");
    level.game.frames(1);
    EXPECT_TRUE(level.game.click("Canvas/Pause/Settings"));
    level.game.frames(1);
  }
  ~KeysPanel() {
    engine::Engine& e = level.game.engine();
    rebinder.uninstall(e);
    e.removeModule(focus);
    e.provide<engine::ui::SelectionFocus>(nullptr);
    e.provide<engine::KeyBindings>(nullptr);
  }
  std::string focused() {
    GameObject* g = focus.shownFocus(level.game.engine());
    return g ? g->path() : "nothing";
  }
  // Down to the row, then across to the slot, as a player with the keys would.
  bool walkTo(const std::string& row, int slot) {
    const std::string path = kRows + row + "/Slot" + std::to_string(slot);
    level.game.press(Key::Down);  // shows the focus
    for (int i = 0; i < 40 && focused().rfind(kRows + row + "/", 0) != 0; ++i) level.game.press(Key::Down);
    for (int i = 0; i < 2 && focused() != path; ++i) level.game.press(Key::Right);
    return focused() == path;
  }
  std::string says(const std::string& row, int slot) {
    return level.at(kRows + row + "/Slot" + std::to_string(slot) + "/Label").getComponent<engine::ui::Text>()->text;
  }
  int64_t saved(const std::string& key) {
    for (const auto& [k, v] : engine::SettingsTable(level.game.record()).rows())
      if (k == key) return v;
    return -1;
  }
  bool settingsOpen() { return level.at("Canvas/Settings").activeInHierarchy(); }
};

TEST(SettingsKeys, EachRowNamesTheKeysBoundToItsAction) {
  KeysPanel p;
  const struct {
    const char* row;
    const char* first;
    const char* second;
  } rows[] = {{"KeyAccelerate", "UP", "W"},  {"KeyBrake", "DOWN", "S"},     {"KeyLeft", "LEFT", "A"},
              {"KeyRight", "RIGHT", "D"},    {"KeyHandbrake", "SPACE", "NONE"}, {"KeyCamera", "C", "NONE"},
              {"KeyPause", "ESCAPE", "NONE"}};
  for (const auto& r : rows) {
    EXPECT_EQ(p.says(r.row, 0), r.first) << r.row;
    EXPECT_EQ(p.says(r.row, 1), r.second) << r.row;
    EXPECT_EQ(p.level.at(kRows + r.row + "/Label").getComponent<engine::ui::Text>()->text.empty(), false);
  }
  // Bound elsewhere (an imported save, another panel), the row follows.
  engine::KeyBindings k = p.kit.settings.keys;
  k.bind(Action::Camera, 1, Key::V);
  p.kit.controller.setKeys(k);
  p.level.game.frames(1);
  EXPECT_EQ(p.says("KeyCamera", 1), "V");
}

TEST(SettingsKeys, WithTheKeysARebindingIsTakenSwappedAndSaved) {
  KeysPanel p;
  ASSERT_TRUE(p.walkTo("KeyAccelerate", 0)) << p.focused();
  p.level.game.press(Key::Enter);
  EXPECT_EQ(p.says("KeyAccelerate", 0), "PRESS A KEY");
  EXPECT_TRUE(p.rebinder.listening());
  // Down is the brake's: the accelerator takes it, the brake takes Up.
  p.level.game.press(Key::Down);
  EXPECT_FALSE(p.rebinder.listening());
  EXPECT_EQ(p.says("KeyAccelerate", 0), "DOWN");
  EXPECT_EQ(p.says("KeyBrake", 0), "UP");
  EXPECT_EQ(p.kit.settings.keys.of(Action::Accelerate)[0], Key::Down);
  EXPECT_EQ(p.kit.settings.keys.of(Action::Brake)[0], Key::Up);
  EXPECT_EQ(p.saved("key.accelerate.0"), static_cast<int64_t>(Key::Down));
  EXPECT_EQ(p.saved("key.brake.0"), static_cast<int64_t>(Key::Up));
  // The key that was bound moved no focus.
  EXPECT_EQ(p.focused(), kRows + "KeyAccelerate/Slot0");
  EXPECT_TRUE(p.settingsOpen());
}

TEST(SettingsKeys, EscapeGivesTheWaitUpAndOnlyTheNextOneClosesThePanel) {
  KeysPanel p;
  ASSERT_TRUE(p.walkTo("KeyHandbrake", 1)) << p.focused();
  p.level.game.press(Key::Enter);
  EXPECT_EQ(p.says("KeyHandbrake", 1), "PRESS A KEY");
  p.level.game.press(Key::Escape);
  p.level.game.frames(1);
  EXPECT_FALSE(p.rebinder.listening());
  EXPECT_EQ(p.says("KeyHandbrake", 1), "NONE");
  EXPECT_EQ(p.kit.settings.keys, engine::KeyBindings{});
  EXPECT_EQ(p.saved("key.handbrake.1"), -1) << "nothing changed, nothing written";
  EXPECT_TRUE(p.settingsOpen());
  p.level.game.press(Key::Escape);
  p.level.game.frames(1);
  EXPECT_FALSE(p.settingsOpen());
}

TEST(SettingsKeys, ClosingThePanelGivesTheWaitUp) {
  KeysPanel p;
  auto& view = *p.level.at("Canvas/Settings/Box/View").getComponent<engine::ui::ScrollView>();
  view.scrollIntoView(*p.level.at(kRows + "KeyPause/Slot1").getComponent<engine::ui::RectTransform>());
  p.level.game.frames(1);
  ASSERT_TRUE(p.level.game.click(kRows + "KeyPause/Slot1"));
  p.level.game.frames(1);
  ASSERT_TRUE(p.rebinder.listening());
  EXPECT_EQ(p.says("KeyPause", 1), "PRESS A KEY");
  // Closed from elsewhere (a script, auto-pause's panel swap): the wait ends with it.
  p.level.at("Canvas/Settings").setActive(false);
  EXPECT_FALSE(p.rebinder.listening());
  p.level.game.press(Key::P);
  EXPECT_EQ(p.kit.settings.keys, engine::KeyBindings{});
}

TEST(SettingsKeys, TheRowsFitWaitingOrNotOnEachScreen) {
  for (auto [w, h] : {std::pair{854, 480}, std::pair{1280, 720}, std::pair{480, 854}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    KeysPanel p({w, h});
    auto& view = *p.level.at("Canvas/Settings/Box/View").getComponent<engine::ui::ScrollView>();
    for (const char* row : {"KeyAccelerate", "KeyHandbrake", "KeyPause"}) {
      const std::string slot = kRows + row + "/Slot0";
      view.scrollIntoView(*p.level.at(slot).getComponent<engine::ui::RectTransform>());
      p.level.game.frames(1);
      ASSERT_TRUE(p.level.game.click(slot));
      p.level.game.frames(1);
      ASSERT_EQ(p.says(row, 0), "PRESS A KEY");
      GameObject& rowObject = p.level.at(kRows + row);
      const layoutchecks::Shown shown = layoutchecks::shownUnder({&rowObject});
      std::string report;
      for (const std::string& f : layoutchecks::layoutFaults(shown, w, h)) report += "\n  " + f;
      EXPECT_TRUE(report.empty()) << row << ":" << report;
      p.rebinder.cancel();
    }
  }
}

}  // namespace
