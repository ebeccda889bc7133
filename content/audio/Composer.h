#pragma once
// Turns a style (key, tempo, band, patterns, form, seed) into one rendered
// loop. Private to content/audio; Music.cpp holds the styles.
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "content/audio/Instruments.h"

namespace content::audio {

enum class BassLine { Pump8, RootFifth, Gallop, Syncopated, Walking, OctaveBounce };
enum class Comping { Sustain, Offbeat, Pump8, Arp16, Strum, Stabs };
enum class Groove { Rock, FourFloor, Breakbeat, HalfTime, TwoStep, Ska, Light };

struct Style {
  std::string name;
  int tonic;         // MIDI note of the key's tonic near middle C
  bool mixolydian;   // a flat seventh instead of the major scale's
  float bpm;
  int barsPerChord;  // 1 or 2
  std::string form;  // sections in order, "AABA": A and B use their own progression and motif
  int progressionA, progressionB;
  bool sevenths;     // four-note chords
  BassLine bass;
  Instrument bassSound;
  Comping comping;
  Instrument chordSound;
  Instrument leadSound;
  Groove groove;
  float swing;        // 0 straight .. 0.33 triplet feel on the off-beat eighths
  float leadDensity;  // 0 sparse .. 1 busy
  std::uint32_t seed;
};

// What one session of composing several tracks shares: the drum kit
// (rendered once, every track plays the same kit) and the working buffers,
// reused so each track does not fault in fresh memory.
class Studio {
 public:
  // One hit of the drum, rendered on first use.
  const std::vector<float>& drum(Drum d);
  static constexpr std::size_t kBuffers = 3;  // the A and B renderings, and the loop
  // Buffer `index` (below kBuffers), zeroed at the given length; the others stay as they are.
  std::vector<float>& buffer(std::size_t index, std::size_t frames);
  // The samples compose() returned, as a vector of their own: the buffer that
  // holds them handed over (the studio forgets it) rather than copied, so a
  // track being mastered does not sit in memory twice.
  std::vector<float> handOver(std::span<const float> composed);

 private:
  std::map<Drum, std::vector<float>> drums_;
  std::array<std::vector<float>, kBuffers> buffers_;
};

// Renders the whole loop as float samples (not yet normalised), into one of
// the studio's buffers: valid until the studio composes again.
std::span<const float> compose(const Style& style, Studio& studio);

}  // namespace content::audio
