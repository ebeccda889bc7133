#pragma once
// The synthesized engine note behind EngineSound: a small off-road engine.
//
// The firing frequency runs from 30 Hz at idle to 180 Hz at the red line.
// One wavetable cycle covers two firings, so besides the firing harmonics it
// carries a little of the half-order "lump" that makes a single-cylinder
// engine sound uneven. Throttle crossfades from a soft table (few, falling
// harmonics) to a hard one (many, with a boxy resonance), deepens the
// cycle-to-cycle jitter, and adds exhaust puffs of filtered noise on every
// firing; a low rumble of noise sits underneath. Both inputs are smoothed
// per sample (about 40 ms), so setting them once a frame never zippers.
#include <cstdint>

#include "engine/audio/Generator.h"

namespace engine::audio {

class EngineSynth : public Generator {
 public:
  static constexpr float kIdleHz = 30.0f;
  static constexpr float kRedlineHz = 180.0f;

  explicit EngineSynth(std::uint32_t seed = 0x5eed1234u);

  // a = revs 0..1, b = throttle 0..1.
  void render(float* out, int frames, float a, float b) override;

  // The firing frequency the revs ask for.
  static float firingHz(float revs) { return kIdleHz + (kRedlineHz - kIdleHz) * revs; }

 private:
  float noise();

  float revs_ = 0.0f, throttle_ = 0.0f;  // smoothed inputs
  bool primed_ = false;                  // the first render starts the smoothing at the inputs
  double phase_ = 0.0;                   // 0..1 over two firings
  float jitterFreq_ = 1.0f;
  float jitterAmp_ = 1.0f, amp_ = 1.0f;
  float puffA_ = 0.0f, puffB_ = 0.0f, puffLow_ = 0.0f, rumble_ = 0.0f;
  float dcIn_ = 0.0f, dcOut_ = 0.0f;
  std::uint32_t rng_;
};

}  // namespace engine::audio
