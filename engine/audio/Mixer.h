#pragma once
// The mixing itself, free of threads and devices: given the game's latest
// snapshot of every voice, it renders interleaved stereo 16-bit frames and
// reports where each voice has got to. AudioSystem runs it on the device's
// audio thread, or on the main thread when tests or a headless run pull
// output themselves. Private to engine/audio.
#include <array>
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Generator.h"
#include "engine/audio/MasterBus.h"

namespace engine::audio {

inline constexpr int kMaxVoices = 32;
// Gain changes (volume, stop, pause, the global pause) are spread over this
// many frames (about 6 ms) so they never click.
inline constexpr int kRampFrames = 256;
// Positions are fixed point: frames in the high 32 bits, the fraction below.
inline constexpr int kFracBits = 32;

enum class VoiceState : std::uint8_t { Stopped, Playing, Paused };

// Every voice plays on one bus; each bus has a gain of its own (the settings'
// volumes) before they meet on the master.
enum class Bus : std::uint8_t { Music = 0, Engine = 1, Effects = 2 };
inline constexpr int kBusCount = 3;
inline constexpr int busIndex(Bus b) { return static_cast<int>(b); }
// The balance between the buses at a gain of 1: the running engine is a
// constant, broadband sound and would bury the music on a phone's speaker at
// the level of a one-shot, so its bus sits well down (-11 dB, and shaped by
// EngineBusTone): floored, it stays 3 to 6 dB under the music in every octave
// from 125 Hz to 2 kHz.
inline constexpr std::array<float, kBusCount> kBusTrim = {1.0f, 0.28f, 1.0f};

// What the game wants one voice to do. Plain data: it is copied across threads.
struct VoiceCommand {
  const AudioClip* clip = nullptr;   // kept alive by the main thread while referenced
  Generator* generator = nullptr;    // likewise
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  Bus bus = Bus::Effects;
  VoiceState state = VoiceState::Stopped;
  // A new serial asks the mixer to (re)start at startPos; 0 means never started.
  std::uint32_t serial = 0;
  std::uint64_t startPos = 0;
  float paramA = 0.0f, paramB = 0.0f;  // a generator's inputs
};

struct MixSnapshot {
  std::uint64_t seq = 0;  // increases with every snapshot published
  std::array<VoiceCommand, kMaxVoices> voices{};
  std::array<float, kBusCount> busGain{1.0f, 1.0f, 1.0f};  // the settings' volumes, 0..1
};

// Where one voice is, as of the end of the last buffer mixed.
struct VoiceReport {
  std::uint32_t serial = 0;  // the start this position belongs to
  std::uint64_t pos = 0;
  bool finished = false;  // a one-shot reached its end
  bool silent = false;    // its gain is at zero: a stopped voice has faded out
};

struct MixReport {
  std::uint64_t seq = 0;  // the snapshot the last buffer was mixed from
  std::array<VoiceReport, kMaxVoices> voices{};
  bool closed = false;  // the close fade has reached silence
};

class Mixer {
 public:
  // Mixes `frames` interleaved stereo frames from the snapshot into out.
  // Allocation-free; the global pause fades the output out, then freezes
  // every voice. `closing` fades the output out for good (the device is
  // about to stop); the voices play on underneath.
  void mix(const MixSnapshot& snapshot, bool paused, std::int16_t* out, int frames, bool closing = false);
  // The mix's shaping: the engine bus's tone and the master bus's headroom,
  // DC filter and limiter (on by default).
  void setMastering(bool on) { master_.setEnabled(on); }
  // Moves every voice on by `frames` as mix() would, without making a sound:
  // for running with no output, where only positions and endings matter.
  void advance(const MixSnapshot& snapshot, bool paused, int frames);
  // Fills the report with every voice's position after the last mix.
  void report(std::uint64_t seq, MixReport& out) const;

 private:
  static constexpr int kChunk = 256;
  struct Run {
    std::uint32_t serial = 0;
    std::uint64_t pos = 0;
    float gain = 0.0f;
    bool finished = false;
  };
  // Puts each voice whose serial changed back at its start position.
  void restartChanged(const MixSnapshot& snapshot);
  void mixChunk(const MixSnapshot& snapshot, bool paused, bool closing, std::int16_t* out, int frames);
  void advanceChunk(const MixSnapshot& snapshot, bool paused, int frames);
  // A voice's position step per output frame, in fixed point.
  static std::uint64_t step(const VoiceCommand& c);
  void mixClip(const VoiceCommand& c, Run& r, int frames, float* left, float* right);
  void mixGenerator(const VoiceCommand& c, Run& r, int frames, float* left, float* right);

  std::array<Run, kMaxVoices> runs_{};
  float pauseGain_ = 1.0f;
  std::array<float, kBusCount> busGain_ = kBusTrim;  // gliding after the snapshot's
  EngineBusTone engineTone_;
  MasterBus master_;
  float left_[kBusCount][kChunk]{}, right_[kBusCount][kChunk]{}, scratch_[kChunk]{};
};

}  // namespace engine::audio
