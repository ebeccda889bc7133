// The real SDL output path, on SDL's dummy driver: the device thread pulls
// buffers from the mixer while the game runs frames on the main thread, and
// stops pulling while the device is paused.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/EngineSound.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "platform/SdlAudioDevice.h"
#include "tests/engine/audio/AudioTestKit.h"
#include "tests/kit/TestGame.h"

using engine::audio::AudioSource;
using engine::audio::AudioSystem;
using platform::SdlAudioDevice;

TEST(AudioDevice, PlaysAClipThroughTheDummyDriverWhileFramesRun) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudioDevice device;
  AudioSystem audio{audio_kit::kExactSum};
  kit::TestGame game;
  audio.install(game.engine());
  std::string error;
  ASSERT_TRUE(audio.openDevice(device, &error)) << error;
  ASSERT_TRUE(audio.deviceOpen());

  AudioSource* source = nullptr;
  game.engine().scenes().registerScene(0, "Sound", engine::SimpleSceneBuilder([&](engine::Scene& s) {
    source = &s.createObject("coin").addComponent<AudioSource>(audio_kit::sine(20, 4410, 8000.0f));  // 0.1 s
    source->setPlayOnAwake(true);
  }));
  game.engine().scenes().loadScene(0);
  game.frames(1);
  ASSERT_TRUE(source->isPlaying());

  // Frames at roughly real speed until the device has played the clip to
  // its end; the dummy driver consumes a buffer every 23 ms or so.
  bool progressed = false;
  for (int frame = 0; frame < 300 && source->isPlaying(); ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    game.frames(1);
    audio.setPaused(false);  // as the game does each frame
    progressed = progressed || source->time() > 0.0;
  }
  EXPECT_TRUE(progressed);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(audio.activeVoices(), 0);

  // Without a device the main thread mixes again.
  audio.closeDevice();
  EXPECT_FALSE(audio.deviceOpen());
  source->play();
  EXPECT_EQ(audio_kit::listen(audio, 100)[0], 0);
  EXPECT_NE(audio_kit::listen(audio, 100)[10], 0);
}

TEST(AudioDevice, AMissingDriverIsReportedAndLeavesTheSystemUsable) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudioDevice device;
  AudioSystem audio{audio_kit::kExactSum};
  std::string error;
  EXPECT_FALSE(audio.openDevice(device, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(audio.deviceOpen());
  audio.startClip(audio_kit::constant(1234, 1000), {});
  EXPECT_EQ(audio_kit::listen(audio, 10)[5], 1234);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(AudioDevice, ClipsComeAndGoWhileTheDeviceThreadMixesThem) {
  // Every frame a fresh clip is played and forgotten, a looping source is
  // restarted and the engine note moves, all while the device thread mixes.
  // The system must keep each clip alive exactly as long as the mixer might
  // read it (the sanitizers watch for the rest), and no longer.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudioDevice device;
  AudioSystem audio{audio_kit::kExactSum};
  kit::TestGame game;
  audio.install(game.engine());
  std::string error;
  ASSERT_TRUE(audio.openDevice(device, &error)) << error;
  AudioSource* loop = nullptr;
  engine::audio::EngineSound* engineNote = nullptr;
  game.engine().scenes().registerScene(0, "Busy", engine::SimpleSceneBuilder([&](engine::Scene& s) {
    loop = &s.createObject("music").addComponent<AudioSource>(audio_kit::sine(5, 2205, 3000.0f));
    loop->setLoop(true);
    engineNote = &s.createObject("jeep").addComponent<engine::audio::EngineSound>();
  }));
  game.engine().scenes().loadScene(0);
  game.frames(1);

  std::vector<std::weak_ptr<const engine::audio::AudioClip>> played;
  for (int frame = 0; frame < 120; ++frame) {
    {
      auto clip = audio_kit::constant(static_cast<std::int16_t>(100 + frame), 300 + 7 * frame);
      played.push_back(clip);
      audio.playOneShot(std::move(clip), 0.5f);
    }
    if (frame % 3 == 0) loop->play();
    if (frame % 7 == 0) loop->setClip(audio_kit::sine(3 + frame % 5, 2205, 2000.0f));
    engineNote->setRevs(static_cast<float>(frame % 40) / 40.0f);
    audio.setPaused(frame % 50 > 45);
    game.frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
  audio.closeDevice();
  std::size_t alive = 0;
  for (const auto& w : played) alive += !w.expired();
  EXPECT_LE(alive, static_cast<std::size_t>(engine::audio::kMaxVoices)) << "clips the mixer is done with are kept";
}

TEST(AudioDevice, APausedDevicePullsNothingUntilResumed) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudioDevice device;
  std::atomic<int> pulls{0};
  std::string error;
  ASSERT_TRUE(device.open({44100, 2, 512},
                          [&](std::int16_t* out, int frames) {
                            std::fill(out, out + 2 * frames, std::int16_t{0});
                            pulls.fetch_add(1);
                          },
                          &error))
      << error;
  auto pullsWithin = [&](int atLeast, int ms) {
    for (int waited = 0; waited < ms && pulls.load() < atLeast; waited += 5)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return pulls.load() >= atLeast;
  };
  ASSERT_TRUE(pullsWithin(2, 2000)) << "the device never pulled";
  device.pause();
  const int paused = pulls.load();
  std::this_thread::sleep_for(std::chrono::milliseconds(120));  // several buffers' worth
  EXPECT_EQ(pulls.load(), paused);
  device.resume();
  EXPECT_TRUE(pullsWithin(paused + 2, 2000)) << "it did not start again";
  device.close();
  const int closed = pulls.load();
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(pulls.load(), closed);
  EXPECT_FALSE(device.isOpen());
}
