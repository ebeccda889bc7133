#pragma once
// The jeep's running engine: a continuous synthesized note (EngineSynth)
// that plays while the component is active and enabled, on the mixer's
// engine bus. The vehicle sets revs and throttle every frame; the sound
// glides after them.
//
// It follows the game clock, as the jeep it belongs to does: when the clock
// stops (a time scale of 0, or the near-frozen 0.0001 behind the failure
// panels) the jeep stands frozen, and its engine fades out within a fraction
// of a second instead of droning on at frozen revs; it fades back in when the
// clock runs again. After the run is over (settleToIdle) it winds down to
// idle and quiets, whatever the tumbling wheels do to the revs.
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace engine::audio {

class EngineSound : public Behaviour<EngineSound> {
 public:
  // Below this time scale the clock counts as stopped.
  static constexpr float kStoppedTimeScale = 0.01f;
  // Seconds to fade out when the clock stops (and back in when it runs).
  static constexpr float kClockFadeSeconds = 0.12f;
  // After settleToIdle: the share of the volume it settles at, and how long it takes.
  static constexpr float kSettledLevel = 0.3f;
  static constexpr float kSettleSeconds = 1.5f;

  EngineSound() = default;
  // A copy takes the settings; it starts its own note when enabled.
  EngineSound(const EngineSound& o);

  // Engine speed, 0 = idle .. 1 = red line.
  void setRevs(float revs);
  float revs() const { return revs_; }
  // Pedal, 0 = off .. 1 = floored: louder and rougher.
  void setThrottle(float throttle);
  float throttle() const { return throttle_; }
  void setVolume(float volume);
  float volume() const { return volume_; }
  // The note is on a voice of the audio system.
  bool isPlaying() const;

  // The run is over (the finish is crossed): from now on the throttle is cut
  // and the revs glide to `idleRevs`, the note quietening under whatever
  // follows. The revs and throttle set afterwards are ignored.
  void settleToIdle(float idleRevs = 0.16f);
  bool settled() const { return settled_; }
  // What the voice is asked for now: volume times the clock's and the settle's fades.
  float heardVolume() const { return volume_ * clockGain_ * settleGain_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  AudioSystem* system() const;
  void push();

  float revs_ = 0.0f, throttle_ = 0.0f, volume_ = 1.0f;
  // Runtime state, not copied.
  float clockGain_ = 1.0f, settleGain_ = 1.0f;
  bool settled_ = false;
  float idleRevs_ = 0.16f, settledRevs_ = 0.0f;
  VoiceHandle voice_;
};

}  // namespace engine::audio
