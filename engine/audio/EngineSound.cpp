#include "engine/audio/EngineSound.h"

#include <algorithm>

#include "engine/audio/EngineSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine::audio {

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
    if (AudioSystem* s = system()) s->setVoiceVolume(voice_, volume_);
}

bool EngineSound::isPlaying() const {
  const AudioSystem* s = voice_.slot >= 0 ? system() : nullptr;
  return s && s->alive(voice_);
}

void EngineSound::push() {
  if (voice_.slot < 0) return;
  if (AudioSystem* s = system()) s->setGeneratorInputs(voice_, revs_, throttle_);
}

void EngineSound::OnEnable() {
  AudioSystem* s = system();
  if (!s) return;
  voice_ = s->startGenerator(std::make_shared<EngineSynth>(), volume_);
  push();
}

void EngineSound::OnDisable() {
  if (voice_.slot < 0) return;
  if (AudioSystem* s = system()) s->release(voice_);
  voice_ = {};
}

}  // namespace engine::audio
