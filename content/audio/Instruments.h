#pragma once
// The band the music is played on: pitched instruments that render one note
// at a time, and a drum kit. A rendered note holds for its gate and then
// rings out through the instrument's own release, ending on silence.
#include <cstdint>
#include <vector>

namespace content::audio {

enum class Instrument {
  PluckBass,   // filtered saw with a snappy filter sweep
  SubBass,     // round sine with a touch of second harmonic
  SquareBass,  // hollow pulse bass
  SawPad,      // two detuned saws, soft attack
  EPiano,      // two-operator FM electric piano
  Organ,       // four drawbars with tremolo
  Guitar,      // plucked string (a delay-line loop)
  ChipPulse,   // narrow pulse for quick arpeggios
  SquareLead,  // square lead with delayed vibrato
  SawLead,     // bright double saw lead
  Flute,       // breathy sine lead
  Bell,        // FM bell
  Marimba,     // wooden mallet
};

enum class Drum { Kick, Snare, Clap, ClosedHat, OpenHat, Shaker, Rim, Crash };

// How long the instrument rings on after its gate closes.
float releaseSeconds(Instrument instrument);
// One note of the instrument, held for gate frames, then released.
std::vector<float> renderNote(Instrument instrument, int midi, int gate, std::uint32_t seed);
// One hit of the drum.
std::vector<float> renderDrum(Drum drum, std::uint32_t seed);

}  // namespace content::audio
