// The game's mix as a phone's speaker plays it: the music carries over the
// engine at full throttle in every octave the speaker plays, and the worst
// burst the game can make (every pickup at once, at full throttle, over the
// music) reaches no full-scale sample.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "content/audio/MixLevels.h"
#include "content/audio/SoundBank.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/EngineSynth.h"
#include "tests/engine/audio/AudioTestKit.h"

using engine::audio::AudioSystem;
using engine::audio::Bus;
using engine::audio::VoiceSettings;

namespace {

const content::audio::GameAudio& game() {
  static const content::audio::GameAudio audio = content::audio::makeGameAudio();
  return audio;
}

constexpr double kOctaves[] = {125.0, 250.0, 500.0, 1000.0, 2000.0};
constexpr std::size_t kFft = 4096;

// Power in each octave band (centre / sqrt 2 to centre * sqrt 2), summed over
// the recording's FFT frames.
std::vector<double> octaveBands(const std::vector<int>& v) {
  std::vector<double> bands(std::size(kOctaves), 1e-9);
  for (std::size_t at = 0; at + kFft <= v.size(); at += kFft) {
    const std::vector<double> p = audio_kit::powerByFrequency(v.data() + at, kFft, kFft);
    for (std::size_t k = 1; k < p.size(); ++k) {
      const double hz = static_cast<double>(k) * 44100.0 / kFft;
      for (std::size_t b = 0; b < std::size(kOctaves); ++b)
        if (hz >= kOctaves[b] / std::sqrt(2.0) && hz < kOctaves[b] * std::sqrt(2.0)) bands[b] += p[k];
    }
  }
  return bands;
}

void add(std::vector<double>& into, const std::vector<double>& more) {
  for (std::size_t b = 0; b < into.size(); ++b) into[b] += more[b];
}

// The music heard at its level: a stretch from every part of every level track.
std::vector<double> musicBands() {
  std::vector<double> total(std::size(kOctaves), 0.0);
  for (const auto& track : game().levelMusic) {
    for (double at : {2.0, 12.0, 22.0}) {
      AudioSystem system;  // as the game mixes it
      VoiceSettings music;
      music.volume = content::audio::kMusicVolume;
      music.loop = true;
      music.bus = Bus::Music;
      system.startClip(track, music, at);
      add(total, octaveBands(audio_kit::listen(system, 4 * 44100)));
    }
  }
  return total;
}

// The engine floored, at revs low, middle and high, for as long in all as the music.
std::vector<double> engineBands(double musicSeconds) {
  std::vector<double> total(std::size(kOctaves), 0.0);
  const float revs[] = {0.3f, 0.6f, 0.9f};
  for (float r : revs) {
    AudioSystem system;
    const auto h = system.startGenerator(std::make_shared<engine::audio::EngineSynth>(), content::audio::kEngineVolume,
                                         Bus::Engine);
    system.setGeneratorInputs(h, r, 1.0f);
    audio_kit::listen(system, 4410);
    add(total, octaveBands(audio_kit::listen(system, static_cast<int>(musicSeconds / std::size(revs) * 44100))));
  }
  return total;
}

}  // namespace

TEST(MixBalance, TheMusicCarriesOverTheEngineAtFullThrottleInEveryOctave) {
  const std::vector<double> music = musicBands();
  const double seconds = 3.0 * 4.0 * static_cast<double>(game().levelMusic.size());
  const std::vector<double> engineNote = engineBands(seconds);
  for (std::size_t b = 0; b < std::size(kOctaves); ++b) {
    const double under = 10.0 * std::log10(music[b] / engineNote[b]);
    SCOPED_TRACE(kOctaves[b]);
    // Under the music by enough for it to carry, not so far the jeep goes quiet.
    EXPECT_GT(under, 3.0) << "engine " << under << " dB under the music";
    EXPECT_LT(under, 6.0) << "engine " << under << " dB under the music";
  }
}

TEST(MixBalance, EveryPickupAtOnceAtFullThrottleOverTheMusicNeverReachesFullScale) {
  AudioSystem system;  // the game's own mix, master bus and all
  VoiceSettings music;
  music.volume = content::audio::kMusicVolume;
  music.loop = true;
  music.bus = Bus::Music;
  for (const auto& track : game().levelMusic) system.startClip(track, music, 5.0);
  const auto h =
      system.startGenerator(std::make_shared<engine::audio::EngineSynth>(), content::audio::kEngineVolume, Bus::Engine);
  system.setGeneratorInputs(h, 1.0f, 1.0f);
  audio_kit::listen(system, 4410);
  int peak = 0;
  for (int burst = 0; burst < 3; ++burst) {
    for (const auto& clip : game().sounds.clips())
      for (int copies = 0; copies < 3; ++copies) system.playOneShot(clip, content::audio::kEffectVolume);
    std::vector<int> right;
    const std::vector<int> left = audio_kit::listen(system, 22050, &right);
    for (std::size_t i = 0; i < left.size(); ++i) peak = std::max({peak, std::abs(left[i]), std::abs(right[i])});
  }
  EXPECT_LT(peak, 32767);
  EXPECT_LE(peak, 29300) << "the ceiling, about -1 dBFS";
  EXPECT_GT(peak, 16000) << "loud, but limited rather than turned down";
}
