// The mixer through the in-process path: sums, saturation, volume, channels,
// loops, one-shot ends, the global pause and letting go of clips.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "tests/engine/audio/AudioTestKit.h"

using engine::audio::AudioSystem;
using engine::audio::kRampFrames;
using engine::audio::VoiceHandle;
using engine::audio::VoiceSettings;
using namespace audio_kit;

namespace {

VoiceSettings withVolume(float v) {
  VoiceSettings s;
  s.volume = v;
  return s;
}

VoiceSettings looping(float pitch = 1.0f) {
  VoiceSettings s;
  s.loop = true;
  s.pitch = pitch;
  return s;
}

}  // namespace

TEST(Mixer, TwoSourcesSumAndALoudSumSaturatesInsteadOfWrapping) {
  struct Case {
    std::int16_t a, b;
    int expected;
  };
  for (const Case& c : {Case{1000, 2000, 3000}, Case{20000, -5000, 15000}, Case{30000, 30000, 32767},
                        Case{-30000, -30000, -32768}, Case{32767, 32767, 32767}}) {
    SCOPED_TRACE(testing::Message() << c.a << " + " << c.b);
    AudioSystem system(kExactSum);
    system.startClip(constant(c.a, 4000), {});
    system.startClip(constant(c.b, 4000), {});
    std::vector<int> right;
    const std::vector<int> left = listen(system, 1024, &right);
    for (int i = 0; i < 1024; ++i) {
      ASSERT_EQ(left[static_cast<std::size_t>(i)], c.expected) << "frame " << i;
      ASSERT_EQ(right[static_cast<std::size_t>(i)], c.expected) << "frame " << i;
    }
  }
}

TEST(Mixer, VolumeScalesTheOutput) {
  for (float volume : {1.0f, 0.5f, 0.25f, 0.0f}) {
    SCOPED_TRACE(volume);
    AudioSystem system(kExactSum);
    system.startClip(constant(20000, 4000), withVolume(volume));
    const std::vector<int> out = listen(system, 512);
    for (int v : out) ASSERT_NEAR(v, 20000.0f * volume, 1.0f);
  }
}

TEST(Mixer, AVolumeChangeGlidesInsteadOfJumping) {
  AudioSystem system(kExactSum);
  const VoiceHandle h = system.startClip(constant(20000, 40000), {});
  listen(system, 256);
  system.setVoiceVolume(h, 0.0f);
  const std::vector<int> out = listen(system, 2 * kRampFrames);
  EXPECT_GT(out[0], 19000);
  // A full-scale change is spread over the ramp: no step bigger than its share.
  EXPECT_LE(maxStep(out), 20000 / kRampFrames + 2);
  EXPECT_EQ(out.back(), 0);
}

TEST(Mixer, StereoClipKeepsItsChannelsAndMonoFeedsBoth) {
  AudioSystem system(kExactSum);
  std::vector<std::int16_t> lr;
  for (int i = 0; i < 1000; ++i) lr.insert(lr.end(), {1000, -3000});
  system.startClip(std::make_shared<const AudioClip>("stereo", 2, std::move(lr)), {});
  system.startClip(constant(500, 1000), {});
  std::vector<int> right;
  const std::vector<int> left = listen(system, 256, &right);
  EXPECT_EQ(left[100], 1500);
  EXPECT_EQ(right[100], -2500);
}

TEST(Mixer, ALoopWrapsWithoutADiscontinuity) {
  // 10 cycles in 1000 frames: 441 Hz, so the steepest honest step is
  // amplitude * 2 * pi * 441 / 44100 per frame (times the pitch).
  const float amplitude = 20000.0f;
  for (float pitch : {1.0f, 1.5f, 0.7f}) {
    SCOPED_TRACE(pitch);
    AudioSystem system(kExactSum);
    const ClipPtr clip = sine(10, 1000, amplitude);
    system.startClip(clip, looping(pitch));
    const std::vector<int> out = listen(system, 5000);  // crosses the loop point several times
    const double steepest = amplitude * 2.0 * std::numbers::pi * 441.0 * pitch / 44100.0;
    EXPECT_LE(maxStep(out), steepest * 1.02 + 2.0);
    if (pitch == 1.0f) {
      for (int i = 0; i < 5000; ++i) ASSERT_EQ(out[static_cast<std::size_t>(i)], clip->sample(static_cast<std::size_t>(i % 1000)));
    }
  }
}

TEST(Mixer, AOneShotPlaysOnceThenFreesItsVoice) {
  AudioSystem system(kExactSum);
  const VoiceHandle h = system.startClip(ramp(1000), {});
  const std::vector<int> first = listen(system, 600);
  EXPECT_TRUE(system.alive(h));
  EXPECT_NEAR(system.voiceTime(h), 600.0 / 44100.0, 1e-9);
  const std::vector<int> rest = listen(system, 600);
  for (int i = 0; i < 600; ++i) ASSERT_EQ(first[static_cast<std::size_t>(i)], i);
  for (int i = 0; i < 400; ++i) ASSERT_EQ(rest[static_cast<std::size_t>(i)], 600 + i);
  for (int i = 400; i < 600; ++i) ASSERT_EQ(rest[static_cast<std::size_t>(i)], 0) << "after the end, frame " << i;
  EXPECT_FALSE(system.alive(h));
  EXPECT_EQ(system.activeVoices(), 0);
}

