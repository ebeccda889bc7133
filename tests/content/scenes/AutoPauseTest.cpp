// The real gameplay scene when the player's attention is taken away: the
// window's focus lost, the app sent to the background, the driving gamepad
// unplugged. While the level is driven the pause panel opens as the pause
// button opens it and the level timer stands still until RESUME; behind every
// other panel, and from the finish on, nothing changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/AppEvents.h"
#include "game/level/ConterTime.h"
#include "game/level/triggercomplete.h"
#include "tests/content/scenes/GameplaySceneFixture.h"

namespace {

using engine::AppEvent;
using engine::GameObject;
using gameplayscene::Level;

// What the player sees of the level: the top panels shown, and the clock.
struct Seen {
  std::vector<std::string> shown;
  float timeScale;
  bool operator==(const Seen&) const = default;
};

const char* const kPanels[] = {"Canvas/HUD",         "Canvas/Pause",   "Canvas/HelpPanel",
                               "Canvas/Revival",     "Canvas/LevelFailed", "Canvas/LevelComplete",
                               "Canvas/LevelCompleteButtons", "Canvas/RateUs", "Canvas/Loading"};

Seen seen(Level& level) {
  Seen s{{}, level.game.engine().clock().timeScale()};
  for (const char* p : kPanels)
    if (level.at(p).activeInHierarchy()) s.shown.emplace_back(p);
  return s;
}

std::string describe(const Seen& s) {
  std::string out = "time scale " + std::to_string(s.timeScale) + ":";
  for (const std::string& p : s.shown) out += " " + p;
  return out;
}

void PrintTo(const Seen& s, std::ostream* os) { *os << describe(s); }

void press(Level& level, const std::string& path) {
  ASSERT_TRUE(level.game.click(path)) << path;
}

// The jeep runs into level 1's finish trigger, as the physics reports it.
void finish(Level& level) {
  GameObject* jeep = level.game.engine().findWithTag("Player");
  ASSERT_NE(jeep, nullptr);
  const auto finishes = level.at("Levels/Track1").getComponentsInChildren<game::triggercomplete>();
  ASSERT_FALSE(finishes.empty());
  finishes.front()->OnTriggerEnter(*jeep);
  level.game.frames(1);
}

// What the platform posts, after what makes it count: a pad is unplugged
// from under the player's hands only when it was what they drove with.
void happen(Level& level, AppEvent cause) {
  engine::Engine& e = level.game.engine();
  if (cause == AppEvent::GamepadRemoved) e.input().setLastKind(engine::InputKind::Gamepad);
  e.appEvents().post(cause);
}

struct Situation {
  const char* name;
  std::function<void(Level&)> reach;
  const char* onTop;  // the panel the player looks at there
  bool pauses;
};

const std::vector<Situation> kSituations = {
    {"driving", [](Level&) {}, "Canvas/HUD", true},
    {"on the pause panel", [](Level& l) { press(l, "Canvas/HUD/Pause"); }, "Canvas/Pause", false},
    {"behind the help", [](Level& l) { press(l, "Canvas/HUD/Help"); }, "Canvas/HelpPanel", false},
    {"behind the revival", [](Level& l) { l.fall(); }, "Canvas/Revival", false},
    {"behind the level failed panel",
     [](Level& l) {
       l.fall();
       press(l, "Canvas/Revival/Box/CloseFail");
     },
     "Canvas/LevelFailed", false},
    {"in the finish sequence", [](Level& l) { finish(l); }, "Canvas/HUD", false},
    {"during the celebration",
     [](Level& l) {
       finish(l);
       l.game.seconds(3.0);
     },
     "Canvas/Celebration", false},
    {"behind the level complete panel",
     [](Level& l) {
       finish(l);
       l.game.seconds(8.0);
     },
     "Canvas/LevelCompleteButtons", false},
    {"behind the loading panel",
     [](Level& l) {
       finish(l);
       l.game.seconds(8.0);
       press(l, "Canvas/LevelCompleteButtons/next");
     },
     "Canvas/Loading", false},
};

const AppEvent kCauses[] = {AppEvent::FocusLost, AppEvent::EnteredBackground, AppEvent::GamepadRemoved};

}  // namespace

TEST(AutoPause, PausesWhereThePauseButtonCouldBePressedAndNowhereElse) {
  for (const Situation& situation : kSituations)
    for (AppEvent cause : kCauses) {
      SCOPED_TRACE(std::string(engine::appEventName(cause)) + " " + situation.name);
      Level level;
      level.game.seconds(1.0);
      situation.reach(level);
      ASSERT_TRUE(level.at(situation.onTop).activeInHierarchy()) << situation.onTop;
      const Seen before = seen(level);
      happen(level, cause);
      level.game.frames(1);
      const Seen after = seen(level);
      if (situation.pauses) {
        EXPECT_EQ(after, (Seen{{"Canvas/Pause"}, 0.0f})) << describe(after);
      } else {
        EXPECT_EQ(after, before) << "before: " << describe(before) << "; after: " << describe(after);
      }
    }
}

TEST(AutoPause, TheTimerCountsNoneOfTheTimeAwayAndComingBackWaitsForResume) {
  for (AppEvent cause : kCauses) {
    SCOPED_TRACE(engine::appEventName(cause));
    Level level;
    level.game.seconds(3.0);
    const float before = game::ConterTime::TimeCount;
    happen(level, cause);
    level.game.seconds(10.0);
    EXPECT_EQ(game::ConterTime::TimeCount, before);
    level.game.engine().appEvents().post(AppEvent::FocusGained);
    level.game.engine().appEvents().post(AppEvent::EnteredForeground);
    level.game.seconds(2.0);
    EXPECT_EQ(game::ConterTime::TimeCount, before);
    EXPECT_TRUE(level.at("Canvas/Pause").activeInHierarchy());

    press(level, "Canvas/Pause/resume");
    EXPECT_TRUE(level.at("Canvas/HUD").activeInHierarchy());
    level.game.seconds(1.0);
    EXPECT_NEAR(game::ConterTime::TimeCount, before + 1.0f, 0.05f);
  }
}

TEST(AutoPause, AGamepadUnpluggedPausesOnlyWhenItWasTheOneDriving) {
  Level level;
  engine::Engine& e = level.game.engine();
  engine::GamepadState pad;
  pad.connected = true;
  e.input().setGamepad(pad);
  level.game.seconds(1.0);
  // The keyboard drives; the pad lies idle beside it and is unplugged.
  level.game.press(engine::Key::Up);
  ASSERT_EQ(e.input().lastKind(), engine::InputKind::Keyboard);
  e.input().setGamepad({});
  e.appEvents().post(AppEvent::GamepadRemoved);
  level.game.frames(1);
  EXPECT_EQ(seen(level), (Seen{{"Canvas/HUD"}, 1.0f}));

  // Now the pad's trigger drives, and the pad goes.
  pad.rightTrigger = 1.0f;
  e.input().setGamepad(pad);
  level.game.frames(10);
  ASSERT_EQ(e.input().lastKind(), engine::InputKind::Gamepad);
  e.input().setGamepad({});
  e.appEvents().post(AppEvent::GamepadRemoved);
  level.game.frames(1);
  EXPECT_EQ(seen(level), (Seen{{"Canvas/Pause"}, 0.0f}));
}
