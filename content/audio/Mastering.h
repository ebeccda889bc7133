#pragma once
// Every level track mastered to one tonal balance. The running engine is a
// steady, broadband sound; a track that is thin in one octave (a bright flute
// over a sub bass leaves the low mids bare) lets the engine take that octave
// over on a phone's speaker. So each track, once composed, gets a five-band
// equaliser (octaves centred on 125 Hz to 2 kHz) whose gains are found by
// measuring the track and stepping each band toward the level that octave
// is meant to have.
#include <array>
#include <span>
#include <vector>

namespace content::audio {

inline constexpr std::array<float, 5> kBalanceOctaves = {125.0f, 250.0f, 500.0f, 1000.0f, 2000.0f};

// The mean power, in dB relative to a full-scale sine, that each octave of a
// mastered track has (measured through an octave-wide band-pass): the
// engine's own octaves at full throttle, plus the margin the music carries
// over it by.
extern const std::array<float, 5> kMasteredOctaveLevel;

// The level of each octave of the samples (dB as above), measured over
// stretches spread through them.
std::array<float, 5> octaveLevels(std::span<const float> samples);

// Equalises the samples in place toward kMasteredOctaveLevel; returns the
// gains it applied, in dB, each within +-12.
std::array<float, 5> masterToBalance(std::vector<float>& samples);

}  // namespace content::audio
