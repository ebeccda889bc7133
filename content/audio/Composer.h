#pragma once
// Turns a style (key, tempo, band, patterns, form, seed) into one rendered
// loop. Private to content/audio; Music.cpp holds the styles.
#include <cstdint>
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

// Renders the whole loop as float samples (not yet normalised).
std::vector<float> compose(const Style& style);

}  // namespace content::audio
