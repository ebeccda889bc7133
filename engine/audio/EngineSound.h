#pragma once
// The jeep's running engine: a continuous synthesized note (EngineSynth)
// that plays while the component is active and enabled. The vehicle sets
// revs and throttle every frame; the sound glides after them.
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace engine::audio {

class EngineSound : public Behaviour<EngineSound> {
 public:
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

  void OnEnable() override;
  void OnDisable() override;

 private:
  AudioSystem* system() const;
  void push();

  float revs_ = 0.0f, throttle_ = 0.0f, volume_ = 1.0f;
  VoiceHandle voice_;
};

}  // namespace engine::audio
