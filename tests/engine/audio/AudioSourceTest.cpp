// AudioSource on scene objects: starting on activation, stopping with its
// object, pausing, copies, the game clock, and life without an AudioSystem.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Scene.h"
#include "tests/engine/audio/AudioTestKit.h"
#include "tests/kit/TestGame.h"

using engine::GameObject;
using engine::Scene;
using engine::audio::AudioSource;
using engine::audio::AudioSystem;
using engine::audio::kRampFrames;
using namespace audio_kit;

namespace {

// A scene with one sounding object under a parent.
struct Stage {
  AudioSystem audio{kExactSum};  // declared first: it outlives the scene's sources
  kit::TestGame game;
  GameObject* holder = nullptr;
  AudioSource* source = nullptr;

  // The system is installed before the scene loads, so a play-on-awake source already finds it
  // when it activates. With withAudio false the member still exists but the engine never hears of
  // it. The scene builder captures the constructor's parameters by reference, so it may run only
  // before the constructor returns: load the scene here and not again from a test.
  explicit Stage(ClipPtr clip, bool playOnAwake = false, bool loop = false, bool withAudio = true) {
    if (withAudio) audio.install(game.engine());
    game.engine().scenes().registerScene(0, "Sound", engine::SimpleSceneBuilder([&](Scene& s) {
      GameObject& parent = s.createObject("track");
      holder = &s.createObject("jeep", &parent);
      source = &holder->addComponent<AudioSource>(clip);
      source->setLoop(loop);
      source->setPlayOnAwake(playOnAwake);
    }));
    game.engine().scenes().loadScene(0);
    game.frames(1);
  }
  // The mixer's output once any fade in progress has finished.
  std::vector<int> settled(int frames) {
    // These frames are mixed and thrown away, but they still count: a voice that keeps playing
    // stands kRampFrames further into its clip when the returned samples begin.
    listen(audio, kRampFrames);
    return listen(audio, frames);
  }
};

}  // namespace

