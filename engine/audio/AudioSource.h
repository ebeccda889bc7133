#pragma once
// A sound played from a scene object: one clip with a volume, pitch and loop
// flag. It plays through the engine's AudioSystem when there is one; without
// it the source is silent but keeps time, so a one-shot still ends. Sources
// stop when their object is deactivated or destroyed; the global pause leaves
// their state alone.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace engine::audio {

class AudioSource : public Behaviour<AudioSource> {
 public:
  AudioSource() = default;
  explicit AudioSource(ClipPtr clip) : clip_(std::move(clip)) {}
  // A copy takes the settings; it is not playing.
  AudioSource(const AudioSource& o);

  const ClipPtr& clip() const { return clip_; }
  // Changing the clip stops the source.
  void setClip(ClipPtr clip);
  float volume() const { return settings_.volume; }
  void setVolume(float v);
  float pitch() const { return settings_.pitch; }
  void setPitch(float p);
  bool loop() const { return settings_.loop; }
  void setLoop(bool on);
  // The mixer bus it plays on: Effects unless told (the music says Music).
  Bus bus() const { return settings_.bus; }
  void setBus(Bus bus);
  // Plays each time the component becomes active and enabled.
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool on) { playOnAwake_ = on; }

  // Starts the clip from the beginning, or resumes it when paused.
  void play();
  // Stops and rewinds.
  void stop();
  // Holds the position; play() resumes from it.
  void pause();
  // Playing and not paused (a one-shot stops being so at its end).
  bool isPlaying() const;
  bool isPaused() const;
  // Seconds into the clip.
  double time() const;
  // Moves the position of a playing or paused source (seconds, clamped to the clip).
  void setTime(double seconds);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  enum class State { Stopped, Playing, Paused };
  AudioSystem* system() const;
  // The voice still plays our clip (a finished one-shot's voice is freed by the system).
  bool voiceAlive() const;
  void settingsChanged();
  void silentAdvance(double seconds);

  ClipPtr clip_;
  VoiceSettings settings_;
  bool playOnAwake_ = false;
  // Runtime state, not copied.
  VoiceHandle voice_;
  bool voiced_ = false;  // the current play went to a voice (not silent timekeeping)
  State state_ = State::Stopped;
  double silentTime_ = 0.0;  // position kept here while no voice plays the clip
};

}  // namespace engine::audio
