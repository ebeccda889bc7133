#include "engine/audio/EngineSound.h"

#include <algorithm>

#include "engine/audio/EngineSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine::audio {

namespace {
// Moves v toward target by at most step.
float toward(float v, float target, float step) {
  return v < target ? std::min(v + step, target) : std::max(v - step, target);
}
}  // namespace

EngineSound::EngineSound(const EngineSound& o)
    : Behaviour<EngineSound>(o), revs_(o.revs_), throttle_(o.throttle_), volume_(o.volume_) {}

AudioSystem* EngineSound::system() const { return engine().service<AudioSystem>(); }

void EngineSound::setRevs(float revs) {
  revs_ = std::clamp(revs, 0.0f, 1.0f);
  push();
}

void EngineSound::setThrottle(float throttle) {
  throttle_ = std::clamp(throttle, 0.0f, 1.0f);
  push();
}

void EngineSound::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (voice_.slot >= 0)
    if (AudioSystem* s = system()) s->setVoiceVolume(voice_, heardVolume());
}

bool EngineSound::isPlaying() const {
  const AudioSystem* s = voice_.slot >= 0 ? system() : nullptr;
  return s && s->alive(voice_);
}

void EngineSound::settleToIdle(float idleRevs) {
  if (settled_) return;
  settled_ = true;
  idleRevs_ = std::clamp(idleRevs, 0.0f, 1.0f);
  settledRevs_ = revs_;
  push();
}

void EngineSound::push() {
  if (voice_.slot < 0) return;
  AudioSystem* s = system();
  if (!s) return;
  if (settled_)
    s->setGeneratorInputs(voice_, settledRevs_, 0.0f);
  else
    s->setGeneratorInputs(voice_, revs_, throttle_);
}

void EngineSound::Update() {
  // Real time: the fades must run while the game clock stands still.
  const float dt = engine().clock().unscaledDeltaTime();
  const bool running = engine().clock().timeScale() >= kStoppedTimeScale;
  clockGain_ = toward(clockGain_, running ? 1.0f : 0.0f, dt / kClockFadeSeconds);
  if (settled_) {
    settleGain_ = toward(settleGain_, kSettledLevel, dt * (1.0f - kSettledLevel) / kSettleSeconds);
    // The revs fall like a released pedal's: most of the way in half a second.
    settledRevs_ = toward(settledRevs_, idleRevs_, dt * 2.0f);
    push();
  }
  if (voice_.slot >= 0)
    if (AudioSystem* s = system()) s->setVoiceVolume(voice_, heardVolume());
}

void EngineSound::OnEnable() {
  AudioSystem* s = system();
  if (!s) return;
  // Enabled behind a stopped clock, it starts silent rather than with a burst.
  clockGain_ = engine().clock().timeScale() >= kStoppedTimeScale ? 1.0f : 0.0f;
  voice_ = s->startGenerator(std::make_shared<EngineSynth>(), heardVolume(), Bus::Engine);
  push();
}

void EngineSound::OnDisable() {
  if (voice_.slot < 0) return;
  if (AudioSystem* s = system()) s->release(voice_);
  voice_ = {};
}

}  // namespace engine::audio
