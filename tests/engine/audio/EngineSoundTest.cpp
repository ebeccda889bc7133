// The engine note: its pitch follows the revs, throttle makes it louder,
// changes made once a frame do not click, and it lives and dies with its component.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/EngineSound.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Scene.h"
#include "tests/engine/audio/AudioTestKit.h"
#include "tests/kit/TestGame.h"

using engine::GameObject;
using engine::audio::AudioSystem;
using engine::audio::EngineSound;
using namespace audio_kit;

namespace {

// Plainly audible, as heard on the engine's bus at its usual trim.
const double kAudible = 500.0 * engine::audio::kBusTrim[engine::audio::busIndex(engine::audio::Bus::Engine)];

struct Jeep {
  AudioSystem audio{kExactSum};  // outlives the scene
  kit::TestGame game;
  GameObject* body = nullptr;
  EngineSound* engineSound = nullptr;

  Jeep() {
    audio.install(game.engine());
    game.engine().scenes().registerScene(0, "Drive", engine::SimpleSceneBuilder([this](engine::Scene& s) {
      body = &s.createObject("jeep");
      engineSound = &body->addComponent<EngineSound>();
    }));
    game.engine().scenes().loadScene(0);
    game.frames(1);
  }
  // Holds the inputs for a moment (past the smoothing), then records.
  std::vector<int> hold(float revs, float throttle, int frames) {
    engineSound->setRevs(revs);
    engineSound->setThrottle(throttle);
    listen(audio, 22050);
    return listen(audio, frames);
  }
};

double rms(const std::vector<int>& v) {
  double s = 0.0;
  for (int x : v) s += static_cast<double>(x) * x;
  return std::sqrt(s / static_cast<double>(v.size()));
}

}  // namespace

TEST(EngineSound, TheNoteRisesWithTheRevsFromIdleToTheRedLine) {
  // A small engine fires at about 30 Hz at idle and 180 Hz at the red line.
  Jeep jeep;
  double previous = 0.0;
  for (float revs : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
    SCOPED_TRACE(revs);
    const double expected = 30.0 + 150.0 * revs;
    for (float throttle : {0.0f, 1.0f}) {
      const double hz = fundamentalHz(jeep.hold(revs, throttle, 16384));
      EXPECT_NEAR(hz, expected, 0.1 * expected) << "throttle " << throttle;
      EXPECT_GT(hz, previous);
    }
    previous = 0.9 * expected;
  }
}

TEST(EngineSound, ThrottleMakesItLouder) {
  Jeep jeep;
  for (float revs : {0.1f, 0.8f}) {
    SCOPED_TRACE(revs);
    const double coasting = rms(jeep.hold(revs, 0.0f, 8192));
    const double floored = rms(jeep.hold(revs, 1.0f, 8192));
    EXPECT_GT(coasting, kAudible);
    EXPECT_GT(floored, 1.5 * coasting);
    EXPECT_LT(floored, 32000.0);
  }
}

TEST(EngineSound, InputsSetOncePerFrameGlideWithoutClicks) {
  // One input flips between its extremes every ten frames, set once a frame
  // as the vehicle does. The result must be no sharper than either steady
  // state it moves between.
  struct Case {
    const char* name;
    float revsA, throttleA, revsB, throttleB;
  };
  for (const Case& c : {Case{"throttle at idle", 0, 0, 0, 1}, Case{"throttle at the red line", 1, 0, 1, 1},
                        Case{"revs coasting", 0, 0, 1, 0}, Case{"revs floored", 0, 1, 1, 1}}) {
    SCOPED_TRACE(c.name);
    Jeep jeep;
    const int steady = std::max(maxBend(jeep.hold(c.revsA, c.throttleA, 22050)), maxBend(jeep.hold(c.revsB, c.throttleB, 22050)));
    jeep.hold(c.revsA, c.throttleA, 4096);
    std::vector<int> flipping;
    for (int frame = 0; frame < 60; ++frame) {
      const bool b = frame % 20 < 10;
      jeep.engineSound->setRevs(b ? c.revsB : c.revsA);
      jeep.engineSound->setThrottle(b ? c.throttleB : c.throttleA);
      const std::vector<int> part = listen(jeep.audio, 735);
      flipping.insert(flipping.end(), part.begin(), part.end());
    }
    EXPECT_LE(maxBend(flipping), steady * 1.25);
  }
}

TEST(EngineSound, PlaysWhileEnabledAndFallsSilentWithItsObjectOrTheGlobalPause) {
  Jeep jeep;
  EXPECT_TRUE(jeep.engineSound->isPlaying());
  EXPECT_GT(rms(jeep.hold(0.3f, 0.3f, 4096)), kAudible);

  jeep.audio.setPaused(true);
  EXPECT_TRUE(allZero(jeep.hold(0.3f, 0.3f, 4096)));
  jeep.audio.setPaused(false);
  EXPECT_GT(rms(jeep.hold(0.3f, 0.3f, 4096)), kAudible);

  jeep.body->setActive(false);
  EXPECT_FALSE(jeep.engineSound->isPlaying());
  EXPECT_TRUE(allZero(jeep.hold(0.3f, 0.3f, 4096)));
  EXPECT_EQ(jeep.audio.activeVoices(), 0);

  jeep.body->setActive(true);
  EXPECT_TRUE(jeep.engineSound->isPlaying());
  EXPECT_GT(rms(jeep.hold(0.3f, 0.3f, 4096)), kAudible);
}

TEST(EngineSound, WithoutAnAudioSystemItIsSilentAndHarmless) {
  kit::TestGame game;
  EngineSound* sound = nullptr;
  game.engine().scenes().registerScene(0, "Drive", engine::SimpleSceneBuilder([&](engine::Scene& s) {
    sound = &s.createObject("jeep").addComponent<EngineSound>();
  }));
  game.engine().scenes().loadScene(0);
  game.frames(1);
  sound->setRevs(0.7f);
  sound->setThrottle(1.0f);
  game.frames(5);
  EXPECT_FALSE(sound->isPlaying());
  EXPECT_FLOAT_EQ(sound->revs(), 0.7f);
}
