// The level timer, the first-run help and the small scenery behaviours, in a
// small gameplay-like scene driven frame by frame.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/CrossSceneReset.h"
#include "game/level/ConterTime.h"
#include "game/level/Help.h"
#include "game/level/SceneryWidgets.h"
#include "game/level/triggercomplete.h"
#include "game/record/RecordKeys.h"
#include "tests/kit/TestGame.h"

using engine::GameObject;
using engine::Scene;
using namespace engine::ui;

namespace {

// These tests run the level timer, the first-run help and the small scenery behaviours in scenes
// built in code and advanced by a set number of frames. Level registers a gameplay scene whose
// builder runs again on each load and points timer and help at the new components, so tests must
// read them through the Level after a reload. The timer's count is static and outlives the scene,
// and the help reads its seen flag from the record. load() runs only the frame that brings the
// scene in, so tests that need Start run one more.
struct Level {
  kit::TestGame game;
  Text* timer = nullptr;
  game::Help* help = nullptr;

  explicit Level(bool helpSeen = true) {
    // Clears what an earlier test left in the static state, such as the finished flag that stops
    // the timer.
    game::resetCrossSceneState();
    // Has to be in the record before load(), since Help decides at its start whether to open the
    // panel.
    if (helpSeen) game.record().setInt(game::keys::kFirstT, 1);
    // The builder keeps this pointer for later loads, so a Level must stay where it was
    // constructed.
    game.engine().scenes().registerScene(2, "Gameplay", engine::SimpleSceneBuilder([this](Scene& s) {
      GameObject& canvas = s.createObject("Canvas");
      canvas.addComponent<Canvas>();
      canvas.addComponent<RectTransform>().fillParent();
      GameObject& hud = s.createObject("HUD", &canvas);
      hud.addComponent<RectTransform>().fillParent();
      GameObject& t = s.createObject("Timer", &hud);
      t.addComponent<RectTransform>().place({0.5f, 0.0f}, {0, 40}, {200, 60});
      timer = &t.addComponent<Text>();
      GameObject& helpPanel = s.createObject("HelpPanel", &canvas);
      helpPanel.addComponent<RectTransform>().fillParent();
      helpPanel.addComponent<Image>();
      helpPanel.setActive(false);
      GameObject& start = s.createObject("Start", &helpPanel);
      start.addComponent<RectTransform>().place({0.5f, 0.8f}, {0, 0}, {240, 90});
      start.addComponent<Image>();

      // The timer and the help sit on an object outside the canvas, so hiding the HUD or the help
      // panel does not switch them off.
      GameObject& logic = s.createObject("Logic");
      logic.addComponent<game::ConterTime>().timer = timer;
      help = &logic.addComponent<game::Help>();
      help->helppanel = &helpPanel;
      help->gameplaypanel = &hud;
      // The handler holds a Ref to this scene's Help instead of reading the help field, which the
      // next load points elsewhere.
      start.addComponent<Button>().onClick([h = engine::Ref<game::Help>(help)] { h->startit(); });
    }));
    load();
  }
  void load() {
    game.engine().scenes().loadScene(2);
    game.frames(1);
  }
};

}  // namespace

TEST(LevelTimer, CountsGameTimeAsMinutesAndSeconds) {
  Level l;
  l.game.seconds(61.0);
  // The summed time ends just under 61 s and the read-out drops the fraction, so it shows 60 s,
  // not 61.
  EXPECT_EQ(l.timer->text, "01:00");
  EXPECT_EQ(game::ConterTime::abc, 60);
  // A single-precision sum of 3660 frame deltas: a little short of 61, as the player's clock is.
  EXPECT_NEAR(game::ConterTime::TimeCount, 61.0f, 2e-3f);
}

TEST(LevelTimer, StandsStillWhenPausedAndAfterTheFinish) {
  Level l;
  l.game.seconds(10.0);
  const float before = game::ConterTime::TimeCount;
  l.game.engine().clock().setTimeScale(0.0f);
  l.game.seconds(30.0);
  EXPECT_EQ(game::ConterTime::TimeCount, before);
  // The near-freeze used behind the game's panels still lets time creep: 10 s x 0.0001 is 0.001 s.
  l.game.engine().clock().setTimeScale(0.0001f);
  l.game.seconds(10.0);
  // A thousandth of a second, give or take the float's resolution at ten seconds.
  EXPECT_NEAR(game::ConterTime::TimeCount - before, 0.001f, 3e-4f);
  l.game.engine().clock().setTimeScale(1.0f);
  // The time scale is back at 1, so only the finished flag can be holding the timer now.
  game::triggercomplete::finsihed = true;
  const float atFinish = game::ConterTime::TimeCount;
  l.game.seconds(5.0);
  EXPECT_EQ(game::ConterTime::TimeCount, atFinish);
}