TEST(Mixer, GlobalPauseFadesToSilenceHoldsThePositionAndResumesFromIt) {
  AudioSystem system(kExactSum);
  const VoiceHandle h = system.startClip(ramp(20000), {});
  listen(system, 1000);
  system.setPaused(true);
  EXPECT_TRUE(system.paused());
  const std::vector<int> fading = listen(system, 1000);
  EXPECT_GT(fading[0], 900);                       // no jump to zero...
  EXPECT_TRUE(allZero({fading.begin() + kRampFrames, fading.end()}));  // ...but silent after the fade
  const double held = system.voiceTime(h);
  EXPECT_TRUE(allZero(listen(system, 3000)));
  EXPECT_DOUBLE_EQ(system.voiceTime(h), held);
  EXPECT_TRUE(system.alive(h));

  system.setPaused(false);
  const std::vector<int> resumed = listen(system, 1000);
  const int at = static_cast<int>(std::lround(held * 44100.0));
  EXPECT_LT(resumed[0], at);  // fades back in...
  for (int i = kRampFrames; i < 1000; ++i) ASSERT_EQ(resumed[static_cast<std::size_t>(i)], at + i);  // ...from where it stopped
}

TEST(Mixer, SettingThePauseStateAgainChangesNothing) {
  // One system is told the state before every buffer (as the game does each
  // frame); the other only when it changes. They must sound the same.
  AudioSystem everyFrame, onChange;
  everyFrame.startClip(sine(10, 1000, 15000.0f), looping());
  onChange.startClip(sine(10, 1000, 15000.0f), looping());
  const bool states[] = {false, false, true, true, true, false, false, true, false, false};
  bool last = false;
  for (bool state : states) {
    for (int k = 0; k < 4; ++k) {
      everyFrame.setPaused(state);
      if (state != last) onChange.setPaused(state);
      last = state;
      ASSERT_EQ(listen(everyFrame, 300), listen(onChange, 300));
    }
  }
}

TEST(Mixer, PausingAndUnpausingWithinOneFrameIsNeverHeard) {
  // The settings button sets the pause and clears it again in one press. An
  // audio thread mixing in between those two calls must still hear no pause.
  AudioSystem system(kExactSum);
  system.startClip(constant(10000, 100000), {});
  system.beginExternalOutput();
  std::vector<std::int16_t> buffer(2 * 1024);
  for (int frame = 0; frame < 5; ++frame) {
    system.setPaused(true);
    system.pull(buffer.data(), 1024);  // the device thread runs right here
    system.setPaused(false);
    system.sync();  // end of frame
    for (int i = 0; i < 1024; ++i) ASSERT_EQ(buffer[2 * static_cast<std::size_t>(i)], 10000) << "frame " << frame << ", sample " << i;
  }
  system.setPaused(true);  // a real pause still happens, at the frame's end
  system.sync();
  system.pull(buffer.data(), 1024);
  EXPECT_EQ(buffer[2 * 1000], 0);
  system.endExternalOutput();
}

TEST(Mixer, LetsGoOfAClipOnceNoVoiceUsesIt) {
  AudioSystem system(kExactSum);
  std::weak_ptr<const AudioClip> watched;
  {
    ClipPtr clip = constant(1000, 100000);
    watched = clip;
    VoiceHandle h = system.startClip(std::move(clip), {});
    listen(system, 256);
    system.release(h);
  }
  listen(system, 1024);
  // The faded-out voice gives the clip up when its slot is next used.
  const ClipPtr other = constant(1, 64);
  for (int i = 0; i < engine::audio::kMaxVoices; ++i) system.startClip(other, {});
  listen(system, 256);
  EXPECT_TRUE(watched.expired());
}

TEST(Mixer, WithAnOutputThreadAClipOutlivesItsVoiceUntilTheMixerHasMovedOn) {
  // The audio thread's part is played here by calling pull() in between the
  // game's syncs, so each hand-over happens in a known order.
  AudioSystem system(kExactSum);
  system.beginExternalOutput();
  std::vector<std::int16_t> buffer(2 * 256);
  std::weak_ptr<const AudioClip> watched;
  {
    ClipPtr clip = constant(1000, 100000);
    watched = clip;
    VoiceHandle h = system.startClip(std::move(clip), {});
    system.sync();                    // end of frame: the voice is published
    system.pull(buffer.data(), 256);  // the audio thread mixes it
    EXPECT_EQ(buffer[100], 1000);
    system.sync();
    system.release(h);
  }
  for (int i = 0; i < engine::audio::kMaxVoices; ++i) system.startClip(constant(1, 64), {});
  system.sync();  // the clip's voice is reused and the change published...
  EXPECT_FALSE(watched.expired()) << "freed while the audio thread may still be mixing it";
  system.pull(buffer.data(), 256);  // ...the audio thread takes up the new state...
  system.sync();                    // ...and reports that it has
  EXPECT_TRUE(watched.expired());
  system.endExternalOutput();
}
