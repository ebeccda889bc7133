#pragma once
// The game's sound output: an engine module the app owns, reached through
// engine.service<AudioSystem>(). Components work without it and stay silent.
//
// Threads. Every voice's settings live on the main thread, in this object.
// When a device is open the mixer runs on the device's own audio thread (an
// OutputDevice the platform provides pulls every buffer). The two threads never
// share a lock or a mutable structure; they swap whole values through two
// lock-free triple buffers:
//   main -> audio  a MixSnapshot of all voices (clip pointer, volume, pitch,
//                  loop, state, a start serial), published at the end of each
//                  frame when something changed;
//   audio -> main  a MixReport of where each voice got to and which one-shots
//                  finished, published after every buffer mixed.
// The audio thread never waits, allocates or frees: it reads raw clip and
// generator pointers from the snapshot, while this object keeps the owning
// shared_ptrs. A clip or generator taken off a voice is only let go once a
// report shows the mixer has moved on to a snapshot without it. The global
// pause is a single atomic flag, handed over at the same sync point, so
// setting it every frame costs nothing; the mixer fades it in and out over a
// few milliseconds. Starts, seeks and restarts are expressed as a new serial
// per voice, so a snapshot the mixer skips loses nothing: it always acts on
// the newest state.
//
// Without an output thread (tests, headless runs) the same mixer runs on the
// main thread: either the caller pulls frames with mix(), or followFrames()
// makes each engine frame mix as many frames as its real delta covers.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Generator.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/OutputDevice.h"
#include "engine/audio/TripleBuffer.h"
#include "engine/core/Engine.h"

namespace engine::audio {

// Names one voice of the system; it goes stale when the voice is released or finishes.
struct VoiceHandle {
  int slot = -1;
  std::uint32_t generation = 0;
};

struct VoiceSettings {
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback rate, 1 = as recorded
  bool loop = false;
  Bus bus = Bus::Effects;
};

struct AudioConfig {
  int bufferFrames = 1024;  // frames per device callback (23 ms at 44.1 kHz)
  // The mix's shaping: the engine bus's tone, the master bus's headroom, DC
  // filter and limiter. Off, the output is the voices' exact sum (with the
  // buses' gains): only for tests that read positions and notes out of the samples.
  bool mastering = true;
};

class AudioSystem : public EngineModule {
 public:
  explicit AudioSystem(AudioConfig config = {});
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;
  ~AudioSystem() override;

  // Adds the module to the engine and provides it as its AudioSystem service.
  // Declare the AudioSystem before the Engine so it outlives the scenes' sources.
  void install(Engine& engine);

  // Opens the platform's output device (44.1 kHz stereo 16-bit, the
  // configured buffer) and lets its thread pull the mix. False, with the
  // reason in error, when it has none. The device must outlive closeDevice().
  bool openDevice(OutputDevice& device, std::string* error = nullptr);
  // Fades the output out over a few milliseconds, then stops the device and
  // waits for its thread; safe when none is open.
  void closeDevice();
  // A device is open and its thread plays the mix.
  bool deviceOpen() const { return device_ != nullptr; }
  // For an output that runs an audio thread of its own (an OutputDevice is
  // one): from here on only that thread calls pull(), and the main thread no
  // longer mixes.
  void beginExternalOutput();
  // Mixes the next interleaved stereo frames: the audio thread's one call.
  // Allocation-free and lock-free.
  void pull(std::int16_t* out, int frames);
  // The audio thread has stopped calling pull() (its thread is joined).
  void endExternalOutput();
  // Some audio thread (the device's or another) owns the mixing.
  bool externalOutput() const { return external_; }

  // Without a device, each engine frame moves the voices on by the frames its
  // real delta covers, so sounds progress and finish as they would when heard.
  void followFrames(bool on) { followFrames_ = on; }

  // Pulls interleaved stereo frames on the main thread (no output thread):
  // the in-process path tests listen to. Applies pending changes first.
  void mix(std::int16_t* out, int frames);

