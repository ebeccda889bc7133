// The settings panel in the real scenes: opened from the pause panel and from
// the main menu, worked with the keys (and the Back key closes it, leaving
// what it was opened over as it was), taking the presses meant for what lies
// under it, its rows changing the settings at once (the camera moves while
// the game is paused, and C while driving is kept as the setting), and laid
// out on a landscape phone, a monitor and a portrait phone with every row in
// reach of the scrolling list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/SettingsTable.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SelectionFocus.h"
#include "tests/content/scenes/GameplaySceneFixture.h"
#include "tests/content/scenes/LayoutChecks.h"
#include "tests/content/scenes/MenuSceneFixture.h"
#include "tests/content/scenes/SettingsFixture.h"

namespace {

using engine::GameObject;
using engine::Key;
using gameplayscene::Level;
using settingsfixture::PlayerSettingsKit;

struct SettingsLevel {
  Level level;
  engine::ui::SelectionFocus focus;
  PlayerSettingsKit kit{level.game.engine(), &level.game.record()};

  explicit SettingsLevel(gameplayscene::Screen size = {}) : level(1, size) {
    focus.install(level.game.engine());
    level.at("Canvas/HelpPanel").setActive(false);
    level.game.frames(1);
  }
  ~SettingsLevel() {
    level.game.engine().removeModule(focus);
    level.game.engine().provide<engine::ui::SelectionFocus>(nullptr);
  }
  void openFromPause() {
    Level::gm().GameplayButtons("pause");
    level.game.frames(1);
    ASSERT_TRUE(level.game.click("Canvas/Pause/Settings"));
    level.game.frames(1);
    ASSERT_TRUE(level.at("Canvas/Settings").activeInHierarchy());
  }
  std::string focused() {
    GameObject* g = focus.shownFocus(level.game.engine());
    return g ? g->path() : "nothing";
  }
  // Presses the arrow until the focus is on the object, or under it (at most n presses).
  bool walkTo(Key arrow, const std::string& path, int n = 30) {
    const auto there = [&] { return focused().rfind(path, 0) == 0; };
    for (int i = 0; i < n && !there(); ++i) level.game.press(arrow);
    return there();
  }
};

const std::string kRows = "Canvas/Settings/Box/View/List/";

}  // namespace

TEST(SettingsPanel, FromThePauseTheKeysChangeSettingsAtOnceAndBackReturnsToThePause) {
  SettingsLevel s;
  s.openFromPause();
  s.level.game.press(Key::Down);  // the first key shows the focus, on the close button
  EXPECT_EQ(s.focused(), "Canvas/Settings/Box/Close");
  ASSERT_TRUE(s.walkTo(Key::Down, kRows + "Music/More")) << s.focused();
  s.level.game.press(Key::Enter);
  EXPECT_EQ(s.kit.settings.musicVolume, 90);
  EXPECT_FLOAT_EQ(s.level.audio.busGain(engine::audio::Bus::Music), 0.81f);
  s.level.game.frames(1);
  EXPECT_EQ(s.level.at(kRows + "Music/Value").getComponent<engine::ui::Text>()->text, "90");
  // Down the list, which scrolls to follow: the interface scale, far below the window at first.
  ASSERT_TRUE(s.walkTo(Key::Down, kRows + "InterfaceScale/")) << s.focused();
  ASSERT_TRUE(s.walkTo(Key::Right, kRows + "InterfaceScale/More", 2)) << s.focused();
  const auto* rt = s.level.at(kRows + "InterfaceScale/More").getComponent<engine::ui::RectTransform>();
  const auto* window = s.level.at("Canvas/Settings/Box/View").getComponent<engine::ui::RectTransform>();
  EXPECT_GE(rt->screenRect().y, window->screenRect().y - 0.5f);
  EXPECT_LE(rt->screenRect().y + rt->screenRect().h, window->screenRect().y + window->screenRect().h + 0.5f);
  s.level.game.press(Key::Enter);
  EXPECT_EQ(s.kit.settings.uiScale, 125);
  EXPECT_FLOAT_EQ(s.kit.interfaceScale.factor, 1.25f);
  // Each change is in the save as it is made.
  const auto rows = engine::SettingsTable(s.level.game.record()).rows();
  EXPECT_NE(std::find(rows.begin(), rows.end(), std::pair<std::string, int64_t>{"music_volume", 90}), rows.end());
  EXPECT_NE(std::find(rows.begin(), rows.end(), std::pair<std::string, int64_t>{"ui_scale", 125}), rows.end());

  s.level.game.press(Key::Escape);
  s.level.game.frames(1);
  EXPECT_FALSE(s.level.at("Canvas/Settings").activeInHierarchy());
  EXPECT_TRUE(s.level.at("Canvas/Pause").activeInHierarchy()) << "Back closed the settings, not the pause";
  EXPECT_FLOAT_EQ(s.level.game.engine().clock().timeScale(), 0.0f);
  EXPECT_EQ(s.focused(), "Canvas/Pause/resume");
}

