#pragma once
// The last stage of the mix, between the summed buses and the 16-bit output:
// headroom, a DC-blocking high-pass, a look-ahead peak limiter, and the fades
// that the global pause and closing the device ask for. Runs on whichever
// thread mixes; allocation-free. Private to engine/audio.
#include <cstdint>

namespace engine::audio {

// The engine bus's tone. The engine note is broadband and constant; left flat
// it fills the 1-2 kHz octaves a phone's speaker plays best, exactly where the
// music's melody lives, while its low end, which tells the revs, is lost in
// the speaker. So its top is rolled off (a first-order low-pass) and its
// bottom lifted a little (a low shelf), and the music stays on top across
// the speaker's range.
class EngineBusTone {
 public:
  float process(float x, int channel);

 private:
  float low_[2]{}, top_[2]{};
};

class MasterBus {
 public:
  // The sum is taken down by this much first, so a few loud voices together
  // meet the limiter gently instead of being squashed hard (-2 dB).
  static constexpr float kHeadroom = 0.8f;
  // No sample leaves louder than this (-1 dBFS, in 16-bit units).
  static constexpr float kCeiling = 29200.0f;
  // The limiter sees this many frames ahead (1.5 ms), so its gain is already
  // down when a peak arrives: no overshoot, and no click from a sudden drop.
  static constexpr int kLookAhead = 64;
  // The quit fade, in frames (5 ms).
  static constexpr int kCloseFadeFrames = 220;

  MasterBus();

  // Off, samples pass through unchanged (apart from the fades): for hearing
  // the voices' exact sum.
  void setEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }

  // One stereo frame in (16-bit units, any size), one out. `pauseGain` is the
  // global pause's own ramp (0..1); `closing` fades the output out for good.
  void process(float inL, float inR, float pauseGain, bool closing, std::int16_t* out);

  // The close fade has reached silence.
  bool closed() const { return closeGain_ == 0.0f; }
  // Current limiter gain (1 = not limiting), for tests and meters.
  float limiterGain() const { return release_; }

 private:
  void limit(float& l, float& r);

  bool enabled_ = true;
  // DC blocker state, per channel.
  float dcInL_ = 0.0f, dcOutL_ = 0.0f, dcInR_ = 0.0f, dcOutR_ = 0.0f;
  // Limiter: the delayed input, the gain each frame may have, and the window minima of it.
  float delayL_[kLookAhead]{}, delayR_[kLookAhead]{};
  float need_[kLookAhead]{}, floor_[kLookAhead]{};
  int at_ = 0;
  float release_ = 1.0f;
  float closeGain_ = 1.0f;
};

}  // namespace engine::audio
