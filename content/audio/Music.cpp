#include "content/audio/Music.h"

#include <algorithm>
#include <vector>

#include "content/audio/Composer.h"
#include "content/audio/Mastering.h"
#include "content/audio/Synth.h"

namespace content::audio {

namespace {

using I = Instrument;

// One row per track. Keys, tempos, bands and grooves all differ, so no two
// levels sound alike; the seeds fix each tune for good.
const std::vector<Style>& levelStyles() {
  static const std::vector<Style> styles = {
      {"Sunny Ridge", 62, false, 118, 1, "AABA", 0, 1, false, BassLine::Pump8, I::PluckBass, Comping::Offbeat,
       I::SawPad, I::SquareLead, Groove::Rock, 0.0f, 0.55f, 0x51a7e001u},
      {"Canyon Run", 57, true, 140, 2, "ABAB", 7, 4, false, BassLine::Gallop, I::SquareBass, Comping::Sustain,
       I::Organ, I::SawLead, Groove::FourFloor, 0.0f, 0.5f, 0x51a7e002u},
      {"Dust Devil", 64, false, 132, 1, "AABAB", 2, 3, false, BassLine::Syncopated, I::SquareBass, Comping::Arp16,
       I::ChipPulse, I::SquareLead, Groove::Breakbeat, 0.0f, 0.7f, 0x51a7e003u},
      {"Cloud Hopper", 65, false, 104, 1, "ABAB", 8, 5, true, BassLine::RootFifth, I::SubBass, Comping::Stabs,
       I::EPiano, I::Bell, Groove::HalfTime, 0.25f, 0.45f, 0x51a7e004u},
      {"High Trail", 67, false, 126, 2, "AAB", 4, 6, false, BassLine::Walking, I::PluckBass, Comping::Strum,
       I::Guitar, I::Flute, Groove::TwoStep, 0.15f, 0.5f, 0x51a7e005u},
      {"Rocky Bounce", 58, true, 144, 1, "AABBA", 7, 0, false, BassLine::OctaveBounce, I::SubBass, Comping::Offbeat,
       I::Organ, I::SquareLead, Groove::Ska, 0.0f, 0.6f, 0x51a7e006u},
      {"Sky Rally", 60, false, 156, 2, "ABAB", 2, 1, false, BassLine::Pump8, I::PluckBass, Comping::Pump8, I::SawPad,
       I::SawLead, Groove::FourFloor, 0.0f, 0.65f, 0x51a7e007u},
  };
  return styles;
}

const Style kMenuStyle = {"Garage Groove", 63, false, 96, 2, "AB", 2, 8, true, BassLine::RootFifth, I::SubBass,
                          Comping::Stabs, I::EPiano, I::Marimba, Groove::Light, 0.3f, 0.4f, 0x51a7e0ffu};

// Each track is composed the first time it plays: a player meets one or two
// an hour, and each costs tens of milliseconds and megabytes to make.
ClipPtr make(const Style& s) {
  return std::make_shared<const engine::audio::AudioClip>(s.name, 1, [s] {
    // The studio's drum kit and section renderings go before the mastering
    // works on the loop: a track's transients then peak at two copies of it
    // (this and its PCM), not five.
    std::vector<float> centred;
    {
      Studio studio;
      centred = studio.handOver(compose(s, studio));
    }
    // The mix of a track does not average to zero (a bass line's or a kick's
    // envelope is not symmetric): left in, its offset would sit on the
    // speaker's cone for the whole level. Taken out as a constant, the loop
    // still meets itself exactly at the seam.
    double sum = 0.0;
    for (float v : centred) sum += v;
    const float offset = centred.empty() ? 0.0f : static_cast<float>(sum / static_cast<double>(centred.size()));
    for (float& v : centred) v -= offset;
    // Peaks at -3 dB: room for the pickups and the engine on top.
    const float gain = synth::gainToPeak(centred, 0.7f);
    for (float& v : centred) v *= gain;
    // Then every octave at the level the mix is balanced for, whatever band
    // the style brings; a boost that takes a peak near full scale gives way.
    masterToBalance(centred);
    return engine::audio::AudioClip::toPcm(centred, std::min(1.0f, synth::gainToPeak(centred, 0.94f)));
  });
}

}  // namespace

std::vector<ClipPtr> makeLevelMusic() {
  std::vector<ClipPtr> out;
  for (const Style& s : levelStyles()) out.push_back(make(s));
  return out;
}

ClipPtr makeMenuMusic() { return make(kMenuStyle); }

ClipPtr MusicTrack::clip() const {
  if (ClipPtr alive = live_.lock()) return alive;
  ClipPtr fresh = make_ ? make_() : nullptr;
  live_ = fresh;
  return fresh;
}

bool MusicTrack::resident() const {
  const ClipPtr alive = live_.lock();
  return alive && alive->made();
}

std::vector<MusicTrack> levelMusicTracks() {
  std::vector<MusicTrack> out;
  for (const Style& s : levelStyles()) out.emplace_back([s] { return make(s); });
  return out;
}

MusicTrack menuMusicTrack() {
  return MusicTrack([] { return make(kMenuStyle); });
}

}  // namespace content::audio
