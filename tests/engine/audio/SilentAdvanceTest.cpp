// Running with no output device moves voices on without rendering them: every
// voice must end up exactly where mixing the same frames would have left it,
// or sounds would end early, late, or never free their voices.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Mixer.h"
#include "tests/engine/audio/AudioTestKit.h"

using namespace engine::audio;
using namespace audio_kit;

namespace {

// One stretch of frames run with a fixed voice state and global pause. The steps of a case follow
// one another on the same voice, so each starts where the last left it.
struct Step {
  VoiceState state;
  bool globalPause;
  int frames;
};

// The step lengths are picked so a boundary falls inside a step: at pitch 2 a 3000-frame clip
// lasts 1500 output frames, so 1400 stops short of the end and the next 300 cross it.
struct Case {
  const char* what;
  int clipFrames;  // 0: a generator instead of a clip
  float pitch;
  bool loop;
  std::uint64_t startFrame;
  std::vector<Step> steps;
};

class Hum : public Generator {
 public:
  void render(float* out, int frames, float, float) override { std::fill(out, out + frames, 0.25f); }
};

}  // namespace

TEST(SilentAdvance, LeavesEveryVoiceWhereMixingWouldHave) {
  const VoiceState P = VoiceState::Playing, H = VoiceState::Paused, S = VoiceState::Stopped;
  const std::vector<Case> cases = {
      {"a one-shot runs to its end", 3000, 1.0f, false, 0, {{P, false, 1000}, {P, false, 4096}}},
      {"a raised pitch ends it sooner", 3000, 2.0f, false, 0, {{P, false, 1400}, {P, false, 300}}},
      {"a loop wraps", 1000, 1.5f, true, 0, {{P, false, 777}, {P, false, 5000}}},
      {"a paused voice fades then holds", 50000, 1.0f, false, 0, {{P, false, 600}, {H, false, 2000}, {P, false, 500}}},
      {"the global pause fades then freezes", 50000, 1.0f, true, 0, {{P, false, 300}, {P, true, 3000}, {P, false, 700}}},
      {"a voice joined midway fades in", 50000, 0.5f, false, 20000, {{P, false, 100}, {P, false, 900}}},
      {"a stopped voice stays put", 5000, 1.0f, false, 0, {{S, false, 2000}}},
      {"a generator counts its frames", 0, 1.0f, true, 0, {{P, false, 1000}, {H, false, 1000}, {P, false, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The snapshot gets only a raw pointer, so this local keeps the clip alive through all the
    // steps. A null clip selects the generator below.
    const ClipPtr clip = c.clipFrames > 0 ? constant(1000, c.clipFrames) : nullptr;
    Hum hum;
    MixSnapshot snapshot;
    VoiceCommand& v = snapshot.voices[3];
    v.clip = clip.get();
    v.generator = clip ? nullptr : &hum;
    v.pitch = c.pitch;
    v.loop = c.loop;
    v.serial = 1;
    v.startPos = c.startFrame << kFracBits;
    // Both mixers live as long as the case, since position and fades must carry over from step to
    // step.
    Mixer heard, unheard;
    std::vector<std::int16_t> out;
    for (const Step& s : c.steps) {
      v.state = s.state;
      // Two samples for each frame, left and right.
      out.resize(2 * static_cast<std::size_t>(s.frames));
      heard.mix(snapshot, s.globalPause, out.data(), s.frames);
      unheard.advance(snapshot, s.globalPause, s.frames);
      MixReport a, b;
      heard.report(1, a);
      unheard.report(1, b);
      // The shift drops the fraction, so the two must agree on the whole frame, not on the part
      // between frames.
      EXPECT_EQ(b.voices[3].pos >> kFracBits, a.voices[3].pos >> kFracBits);
      EXPECT_EQ(b.voices[3].finished, a.voices[3].finished);
    }
  }
}
