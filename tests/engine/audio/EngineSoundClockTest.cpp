// The engine note follows the game clock the jeep runs on: it fades to
// silence soon after the clock stops (the pause, help, revival and failure
// panels) and comes back when it runs; and once the run is over it settles
// to idle and quietens, whatever the revs do.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/EngineSound.h"
#include "engine/core/Scene.h"
#include "tests/engine/audio/AudioTestKit.h"
#include "tests/kit/TestGame.h"

using engine::audio::AudioSystem;
using engine::audio::EngineSound;
using namespace audio_kit;

namespace {

constexpr int kFrameSamples = 735;  // one 60 Hz frame of sound

struct RunningJeep {
  AudioSystem audio;  // outlives the scene; the game's own mix
  kit::TestGame game;
  EngineSound* engineSound = nullptr;

  RunningJeep() {
    audio.install(game.engine());
    game.engine().scenes().registerScene(0, "Drive", engine::SimpleSceneBuilder([this](engine::Scene& s) {
      engineSound = &s.createObject("jeep").addComponent<EngineSound>();
    }));
    game.engine().scenes().loadScene(0);
    game.frames(1);
  }
  // Frames as the game runs them, the vehicle setting the inputs every
  // frame, and the sound of each frame after the other.
  std::vector<int> drive(float seconds, float revs, float throttle) {
    std::vector<int> heard;
    for (int f = 0; f < static_cast<int>(std::lround(seconds * 60.0f)); ++f) {
      engineSound->setRevs(revs);
      engineSound->setThrottle(throttle);
      game.frames(1);
      const std::vector<int> part = listen(audio, kFrameSamples);
      heard.insert(heard.end(), part.begin(), part.end());
    }
    return heard;
  }
};

double rms(const std::vector<int>& v, std::size_t from = 0, std::size_t to = 0) {
  if (to == 0) to = v.size();
  double s = 0.0;
  for (std::size_t i = from; i < to; ++i) s += static_cast<double>(v[i]) * v[i];
  return std::sqrt(s / static_cast<double>(to - from));
}

}  // namespace

TEST(EngineSoundClock, FadesToSilenceSoonAfterTheClockStopsAndReturnsWhenItRuns) {
  // 0 behind the pause and help panels, 0.0001 behind revival and failure.
  for (float frozen : {0.0f, 0.0001f}) {
    SCOPED_TRACE(frozen);
    RunningJeep jeep;
    const double running = rms(jeep.drive(0.5f, 0.7f, 1.0f));
    ASSERT_GT(running, 100.0);

    jeep.game.engine().clock().setTimeScale(frozen);
    const std::vector<int> stopping = jeep.drive(0.3f, 0.7f, 1.0f);
    const std::vector<int> stopped = jeep.drive(1.0f, 0.7f, 1.0f);
    EXPECT_LT(rms(stopped), 1.0) << "silent behind the panel";
    // Out within 0.3 s, but faded, not cut: the first frame is still sounding.
    EXPECT_GT(rms(stopping, 0, kFrameSamples), 0.3 * running);
    EXPECT_LT(rms(stopping, stopping.size() - kFrameSamples), 1.0);

    jeep.game.engine().clock().setTimeScale(1.0f);
    const std::vector<int> back = jeep.drive(0.5f, 0.7f, 1.0f);
    EXPECT_GT(rms(back, back.size() / 2), 0.7 * running) << "back when the clock runs";
  }
}

TEST(EngineSoundClock, OnceSettledItIdlesAndQuietensWhateverTheRevsDo) {
  RunningJeep jeep;
  // A jeep tumbling past the line: the wheels spin free, the revs swing to the red line.
  const double driving = rms(jeep.drive(0.5f, 1.0f, 1.0f));
  jeep.engineSound->settleToIdle(0.16f);
  EXPECT_TRUE(jeep.engineSound->settled());
  jeep.drive(2.0f, 1.0f, 1.0f);
  const std::vector<int> settled = jeep.drive(0.5f, 1.0f, 1.0f);
  const double idleHz = 30.0 + 150.0 * 0.16;
  EXPECT_NEAR(fundamentalHz(settled), idleHz, 0.15 * idleHz) << "at idle, not at the red line";
  EXPECT_LT(rms(settled), 0.4 * driving) << "quieter under the celebration, by 8 dB or more";
  EXPECT_GT(rms(settled), 0.02 * driving) << "but still idling";
}
