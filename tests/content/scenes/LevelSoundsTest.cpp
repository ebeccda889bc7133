// The sounds of the real gameplay scene's events: a checkpoint plays the
// star sound, the finish line plays the fanfare, and from the line on the jeep's
// engine settles to idle.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/EngineSound.h"
#include "game/level/OnCarObjects.h"
#include "game/level/SoundBank.h"
#include "game/level/triggercomplete.h"
#include "tests/content/scenes/GameplaySceneFixture.h"

namespace {

// The index picks a child of the bank object by position, so the bank's children must stand in the
// order of the game::kSound constants. Null comes back when the bank, the child or its AudioSource
// is missing; the tests assert on that before they read the clip.
engine::audio::AudioSource* bankSound(gameplayscene::Level& level, int child) {
  engine::GameObject* bank = level.game.engine().find(game::kSoundBankName);
  engine::GameObject* g = bank ? bank->child(static_cast<std::size_t>(child)) : nullptr;
  return g ? g->getComponent<engine::audio::AudioSource>() : nullptr;
}

}  // namespace

TEST(LevelSounds, ACheckpointPlaysTheStarSound) {
  gameplayscene::Level level;
  engine::GameObject* jeep = level.game.engine().findWithTag("Player");
  engine::GameObject* checkpoint = level.game.engine().findWithTag("checkpoint");
  ASSERT_NE(jeep, nullptr);
  ASSERT_NE(checkpoint, nullptr);
  auto* star = bankSound(level, game::kSoundStar);
  auto* fanfare = bankSound(level, game::kSoundFinish);
  ASSERT_NE(star, nullptr);
  ASSERT_NE(fanfare, nullptr);
  EXPECT_EQ(star->clip()->name(), "star");
  // The handler is called directly and no frame runs, so what plays afterwards comes from this
  // call alone, without driving the jeep to the checkpoint.
  jeep->getComponent<game::OnCarObjects>()->OnTriggerEnter(*checkpoint);
  EXPECT_TRUE(star->isPlaying());
  EXPECT_FALSE(fanfare->isPlaying());
}

TEST(LevelSounds, TheFinishLinePlaysTheFanfareAndTheEngineSettles) {
  gameplayscene::Level level;
  engine::GameObject* jeep = level.game.engine().findWithTag("Player");
  ASSERT_NE(jeep, nullptr);
  auto* finish = level.game.find("Levels/Track1/Markers/Finish");
  ASSERT_NE(finish, nullptr);
  ASSERT_NE(finish->getComponent<game::triggercomplete>(), nullptr);
  auto* fanfare = bankSound(level, game::kSoundFinish);
  ASSERT_NE(fanfare, nullptr);
  EXPECT_EQ(fanfare->clip()->name(), "finish");
  auto* engineNote = jeep->getComponent<engine::audio::EngineSound>();
  ASSERT_NE(engineNote, nullptr);
  // Checked before the line is crossed, so that the true below can only come from the trigger.
  EXPECT_FALSE(engineNote->settled());

  // Here the marker's component receives the jeep, the other way round from the checkpoint, where
  // the jeep's component receives the marker.
  finish->getComponent<game::triggercomplete>()->OnTriggerEnter(*jeep);
  EXPECT_TRUE(fanfare->isPlaying());
  EXPECT_TRUE(engineNote->settled());
  level.game.frames(120);
  // The settled flag flips at once, but the loudness is judged only after the 120 frames. The
  // limit is relative: with a volume of 0.8 the engine must be heard below 0.4.
  EXPECT_LT(engineNote->heardVolume(), 0.5f * engineNote->volume());
}