TEST(SettingsPanel, TakesThePressesMeantForWhatLiesUnderIt) {
  SettingsLevel s;
  s.openFromPause();
  // Where RESUME is, under the panel: the press lands on the panel.
  const engine::ui::Rect under = s.level.at("Canvas/Pause/resume").getComponent<engine::ui::RectTransform>()->screenRect();
  s.level.game.clickAt(under.center().x, under.center().y);
  s.level.game.frames(1);
  EXPECT_FLOAT_EQ(s.level.game.engine().clock().timeScale(), 0.0f);
  EXPECT_TRUE(s.level.at("Canvas/Settings").activeInHierarchy());
  ASSERT_TRUE(s.level.game.click("Canvas/Settings/Box/Close"));
  EXPECT_FALSE(s.level.at("Canvas/Settings").activeInHierarchy());
  EXPECT_TRUE(s.level.at("Canvas/Pause").activeInHierarchy());
}

TEST(SettingsPanel, RowsChangeTheirSettingEachWay) {
  SettingsLevel s;
  s.openFromPause();
  const game::PlayerSettings& p = s.kit.settings;
  const struct {
    const char* press;
    std::function<int()> now;
    int want;
    const char* shows;  // the row's value text afterwards (empty: a switch)
  } cases[] = {
      {"Effects/Less", [&] { return p.effectsVolume; }, 90, "90"},
      {"Quality/Less", [&] { return static_cast<int>(p.quality); }, 3, "HIGH"},  // round from AUTO
      {"Quality/More", [&] { return static_cast<int>(p.quality); }, 0, "AUTO"},
      {"RenderScale/More", [&] { return p.renderScale; }, 100, "100%"},  // already at the top
      {"RenderScale/Less", [&] { return p.renderScale; }, 90, "90%"},
      {"Decoration/Less", [&] { return p.decorationDensity; }, 90, "90%"},
      {"DrawDistance/Less", [&] { return p.drawDistance; }, 90, "90%"},
      {"Tilt/More", [&] { return p.tiltSensitivity; }, 110, "110%"},
      {"Camera/More", [&] { return static_cast<int>(p.camera); }, 1, "FAR"},
      {"OneThumb/Switch", [&] { return p.oneThumb ? 1 : 0; }, 1, ""},
      {"LeftHanded/Switch", [&] { return p.leftHanded ? 1 : 0; }, 1, ""},
      {"ColourBlind/Switch", [&] { return p.colourBlind ? 1 : 0; }, 1, ""},
      {"Ghost/Switch", [&] { return p.showGhost ? 1 : 0; }, 0, ""},
      {"Steering/More", [] { return static_cast<int>(game::settings::SettingsController::steeringMode()); }, 1, "TILT"},
      {"Steering/Less", [] { return static_cast<int>(game::settings::SettingsController::steeringMode()); }, 0,
       "ARROWS"},
  };
  auto& view = *s.level.at("Canvas/Settings/Box/View").getComponent<engine::ui::ScrollView>();
  for (const auto& c : cases) {
    const std::string path = kRows + c.press;
    view.scrollIntoView(*s.level.at(path).getComponent<engine::ui::RectTransform>());
    s.level.game.frames(1);
    ASSERT_TRUE(s.level.game.click(path)) << path;
    s.level.game.frames(1);
    EXPECT_EQ(c.now(), c.want) << c.press;
    const std::string row = path.substr(0, path.rfind('/'));
    if (*c.shows) {
      EXPECT_EQ(s.level.at(row + "/Value").getComponent<engine::ui::Text>()->text, c.shows) << c.press;
    } else {
      EXPECT_EQ(s.level.at(row + "/Switch/Label").getComponent<engine::ui::Text>()->text, c.want ? "ON" : "OFF")
          << c.press;
    }
  }
  EXPECT_TRUE(game::ZuGameManager::isaccelator == false && game::ZuGameManager::issteering == false);
}

TEST(SettingsPanel, TheCameraRowMovesThePausedCameraAndCWhileDrivingIsKept) {
  SettingsLevel s;
  using View = engine::vehicle::FollowCamera::View;
  s.openFromPause();
  auto& view = *s.level.at("Canvas/Settings/Box/View").getComponent<engine::ui::ScrollView>();
  view.scrollIntoView(*s.level.at(kRows + "Camera/More").getComponent<engine::ui::RectTransform>());
  s.level.game.frames(1);
  ASSERT_TRUE(s.level.game.click(kRows + "Camera/More"));
  ASSERT_TRUE(s.level.game.click(kRows + "Camera/More"));
  s.level.game.frames(1);
  EXPECT_EQ(s.level.camera().view(), View::Bumper);
  s.level.game.press(Key::Escape);
  s.level.game.frames(1);
  Level::gm().GameplayButtons("resume");
  s.level.game.frames(2);
  s.level.game.press(Key::C);  // round to the follow view
  s.level.game.frames(2);
  EXPECT_EQ(s.level.camera().view(), View::Chase);
  EXPECT_EQ(s.kit.settings.camera, game::CameraMode::Follow);
  const auto rows = engine::SettingsTable(s.level.game.record()).rows();
  EXPECT_NE(std::find(rows.begin(), rows.end(), std::pair<std::string, int64_t>{"camera", 0}), rows.end());

  // A level starts in the view the settings keep.
  s.kit.set("camera", 1);
  s.level.game.engine().scenes().loadScene(game::sceneForLevel(1));
  s.level.game.frames(3);
  EXPECT_EQ(s.level.camera().view(), View::Far);
}

