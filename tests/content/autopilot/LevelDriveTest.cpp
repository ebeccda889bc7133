// The autopilot drives level 1 to the finish with the garage's first jeep,
// through the real gameplay scene and the jeep's own controls, as the
// headless game does.
#include <gtest/gtest.h>

#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "content/audio/SoundBank.h"
#include "content/autopilot/Autopilot.h"
#include "content/scenes/GameplayScene.h"
#include "content/track/Generator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/SteeringSettings.h"
#include "game/GameSettings.h"
#include "game/level/ConterTime.h"
#include "game/level/LevelTables.h"
#include "game/level/OnCarObjects.h"
#include "game/level/ZuGameManager.h"
#include "game/menu/My_MenuScript.h"
#include "game/record/CrossSceneState.h"
#include "game/record/SceneMap.h"
#include "platform/Services.h"
#include "tests/kit/TestGame.h"

namespace {

class NoBrowser : public platform::UrlOpener {
 public:
  bool open(std::string_view) override { return true; }
};

// The services the gameplay scenes use, wired as the game wires them.
struct GameplayGame {
  // Declared before the game: the scenes' bodies and sounds use them to the end.
  engine::physics::PhysicsModule physics;
  engine::audio::AudioSystem audio;
  kit::TestGame game;
  NoBrowser browser;
  engine::vehicle::SteeringSettings steering;
  game::GameSettings settings;
  content::audio::GameAudio sounds = content::audio::makeGameAudio();

  GameplayGame() {
    engine::Engine& e = game.engine();
    e.addModule(physics);
    audio.install(e);
    audio.followFrames(true);  // no device: each frame mixes what its time covers
    e.provide<platform::UrlOpener>(&browser);
    e.provide<engine::vehicle::SteeringSettings>(&steering);
    e.provide<game::GameSettings>(&settings);
    content::scenes::registerGameplayScenes(e.scenes(), sounds);
  }
  ~GameplayGame() {
    engine::Engine& e = game.engine();
    e.scenes().shutdown();
    e.removeModule(audio);
    e.removeModule(physics);
  }
};

TEST(LevelDrive, TheAutopilotFinishesLevelOneCleanlyInsideTheThreeStarBand) {
  GameplayGame g;
  engine::Engine& e = g.game.engine();
  engine::GameObject& tools = e.scenes().persistentScene().createObject("Autopilot");
  tools.addComponent<content::autopilot::Autopilot>();
  constexpr int kLevel = 1;
  game::My_MenuScript::lvlnumber = kLevel;
  game::My_MenuScript::CurrentCar = 0;
  e.scenes().loadScene(game::sceneForLevel(kLevel));
  g.game.frames(2);
  ASSERT_NE(game::ZuGameManager::instance.get(), nullptr) << "the gameplay scene did not start";

  const float threeStars = game::starLimits(kLevel)->threeStars;
  const int frames = static_cast<int>(1.5f * threeStars * 60.0f);
  for (int i = 0; i < frames && !game::ZuGameManager::lvlcomplete; ++i) g.game.frames(1);

  ASSERT_TRUE(game::ZuGameManager::lvlcomplete) << g.game.logText();
  // Three stars, but not without trying: the track is laid out for a clean run to take most of the time.
  EXPECT_LE(game::ConterTime::TimeCount, threeStars);
  EXPECT_GE(game::ConterTime::TimeCount, 0.65f * threeStars);
  EXPECT_FALSE(g.game.logged("autopilot: left the track")) << g.game.logText();
  // A demo worth watching: it takes the coins' lines.
  int coins = 0;
  for (const auto& m : content::track::generateTrack(kLevel).markers) coins += m.kind == content::track::MarkerKind::Coin;
  ASSERT_NE(game::OnCarObjects::instance.get(), nullptr);
  EXPECT_GE(game::OnCarObjects::instance->_noofcoinsint, coins * 9 / 10) << "of " << coins << " coins";
}

}  // namespace

// A scene holds ten tracks and seven tunes and plays one of each: only those
// are built and composed, so what a level start costs does not grow with them.
TEST(GameplayStart, BuildsOnlyItsOwnTrackAndComposesOnlyTheTuneItPlays) {
  GameplayGame g;
  engine::Engine& e = g.game.engine();
  constexpr int kLevel = 13;  // the third track of scene 3
  game::My_MenuScript::lvlnumber = kLevel;
  game::My_MenuScript::CurrentCar = 0;
  e.scenes().loadScene(game::sceneForLevel(kLevel));
  g.game.frames(2);
  ASSERT_NE(game::ZuGameManager::instance.get(), nullptr) << "the gameplay scene did not start";

  engine::GameObject* levels = e.find("Levels");
  ASSERT_NE(levels, nullptr);
  ASSERT_EQ(levels->childCount(), 10u);
  for (std::size_t i = 0; i < levels->childCount(); ++i) {
    const engine::GameObject& track = *levels->child(i);
    SCOPED_TRACE(track.name());
    EXPECT_EQ(track.childCount() > 0, track.name() == "Track13");
  }
  EXPECT_NE(e.findWithTag("Carpos"), nullptr);

  int made = 0;
  for (const auto& track : g.sounds.levelMusic) made += track.resident() ? 1 : 0;
  EXPECT_EQ(made, 1);
  EXPECT_FALSE(g.sounds.menuMusic.resident());
}

// A level's tune lives with its scene: gone when the scene goes, made again,
// sample for sample the same, when the level starts again.
TEST(GameplayStart, ItsTuneIsFreedWithTheSceneAndMadeTheSameOnTheNextStart) {
  GameplayGame g;
  engine::Engine& e = g.game.engine();
  constexpr int kLevel = 13;
  game::My_MenuScript::lvlnumber = kLevel;
  game::My_MenuScript::CurrentCar = 0;
  auto playing = [&]() -> engine::audio::ClipPtr {
    for (const auto& track : g.sounds.levelMusic)
      if (track.resident()) return track.clip();
    return nullptr;
  };
  constexpr std::uint32_t kDraws = 20261224u;  // both starts draw the same tune
  game::seedLevelMusicDraws(kDraws);
  e.scenes().loadScene(game::sceneForLevel(kLevel));
  g.game.frames(2);
  engine::audio::ClipPtr tune = playing();
  ASSERT_NE(tune, nullptr) << "the level plays no tune";
  const std::string name = tune->name();
  const auto first = tune->samples();
  const std::vector<std::int16_t> before(first.begin(), first.end());
  tune.reset();

  constexpr int kEmpty = 90;  // a scene without music, in the gameplay scene's place
  e.scenes().registerScene(kEmpty, "Empty", [](engine::Scene&) {});
  e.scenes().loadScene(kEmpty);
  g.game.frames(30);  // the music fades out and the mixer lets go of it
  EXPECT_EQ(playing(), nullptr) << "a tune outlived its scene";

  game::seedLevelMusicDraws(kDraws);
  e.scenes().loadScene(game::sceneForLevel(kLevel));
  g.game.frames(2);
  tune = playing();
  ASSERT_NE(tune, nullptr);
  EXPECT_EQ(tune->name(), name);
  const auto again = tune->samples();
  EXPECT_TRUE(std::vector<std::int16_t>(again.begin(), again.end()) == before) << "made again, it sounds different";
}
