/*
 * Drives one clip as a stopped, playing or paused source. While a play holds a voice, the
 * AudioSystem keeps its position and decides its end, and each call first checks that the voice is
 * still alive. A play that got no voice counts its own seconds in Update() instead, so it ends or
 * loops on time. Every route to a fresh start or an end goes through stop(), which resets both
 * kinds of state.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine::audio {

// The voice handle stays behind: two sources sharing one would let either stop the other's sound.
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour<AudioSource>(o), clip_(o.clip_), settings_(o.settings_), playOnAwake_(o.playOnAwake_) {}

AudioSystem* AudioSource::system() const { return engine().service<AudioSystem>(); }

bool AudioSource::voiceAlive() const {
  const AudioSystem* s = voiced_ ? system() : nullptr;
  return s && s->alive(voice_);
}

void AudioSource::setClip(ClipPtr clip) {
  if (clip == clip_) return;
  stop();
  clip_ = std::move(clip);
}

void AudioSource::setVolume(float v) {
  settings_.volume = std::clamp(v, 0.0f, 1.0f);
  settingsChanged();
}

void AudioSource::setPitch(float p) {
  settings_.pitch = std::clamp(p, 0.05f, 8.0f);
  settingsChanged();
}

void AudioSource::setLoop(bool on) {
  settings_.loop = on;
  settingsChanged();
}

void AudioSource::setBus(Bus bus) {
  settings_.bus = bus;
  settingsChanged();
}

// Without a live voice the change just waits in settings_, which the next startClip() and the
// silent timekeeping read.
void AudioSource::settingsChanged() {
  if (voiceAlive()) system()->setVoiceSettings(voice_, settings_);
}

void AudioSource::play() {
  if (!clip_ || !isActiveAndEnabled()) return;
  if (state_ == State::Paused) {
    if (voiced_ && !voiceAlive()) {
      // The voice went away under us (the system was replaced); start afresh.
      state_ = State::Stopped;
    } else {
      // A voiced source only gets here with its voice alive, so system() is not null.
      if (voiced_) system()->setVoicePaused(voice_, false);
      state_ = State::Playing;
      return;
    }
  }
  stop();
  state_ = State::Playing;
  if (AudioSystem* s = system()) {
    voice_ = s->startClip(clip_, settings_);
    voiced_ = s->alive(voice_);
    if (!voiced_) engine().log().write("audio: every voice is busy; \"" + clip_->name() + "\" plays silently");
  }
}

void AudioSource::stop() {
  // Releasing a voice that has already ended does nothing, as its slot's generation has moved on.
  if (voiced_)
    if (AudioSystem* s = system()) s->release(voice_);
  voice_ = {};
  voiced_ = false;
  state_ = State::Stopped;
  silentTime_ = 0.0;
}

void AudioSource::pause() {
  if (state_ != State::Playing) return;
  if (voiced_ && !voiceAlive()) {
    stop();  // it had already finished
    return;
  }
  if (voiced_) system()->setVoicePaused(voice_, true);
  state_ = State::Paused;
}

bool AudioSource::isPlaying() const {
  if (state_ != State::Playing) return false;
  // Turns false as soon as the voice ends, even before Update() resets state_.
  return voiced_ ? voiceAlive() : true;
}

bool AudioSource::isPaused() const { return state_ == State::Paused && (!voiced_ || voiceAlive()); }

double AudioSource::time() const {
  if (state_ == State::Stopped) return 0.0;
  if (voiced_) return voiceAlive() ? system()->voiceTime(voice_) : 0.0;
  return silentTime_;
}

void AudioSource::setTime(double seconds) {
  if (state_ == State::Stopped || !clip_) return;
  seconds = std::clamp(seconds, 0.0, clip_->duration());
  if (voiced_) {
    if (voiceAlive()) system()->seekVoice(voice_, seconds);
  } else {
    silentTime_ = seconds;
  }
}

void AudioSource::OnEnable() {
  if (playOnAwake_) play();
}

void AudioSource::OnDisable() { stop(); }

void AudioSource::Update() {
  if (state_ != State::Playing) return;
  if (voiced_) {
    if (!voiceAlive()) stop();  // the one-shot ended: forget the freed voice
    return;
  }
  // Sound ignores the time scale, so silent timekeeping follows real time too.
  silentAdvance(static_cast<double>(engine().clock().unscaledDeltaTime()) * settings_.pitch);
}

// With a 2 s clip at 1.9 s, advancing 0.3 s gives 2.2: a loop carries on at 0.2, a one-shot stops.
// An empty clip stops even when looping, which keeps fmod from dividing by zero.
void AudioSource::silentAdvance(double seconds) {
  const double length = clip_ ? clip_->duration() : 0.0;
  silentTime_ += seconds;
  if (silentTime_ < length) return;
  if (settings_.loop && length > 0.0)
    silentTime_ = std::fmod(silentTime_, length);
  else
    stop();
}

}  // namespace engine::audio