TEST(SettingsPanel, FromTheMenuItStandsInForTheMainMenuUntilBack) {
  menuscene::MenuScene menu;
  PlayerSettingsKit kit(menu.game.engine(), &menu.game.record());
  ASSERT_TRUE(menu.click("Canvas/Mainmenu_panel/settings"));
  EXPECT_TRUE(menu.shown("Canvas/Settings"));
  EXPECT_FALSE(menu.shown("Canvas/Mainmenu_panel"));
  EXPECT_FALSE(menu.shown("Canvas/Mainmenu_panel2"));
  ASSERT_TRUE(menu.click("Canvas/Settings/Box/View/List/Music/Less"));
  EXPECT_EQ(kit.settings.musicVolume, 70);
  menu.game.press(Key::Escape);
  menu.frames(1);
  EXPECT_FALSE(menu.shown("Canvas/Settings"));
  EXPECT_TRUE(menu.shown("Canvas/Mainmenu_panel"));
  EXPECT_TRUE(menu.shown("Canvas/Mainmenu_panel2"));
  EXPECT_FALSE(menu.shown("Canvas/quit_panel")) << "the Back that closed the settings asked to quit as well";
}

TEST(SettingsPanel, EveryRowFitsAndComesIntoTheWindowOnEachScreen) {
  for (auto [w, h] : {std::pair{854, 480}, std::pair{1280, 720}, std::pair{480, 854}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    SettingsLevel s({w, h});
    s.openFromPause();
    GameObject& panel = s.level.at("Canvas/Settings");
    const engine::ui::Rect box = layoutchecks::screenRect(s.level.at("Canvas/Settings/Box"));
    const engine::ui::Rect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
    const auto inside = [](const engine::ui::Rect& in, const engine::ui::Rect& out) {
      return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.x + in.w <= out.x + out.w + 0.5f &&
             in.y + in.h <= out.y + out.h + 0.5f;
    };
    EXPECT_TRUE(inside(box, screen)) << layoutchecks::describe(box);
    auto& view = *s.level.at("Canvas/Settings/Box/View").getComponent<engine::ui::ScrollView>();
    const engine::ui::Rect window = layoutchecks::screenRect(s.level.at("Canvas/Settings/Box/View"));
    std::set<std::string> seen;
    std::size_t all = 0;
    // Steps small enough that each row passes through the window whole on its way.
    for (int step = 0; step <= 20; ++step) {
      const float at = static_cast<float>(step) / 20.0f;
      view.setValue(at);
      s.level.game.frames(1);
      // What shows through the window, and the close button above it.
      layoutchecks::Shown shown = layoutchecks::shownUnder({&panel});
      all = shown.controls.size();
      std::erase_if(shown.controls, [&](GameObject* c) {
        return layoutchecks::within(*c, view.gameObject()) && !inside(layoutchecks::screenRect(*c), window);
      });
      std::erase_if(shown.texts, [&](const engine::ui::Text* t) {
        return layoutchecks::within(t->gameObject(), view.gameObject()) &&
               !inside(layoutchecks::screenRect(t->gameObject()), window);
      });
      for (GameObject* c : shown.controls) {
        seen.insert(c->path());
        EXPECT_TRUE(inside(layoutchecks::screenRect(*c), box)) << c->path() << " pokes out of the box";
      }
      std::string report;
      for (const std::string& f : layoutchecks::layoutFaults(shown, w, h)) report += "\n  " + f;
      EXPECT_TRUE(report.empty()) << "scrolled to " << at << ":" << report;
    }
    EXPECT_EQ(seen.size(), all) << "some control never comes wholly into the window";
  }
}

TEST(SettingsPanel, TheListFollowsItsWindowWhenTheInterfaceSizeChanges) {
  SettingsLevel s({854, 480});
  s.openFromPause();
  auto& view = *s.level.at("Canvas/Settings/Box/View").getComponent<engine::ui::ScrollView>();
  view.setValue(1.0f);
  s.level.game.frames(1);
  for (const int size : {75, 150, 100}) {
    SCOPED_TRACE(size);
    s.kit.set("ui_scale", size);
    s.level.game.frames(2);
    // Scrolled to its end, the list's last row stays at the window's bottom.
    const engine::ui::Rect window = layoutchecks::screenRect(view.gameObject());
    const engine::ui::Rect list = layoutchecks::screenRect(s.level.at("Canvas/Settings/Box/View/List"));
    EXPECT_NEAR(list.y + list.h, window.y + window.h, 1.0f);
  }
}