TEST(LevelTimer, ReloadingTheSceneStartsFromZero) {
  Level l;
  l.game.seconds(20.0);
  l.load();
  l.game.frames(1);
  // The count is static, so without a reset at the scene's start it would still hold the 20 s from
  // before.
  EXPECT_LT(game::ConterTime::TimeCount, 0.1f);
  EXPECT_EQ(l.timer->text, "00:00");
}

TEST(FirstRunHelp, FreshInstallShowsHelpWithTheGameFrozenUntilStartIsPressed) {
  Level l(false);
  l.game.frames(1);  // the scene's first frame runs Start
  EXPECT_TRUE(l.game.find("Canvas/HelpPanel")->activeSelf());
  EXPECT_FALSE(l.game.find("Canvas/HUD")->activeSelf());
  // The help stops the clock completely, which is why the count below can be compared exactly.
  EXPECT_EQ(l.game.engine().clock().timeScale(), 0.0f);
  const float shown = game::ConterTime::TimeCount;  // the frame that opened the panel had already begun
  l.game.seconds(5.0);
  EXPECT_EQ(game::ConterTime::TimeCount, shown);
  EXPECT_EQ(l.timer->text, "00:00");

  // Pressing Start, unlike merely closing the panel, writes the seen flag that keeps the help away
  // after the reload below.
  ASSERT_TRUE(l.game.click("Canvas/HelpPanel/Start"));
  EXPECT_EQ(l.game.record().getInt(game::keys::kFirstT), 1);
  EXPECT_EQ(l.game.engine().clock().timeScale(), 1.0f);
  EXPECT_TRUE(l.game.find("Canvas/HUD")->activeSelf());

  l.load();
  l.game.frames(1);
  EXPECT_FALSE(l.game.find("Canvas/HelpPanel")->activeSelf());
}

TEST(FirstRunHelp, ClosingWithoutStartBringsItBackNextLevelAndFreezesTheTimerWhileOpen) {
  Level l(false);
  l.game.frames(1);
  // The same call closes an open panel and opens a closed one, so the order of these three calls
  // matters: close, open, close.
  l.help->opencloseHelppanel();  // closed without the start button
  EXPECT_EQ(l.game.engine().clock().timeScale(), 1.0f);
  l.game.seconds(3.0);
  l.help->opencloseHelppanel();  // opened again from the HUD during the run
  const float t = game::ConterTime::TimeCount;
  l.game.seconds(3.0);
  EXPECT_EQ(game::ConterTime::TimeCount, t);
  l.help->opencloseHelppanel();
  // Closing never set the flag, so the next load shows the help again.
  EXPECT_EQ(l.game.record().getInt(game::keys::kFirstT), 0);
  l.load();
  l.game.frames(1);
  EXPECT_TRUE(l.game.find("Canvas/HelpPanel")->activeSelf());
}

TEST(SceneryWidgets, SpinsFollowTheGameClockAndFlashesHideThemselves) {
  kit::TestGame game;
  GameObject *wheel = nullptr, *coin = nullptr, *flash = nullptr;
  game.engine().scenes().registerScene(0, "T", engine::SimpleSceneBuilder([&](Scene& s) {
    wheel = &s.createObject("wheel");
    wheel->addComponent<game::Rotationofwheels>();
    coin = &s.createObject("coin");
    coin->addComponent<game::roateobject>();
    flash = &s.createObject("flash");
    // Hidden before the component is added, so its countdown does not begin until the flash is
    // first shown.
    flash->setActive(false);
    flash->addComponent<game::disableit>();
  }));
  game.engine().scenes().loadScene(0);
  // This frame only brings the scene in; the spin is counted from the nine frames after it.
  game.frames(1);
  game.frames(9);  // 0.15 s of spinning at 60 frames a second
  // 150 degrees in 0.15 s is 1000 degrees a second for the wheel; the coin's 7.5 degrees make 50 a
  // second.
  const glm::quat expectedWheel = engine::quatFromEuler({150.0f, 0, 0});
  EXPECT_NEAR(std::abs(glm::dot(wheel->transform().localRotation(), expectedWheel)), 1.0f, 1e-4f);
  const glm::quat expectedCoin = engine::quatFromEuler({0, 0, 7.5f});
  EXPECT_NEAR(std::abs(glm::dot(coin->transform().localRotation(), expectedCoin)), 1.0f, 1e-5f);

  game.engine().clock().setTimeScale(0.0f);
  const glm::quat frozen = wheel->transform().localRotation();
  game.frames(10);
  EXPECT_EQ(wheel->transform().localRotation(), frozen);
  game.engine().clock().setTimeScale(1.0f);

  flash->setActive(true);
  // Still visible after 8 frames (0.133 s) and gone after 10 (0.167 s), so the flash lasts
  // somewhere between the two.
  game.frames(8);
  EXPECT_TRUE(flash->activeSelf());
  game.frames(2);
  EXPECT_FALSE(flash->activeSelf());
  // The countdown has to start afresh each time the object is shown, not just once in its life.
  flash->setActive(true);  // shown again by the next pickup
  game.seconds(0.2);
  EXPECT_FALSE(flash->activeSelf());
}