  // Pauses every voice's output without losing its position. It takes effect
  // at the next sync (the end of the frame; call sync() to apply it at once),
  // so setting it again, or flipping it and back within a frame, is never
  // heard. The game clock's time scale never pauses sound.
  void setPaused(bool paused);
  // The global pause as last set.
  bool paused() const { return paused_; }

  // The gain of one bus (music, engine, effects), 0..1: the settings'
  // volumes. It glides, and takes effect at the next sync like any change.
  void setBusGain(Bus bus, float gain);
  float busGain(Bus bus) const;

  // Plays the clip once on a voice of its own that frees itself at the end.
  // False when the clip is null or every voice is busy.
  bool playOneShot(ClipPtr clip, float volume = 1.0f, float pitch = 1.0f);

  // Voices, for the audio components. Starting returns a stale handle when every voice is busy.
  VoiceHandle startClip(ClipPtr clip, const VoiceSettings& settings, double startSeconds = 0.0);
  VoiceHandle startGenerator(std::shared_ptr<Generator> generator, float volume, Bus bus = Bus::Effects);
  // The voice still exists (playing or paused); false once it finished or was released.
  bool alive(VoiceHandle h) const { return find(h) != nullptr; }
  // The voice holds its position, silent (its own pause, apart from the global one).
  bool voicePaused(VoiceHandle h) const;
  void setVoicePaused(VoiceHandle h, bool paused);
  // Volume, pitch and loop of a playing voice; volume changes glide.
  void setVoiceSettings(VoiceHandle h, const VoiceSettings& settings);
  void setVoiceVolume(VoiceHandle h, float volume);
  // The two inputs a generator voice hands its generator every buffer.
  void setGeneratorInputs(VoiceHandle h, float a, float b);
  // Playback position in seconds as of the last buffer mixed (0 for a stale handle).
  double voiceTime(VoiceHandle h) const;
  // Restarts a clip voice at the position (seconds, clamped to the clip), fading in.
  void seekVoice(VoiceHandle h, double seconds);
  // Fades the voice out and frees it; the handle is reset.
  void release(VoiceHandle& h);
  // Voices in use (playing or paused).
  int activeVoices() const;

  // Applies the mixer's latest report and publishes pending changes and the pause.
  void sync();

  // The frame's sync point (and, when following frames, its mixing).
  void endFrame(Engine& engine) override;

 private:
  struct Slot {
    std::uint32_t generation = 0;
    bool inUse = false;
    ClipPtr clip;
    std::shared_ptr<Generator> generator;
    VoiceCommand command;
    std::uint64_t stoppedSeq = 0;  // the first snapshot that tells the mixer it stopped
  };
  struct Retired {
    std::uint64_t seq;  // the first snapshot published without it
    std::shared_ptr<const void> object;
  };

  Slot* find(VoiceHandle h);
  const Slot* find(VoiceHandle h) const;
  // A free slot, oldest freed first so a fading voice gets time to finish.
  int acquireSlot();
  void retire(Slot& s);
  void freeSlot(Slot& s);
  void collectReport();
  void publish();
  void releaseRetired();

  AudioConfig config_;
  std::vector<Slot> slots_;
  int nextSlot_ = 0;
  std::uint64_t seq_ = 0;
  bool dirty_ = false;
  bool paused_ = false;
  bool followFrames_ = false;
  double pendingFrames_ = 0.0;
  std::vector<Retired> retired_;
  std::array<float, kBusCount> busGain_{1.0f, 1.0f, 1.0f};
  OutputDevice* device_ = nullptr;
  bool external_ = false;  // an audio thread pulls the output

  // Shared with the audio thread.
  TripleBuffer<MixSnapshot> commands_;
  TripleBuffer<MixReport> reports_;
  std::atomic<bool> pausedShared_{false};
  // Closing: the audio thread fades out and counts the silent frames it has
  // played since, so the device stops only once the fade has been heard.
  std::atomic<bool> closing_{false};
  std::atomic<int> closedFrames_{0};
  // Touched only by whichever thread mixes (the output's, or the main thread without one).
  Mixer mixer_;
};

}  // namespace engine::audio
