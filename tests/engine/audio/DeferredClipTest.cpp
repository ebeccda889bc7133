// Deferred clips: made once, when first needed, on the thread that starts
// them, and heard exactly as an eager clip with the same samples.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "tests/engine/audio/AudioTestKit.h"

using engine::audio::AudioClip;
using engine::audio::AudioSystem;
using namespace audio_kit;

namespace {

struct Counted {
  std::shared_ptr<std::atomic<int>> makes = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<std::thread::id> madeOn = std::make_shared<std::thread::id>();
  ClipPtr clip;
  explicit Counted(std::int16_t value, int frames) {
    auto makes_ = makes;
    auto on = madeOn;
    clip = std::make_shared<const AudioClip>("deferred", 1, [=] {
      ++*makes_;
      *on = std::this_thread::get_id();
      return std::vector<std::int16_t>(static_cast<std::size_t>(frames), value);
    });
  }
};

}  // namespace

TEST(DeferredClip, IsMadeWhenAVoiceStartsItOnTheStartingThreadAndSoundsLikeAnEagerOne) {
  Counted lazy(1234, 3000);
  EXPECT_FALSE(lazy.clip->made());
  EXPECT_EQ(*lazy.makes, 0);

  AudioSystem system;
  system.startClip(lazy.clip, {});
  EXPECT_TRUE(lazy.clip->made());
  EXPECT_EQ(*lazy.madeOn, std::this_thread::get_id());
  const std::vector<int> heard = listen(system, 4000);

  AudioSystem reference;
  reference.startClip(constant(1234, 3000), {});
  EXPECT_EQ(heard, listen(reference, 4000));
  EXPECT_EQ(lazy.clip->frames(), 3000u);
  EXPECT_EQ(*lazy.makes, 1);
}

TEST(DeferredClip, AskedFromManyThreadsAtOnceItIsMadeOnce) {
  Counted lazy(7, 100000);
  std::vector<std::thread> askers;
  std::atomic<std::size_t> frames{0};
  for (int i = 0; i < 8; ++i) askers.emplace_back([&] { frames += lazy.clip->frames(); });
  for (auto& t : askers) t.join();
  EXPECT_EQ(*lazy.makes, 1);
  EXPECT_EQ(frames.load(), 8u * 100000u);
  EXPECT_EQ(lazy.clip->sample(99999), 7);
}

// A stopped voice lets go of its clip once it has faded out, so a scene's
// music goes with the scene instead of waiting for its slot to be taken again;
// the fade itself is still heard.
TEST(StoppedVoice, LetsGoOfItsClipOnceFadedOutAndNotBefore) {
  AudioSystem system(kExactSum);
  const ClipPtr clip = constant(8000, 44100);
  engine::audio::VoiceSettings looping;
  looping.loop = true;
  engine::audio::VoiceHandle h = system.startClip(clip, looping);
  listen(system, 1000);
  EXPECT_EQ(clip.use_count(), 2) << "the playing voice holds it";

  system.release(h);
  const std::vector<int> fade = listen(system, engine::audio::kRampFrames / 4);
  EXPECT_GT(fade.front(), 0) << "cut instead of faded";
  EXPECT_EQ(clip.use_count(), 2) << "freed while the mixer still reads it";

  listen(system, 2 * engine::audio::kRampFrames);
  listen(system, 16);
  EXPECT_EQ(clip.use_count(), 1) << "a silent stopped voice still holds its clip";
  EXPECT_EQ(listen(system, 64), std::vector<int>(64, 0));
}