TEST(AudioSource, PlayOnAwakeStartsWithTheSceneAndEveryWayOfRemovingTheObjectStopsIt) {
  struct Case {
    const char* name;
    std::function<void(Stage&)> remove;
  };
  const Case cases[] = {
      {"hide the object", [](Stage& s) { s.holder->setActive(false); }},
      {"hide its parent", [](Stage& s) { s.holder->parent()->setActive(false); }},
      {"disable the source", [](Stage& s) { s.source->setEnabled(false); }},
      {"destroy the object", [](Stage& s) { s.game.engine().destroy(*s.holder); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Looping rules out the clip's own end as the cause of the silence checked below.
    Stage stage(constant(8000, 100000), /*playOnAwake=*/true, /*loop=*/true);
    ASSERT_TRUE(stage.source->isPlaying());
    EXPECT_EQ(listen(stage.audio, 64)[10], 8000);
    c.remove(stage);
    // One frame runs first, so the check doesn't depend on a removal taking effect at once.
    stage.game.frames(1);
    EXPECT_TRUE(allZero(stage.settled(1024)));
    EXPECT_EQ(stage.audio.activeVoices(), 0);
  }
}

TEST(AudioSource, ShowingTheObjectAgainRestartsAPlayOnAwakeSourceFromTheBeginning) {
  Stage stage(ramp(20000), /*playOnAwake=*/true);
  // Moves the old voice well into the ramp, so a resumed position would show as a value more than
  // 3000 too high.
  listen(stage.audio, 3000);
  stage.holder->setActive(false);
  EXPECT_FALSE(stage.source->isPlaying());
  stage.holder->setActive(true);
  EXPECT_TRUE(stage.source->isPlaying());
  // The stopped voice fades out while the new start plays from frame 0.
  EXPECT_EQ(listen(stage.audio, kRampFrames + 100)[kRampFrames + 50], kRampFrames + 50);
}

TEST(AudioSource, PauseHoldsThePositionPlayResumesItAndStopRewinds) {
  Stage stage(ramp(20000));
  stage.source->play();
  listen(stage.audio, 2000);
  stage.source->pause();
  EXPECT_FALSE(stage.source->isPlaying());
  EXPECT_TRUE(stage.source->isPaused());
  // Mixes kRampFrames + 1000 frames, yet the position below has moved by kRampFrames alone: it
  // advances through the fade and then stands still.
  EXPECT_TRUE(allZero(stage.settled(1000)));
  const double held = stage.source->time();
  EXPECT_NEAR(held, (2000.0 + kRampFrames) / 44100.0, 1e-6);  // it faded out, then held
  stage.game.frames(10);
  EXPECT_DOUBLE_EQ(stage.source->time(), held);

  stage.source->play();
  const std::vector<int> resumed = listen(stage.audio, 1000);
  // Turns seconds back into a clip frame, here 2000 + kRampFrames. As sample i of the ramp holds
  // i, output 500 after resuming must read 500 more than that.
  const int at = static_cast<int>(std::lround(held * 44100.0));
  EXPECT_EQ(resumed[500], at + 500);

  stage.source->stop();
  EXPECT_EQ(stage.source->time(), 0.0);
  stage.source->play();
  EXPECT_EQ(listen(stage.audio, kRampFrames + 100)[kRampFrames + 50], kRampFrames + 50);
}

TEST(AudioSource, AOneShotStopsPlayingAtItsEnd) {
  Stage stage(ramp(1500));
  stage.source->play();
  // 1024 of the 1500 frames, about 0.023 s, which is why the time must exceed 0.02.
  listen(stage.audio, 1024);
  EXPECT_TRUE(stage.source->isPlaying());
  EXPECT_GT(stage.source->time(), 0.02);
  const std::vector<int> tail = listen(stage.audio, 1024);
  // Clip frame 1024 + 475 = 1499 is the last one, so silence has to begin at index 476.
  EXPECT_EQ(tail[475], 1499);
  EXPECT_TRUE(allZero({tail.begin() + 476, tail.end()}));
  EXPECT_FALSE(stage.source->isPlaying());
  EXPECT_EQ(stage.source->time(), 0.0);
  stage.game.frames(1);
  stage.source->play();  // and it can be played again
  EXPECT_EQ(listen(stage.audio, 100)[10], 10);
}

TEST(AudioSource, GlobalPauseSilencesButLeavesTheSourcePlaying) {
  Stage stage(ramp(20000));
  stage.source->play();
  listen(stage.audio, 1000);
  stage.audio.setPaused(true);
  EXPECT_TRUE(allZero(stage.settled(1000)));
  EXPECT_TRUE(stage.source->isPlaying());
  // Read after the fade, so it includes the frames played while fading out. The first sample
  // checked below lies kRampFrames past it, once the fade back in has been mixed.
  const double held = stage.source->time();
  stage.audio.setPaused(false);
  listen(stage.audio, kRampFrames);
  EXPECT_EQ(listen(stage.audio, 10)[0], static_cast<int>(std::lround(held * 44100.0)) + kRampFrames);
}

TEST(AudioSource, ACopyOfAPlayingSourceHasAVoiceOfItsOwn) {
  Stage stage(constant(3000, 100000), false, /*loop=*/true);
  stage.source->play();
  GameObject& copy = stage.game.engine().instantiate(*stage.holder);
  auto* copied = copy.getComponent<AudioSource>();
  ASSERT_NE(copied, nullptr);
  EXPECT_FALSE(copied->isPlaying());
  EXPECT_TRUE(copied->loop());
  // Destroying the copy must not reach the original's voice: a shared one would have faded to 0 by
  // the time settled returns its samples.
  stage.game.engine().destroy(copy);
  stage.game.frames(1);
  EXPECT_TRUE(stage.source->isPlaying());
  EXPECT_EQ(stage.settled(64)[0], 3000);
}

TEST(AudioSource, TheTimeScaleNeitherSlowsNorStopsSound) {
  for (float scale : {1.0f, 0.0001f, 0.0f}) {
    SCOPED_TRACE(scale);
    Stage stage(constant(100, 5 * 44100));
    // Nothing calls listen here; the position advances with the game's frames instead. The
    // five-second clip can't end within the half second played.
    stage.audio.followFrames(true);
    stage.game.engine().clock().setTimeScale(scale);
    stage.source->play();
    stage.game.frames(30);  // half a second of real time
    EXPECT_NEAR(stage.source->time(), 0.5, 1.0 / 60.0);
  }
}

TEST(AudioSource, WithoutAnAudioSystemASourceIsSilentButStillEnds) {
  // 22050 frames last 0.5 s. After 15 game frames the source stands at 0.25 s, and after 35, about
  // 0.58 s, it is past the end, though no mixer ever read the clip.
  Stage stage(constant(100, 22050), false, false, /*withAudio=*/false);
  stage.source->play();
  stage.game.frames(15);
  EXPECT_TRUE(stage.source->isPlaying());
  EXPECT_NEAR(stage.source->time(), 0.25, 1.0 / 60.0);
  stage.game.frames(20);
  EXPECT_FALSE(stage.source->isPlaying());
}
