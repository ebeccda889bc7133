// Falling off, the revivals (for a spare life and for a video), the
// voluntary respawn, failing the level and skipping it.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "game/level/triggercomplete.h"
#include "game/record/RecordKeys.h"
#include "tests/game/GameplayFixture.h"

namespace {

using fixture::Gameplay;
using game::ZuGameManager;

// These tests drive the game manager through a fall, the two revivals, the voluntary respawn,
// giving up and the skip, calling its button handlers directly. Each test builds its own Gameplay
// fixture, changes the record or the respawn point where the case needs it, then reads back
// panels, time scale, record and jeep. A frozen game here has a time scale of 0.0001, not zero.
// expectAt() compares a pose with a respawn point and takes a quaternion and its negative as the
// same rotation.
void expectAt(const engine::GameObject& car, const engine::GameObject& point) {
  EXPECT_LT(glm::length(car.transform().position() - point.transform().position()), 1e-4f);
  EXPECT_GT(std::abs(glm::dot(car.transform().rotation(), point.transform().rotation())), 0.9999f);
}

TEST(LevelFailure, AFallFreezesTheGameBehindTheRevivalPanel) {
  Gameplay g;
  g.fall();
  EXPECT_TRUE(g.manager().Rivival_panel->activeSelf());
  // The panel has two close buttons: this one after a fall, crossrespwn after a voluntary respawn.
  // Only the one that fits the way in may show.
  EXPECT_TRUE(g.manager().crossfailrespawn->gameObject().activeSelf());
  EXPECT_FALSE(g.manager().crossrespwn->gameObject().activeSelf());
  EXPECT_TRUE(g.manager().gameplay_panel->activeSelf());  // the HUD stays under the panel
  EXPECT_FLOAT_EQ(g.timeScale(), 0.0001f);
}

TEST(LevelFailure, AFallAfterTheFinishIsIgnored) {
  Gameplay g;
  game::triggercomplete::finsihed = true;
  g.fall();
  EXPECT_FALSE(g.manager().Rivival_panel->activeSelf());
  EXPECT_FLOAT_EQ(g.timeScale(), 1.0f);
}

TEST(LevelFailure, ASpareLifeRevivesAtTheLastRespawnPointAndCostsOneLife) {
  struct Case {
    bool passSavePoint;
    int lives;
  };
  // The first case spends the last life and lands at the start marker; the second goes from 3
  // lives to 2 and lands at the save point.
  for (const Case c : {Case{false, 1}, Case{true, 3}}) {
    SCOPED_TRACE(c.passSavePoint ? "after a save point" : "before any save point");
    Gameplay g;
    g.game.record().setInt(game::keys::kExtraLives, c.lives);
    if (c.passSavePoint) g.manager().lastrespawnPoint = g.savePoint;
    g.fall();
    // A spin is set by hand so that the checks below can tell a revival that clears only the
    // linear velocity from one that clears both.
    g.body().setAngularVelocity({0.0f, 2.0f, 0.0f});
    // The jeep must still be moving here, or the zero speed expected after the revival would prove
    // nothing.
    ASSERT_GT(glm::length(g.body().linearVelocity()), 0.1f);

    g.manager().watchvideorivival();
    EXPECT_EQ(g.record(game::keys::kExtraLives), c.lives - 1);
    EXPECT_EQ(g.lives->text, std::to_string(c.lives - 1));
    EXPECT_FLOAT_EQ(g.timeScale(), 1.0f);
    EXPECT_EQ(glm::length(g.body().linearVelocity()), 0.0f);
    EXPECT_GT(glm::length(g.body().angularVelocity()), 1.0f);  // left as it was
    expectAt(*g.jeep, c.passSavePoint ? *g.savePoint : *g.start);
    EXPECT_FALSE(g.manager().Rivival_panel->activeSelf());
    EXPECT_TRUE(g.manager().gameplay_panel->activeSelf());
    EXPECT_FALSE(g.handbrakeHeld());
    EXPECT_TRUE(g.toasts.shown.empty());
  }
}

TEST(LevelFailure, WithoutASpareLifeTheRevivalPanelStaysWithAToast) {
  Gameplay g;
  g.fall();
  const glm::vec3 where = g.jeep->transform().position();
  g.manager().watchvideorivival();
  EXPECT_EQ(g.toasts.texts(), std::vector<std::string>{"Watch video or Vist store"});
  EXPECT_EQ(g.record(game::keys::kExtraLives), 0);
  EXPECT_TRUE(g.manager().Rivival_panel->activeSelf());
  EXPECT_FLOAT_EQ(g.timeScale(), 0.0001f);
  // No frame runs between the two readings, so the position can be compared exactly.
  EXPECT_EQ(g.jeep->transform().position(), where);
}

TEST(LevelFailure, TheVideoRevivalHoldsTheHandbrakeForAMoment) {
  Gameplay g;
  g.manager().lastrespawnPoint = g.savePoint;
  g.fall();
  g.manager().wvfrivival();
  // The request alone does not revive; the outcome is read once settle() has let the video play
  // out.
  g.settle();
  EXPECT_FALSE(g.manager().isfreeR);
  EXPECT_FLOAT_EQ(g.timeScale(), 1.0f);
  EXPECT_FALSE(g.manager().Rivival_panel->activeSelf());
  EXPECT_TRUE(g.handbrakeHeld());
  // Looser than expectAt(), because the game has run on since the jeep was put back.
  EXPECT_LT(glm::length(g.jeep->transform().position() - g.savePoint->transform().position()), 0.5f);
  // The hold is bracketed, not measured: still on 1.3 s after settle(), off by 1.6 s.
  g.game.seconds(1.3);
  EXPECT_TRUE(g.handbrakeHeld());
  g.game.seconds(0.3);
  EXPECT_FALSE(g.handbrakeHeld());
}

// A revival video asked for when none was there stays pending; leaving the
// panel another way drops it, so a later gift video does not pull the jeep
// back (or revive it behind the level-failed panel).
TEST(LevelFailure, LeavingThePanelDropsAPendingVideoRevival) {
  struct Case {
    const char* name;
    void (ZuGameManager::*leave)();
  };
  for (const Case c : {Case{"spare life", &ZuGameManager::watchvideorivival},
                       Case{"give up", &ZuGameManager::rivivalcancel},
                       Case{"close", &ZuGameManager::Closegprespawn}}) {
    SCOPED_TRACE(c.name);
    Gameplay g(1, /*fill=*/false);
    // The spare life case needs a life to spend; with none, watchvideorivival() would leave the
    // panel open.
    g.game.record().setInt(game::keys::kExtraLives, 1);
    g.fall();
    g.manager().wvfrivival();  // no video anywhere: pending
    g.settle();
    // Without a pending request the check after leaving would pass for nothing.
    ASSERT_TRUE(g.manager().isfreeR);
    (g.manager().*c.leave)();
    EXPECT_FALSE(g.manager().isfreeR);
    // The reward is the same call a revival video would end in, so a request still pending would
    // now revive the jeep and hold the handbrake.
    g.ads().Givereward();  // a gift video watched in full
    EXPECT_FALSE(g.handbrakeHeld());
    // Of the three ways out, only giving up leads to the level-failed panel.
    EXPECT_EQ(g.manager().levelfailed_panel->activeSelf(), c.leave == &ZuGameManager::rivivalcancel);
  }
}

TEST(LevelFailure, DecliningAfterAFallFailsTheLevelAndWritesNothing) {
  Gameplay g;
  // Starting from 4 makes both a reset and a count upwards visible in the check at the end.
  g.game.record().setInt(game::keys::kLevels, 4);
  g.fall();
  g.manager().rivivalcancel();
  EXPECT_FALSE(g.manager().Rivival_panel->activeSelf());
  EXPECT_FALSE(g.manager().crossfailrespawn->gameObject().activeSelf());
  EXPECT_FALSE(g.manager().gameplay_panel->activeSelf());
  EXPECT_TRUE(g.manager().levelfailed_panel->activeSelf());
  EXPECT_FLOAT_EQ(g.timeScale(), 0.0001f);
  EXPECT_EQ(g.record(game::keys::kLevels), 4);
}

TEST(LevelFailure, TheVoluntaryRespawnOpensAndClosesWithoutMovingTheJeep) {
  Gameplay g;
  g.frames(10);
  g.manager().GamePlayRespawn();
  EXPECT_TRUE(g.manager().Rivival_panel->activeSelf());
  EXPECT_TRUE(g.manager().crossrespwn->gameObject().activeSelf());
  // Unlike after a fall, the HUD is hidden while the panel is open, so closing has to bring it
  // back.
  EXPECT_FALSE(g.manager().gameplay_panel->activeSelf());
  EXPECT_FLOAT_EQ(g.timeScale(), 0.0001f);
  const glm::vec3 where = g.jeep->transform().position();
  g.manager().Closegprespawn();
  EXPECT_FLOAT_EQ(g.timeScale(), 1.0f);
  EXPECT_FALSE(g.manager().Rivival_panel->activeSelf());
  EXPECT_FALSE(g.manager().crossrespwn->gameObject().activeSelf());
  EXPECT_TRUE(g.manager().gameplay_panel->activeSelf());
  EXPECT_EQ(g.jeep->transform().position(), where);
}

TEST(LevelFailure, TheSkipCountsTheLevelAsCompletedAndLoadsTheMenu) {
  struct Case {
    int level, levelsBefore, levelsAfter;
  };
  // A skip raises the count only when the level lies beyond it: level 9 takes 8 to 9, while level
  // 3 leaves 3 and 7 alone. Level 50 is the exception and leaves 49 as it is.
  for (const Case c : {Case{9, 8, 9}, Case{3, 3, 3}, Case{3, 7, 7}, Case{50, 49, 49}}) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", levels " + std::to_string(c.levelsBefore));
    Gameplay g(c.level);
    g.game.record().setInt(game::keys::kLevels, c.levelsBefore);
    g.manager().levelfail_fn();
    g.manager().SkiplevelButton();
    EXPECT_TRUE(ZuGameManager::isskip);  // until the video is watched
    // Both the video and the menu load it leads to finish in here, so the flags, the record and
    // the active scene are read only afterwards.
    g.settle();
    EXPECT_FALSE(ZuGameManager::isskip);
    EXPECT_EQ(g.record(game::keys::kLevels), c.levelsAfter);
    EXPECT_TRUE(ZuGameManager::GotoLevelSelection);
    EXPECT_EQ(g.menuLoads, 1);
    EXPECT_EQ(g.game.engine().scenes().activeSceneIndex(), 1);
    EXPECT_FLOAT_EQ(g.timeScale(), 1.0f);
  }
}

}  // namespace
