// The gameplay scene's start: the coins a completed level left waiting are
// banked once however the start ends, and the level music's draws repeat for
// a given seed.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "game/CrossSceneReset.h"
#include "game/record/CrossSceneState.h"
#include "game/record/RecordKeys.h"
#include "tests/game/GameplayFixture.h"
#include "tests/kit/TestGame.h"

namespace {

using game::ZuGameManager;

TEST(LevelStart, CoinsLeftWaitingAreBankedOnceHoweverTheStartEnds) {
  struct Case {
    const char* name;
    int level;
  };
  // Level 1 has its track and start marker; level 2's track has no marker;
  // level 11 has no track in the scene at all.
  for (const Case c : {Case{"a playable level", 1}, Case{"a track without a start marker", 2},
                       Case{"no track for the level", 11}}) {
    SCOPED_TRACE(c.name);
    fixture::Gameplay g(c.level);
    g.game.record().setInt(game::keys::kCoins, 120);
    g.game.record().setInt(game::keys::kTotalCoins, 1000);
    ZuGameManager::lvlcomplete = true;
    for (int start = 0; start < 2; ++start) {
      g.game.engine().scenes().loadScene(2);
      g.frames(2);
    }
    EXPECT_EQ(g.record(game::keys::kTotalCoins), 1120);
    EXPECT_FALSE(ZuGameManager::lvlcomplete);
  }
}

// A gameplay scene holding only the controller and its seven tracks.
struct MusicScene {
  kit::TestGame game;
  engine::Ref<engine::audio::AudioSource> music;

  MusicScene() {
    game.engine().scenes().registerScene(2, "Gameplay", engine::SimpleSceneBuilder([this](engine::Scene& s) {
      engine::GameObject& logic = s.createObject("Logic");
      auto& source = logic.addComponent<engine::audio::AudioSource>();
      auto& gm = logic.addComponent<ZuGameManager>();
      gm.gameplayAs = source;
      for (int i = 0; i < 7; ++i)
        gm.gameplaymusic.push_back(std::make_shared<const engine::audio::AudioClip>(
            "track" + std::to_string(i), 1, std::vector<std::int16_t>(16, 0)));
      music = source;
    }));
  }
  // The tracks drawn by that many starts of the scene.
  std::vector<std::string> starts(int n) {
    std::vector<std::string> drawn;
    for (int i = 0; i < n; ++i) {
      game.engine().scenes().loadScene(2);
      game.frames(2);  // built and swapped in, then started
      drawn.push_back(music->clip() ? music->clip()->name() : "none");
    }
    return drawn;
  }
};

std::vector<std::string> runWithSeed(std::uint32_t seed) {
  game::resetCrossSceneState(seed);
  game::My_MenuScript::lvlnumber = 1;
  MusicScene scene;
  return scene.starts(12);
}

TEST(LevelMusic, TwoRunsWithOneSeedDrawTheSameTracks) {
  const std::vector<std::string> first = runWithSeed(7u);
  EXPECT_EQ(runWithSeed(7u), first);
  EXPECT_NE(runWithSeed(8u), first);
  // Twelve starts of seven tracks: the draws are not one track over and over.
  EXPECT_GT(std::set<std::string>(first.begin(), first.end()).size(), 2u);
}

TEST(LevelMusic, AResetWithoutASeedDrawsFromAFreshOneAsALaunchDoes) {
  game::resetCrossSceneState(7u);
  EXPECT_EQ(game::levelMusicSeed(), 7u);
  game::resetCrossSceneState();
  const std::uint32_t a = game::levelMusicSeed();
  game::resetCrossSceneState();
  EXPECT_NE(game::levelMusicSeed(), a);  // both come from the system's entropy
}

}  // namespace
