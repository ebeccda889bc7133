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

// The level tracks, held for the whole run (a track nobody holds is freed and made again).
const std::vector<engine::audio::ClipPtr>& levelTracks() {
  static const std::vector<engine::audio::ClipPtr> tracks = [] {
    std::vector<engine::audio::ClipPtr> out;
    for (const auto& track : game().levelMusic) out.push_back(track.clip());
    return out;
  }();
  return tracks;
}

constexpr double kOctaves[] = {125.0, 250.0, 500.0, 1000.0, 2000.0};
constexpr std::size_t kFft = 4096;

// Mean power in each octave band (centre / sqrt 2 to centre * sqrt 2) over
// the recording's FFT frames.
std::vector<double> octaveBands(const std::vector<int>& v) {
  std::vector<double> bands(std::size(kOctaves), 1e-9);
  std::size_t frames = 0;
  for (std::size_t at = 0; at + kFft <= v.size(); at += kFft, ++frames) {
    const std::vector<double> p = audio_kit::powerByFrequency(v.data() + at, kFft, kFft);
    for (std::size_t k = 1; k < p.size(); ++k) {
      const double hz = static_cast<double>(k) * 44100.0 / kFft;
      for (std::size_t b = 0; b < std::size(kOctaves); ++b)
        if (hz >= kOctaves[b] / std::sqrt(2.0) && hz < kOctaves[b] * std::sqrt(2.0)) bands[b] += p[k];
    }
  }
  for (double& b : bands) b /= static_cast<double>(std::max<std::size_t>(frames, 1));
  return bands;
}

void add(std::vector<double>& into, const std::vector<double>& more) {
  for (std::size_t b = 0; b < into.size(); ++b) into[b] += more[b];
}

// One track heard at its level, start to end: a level loops it whole.
std::vector<double> musicBands(const engine::audio::ClipPtr& track) {
  AudioSystem system;  // as the game mixes it
  VoiceSettings music;
  music.volume = content::audio::kMusicVolume;
  music.loop = true;
  music.bus = Bus::Music;
  system.startClip(track, music, 0.0);
  return octaveBands(audio_kit::listen(system, static_cast<int>(track->frames())));
}

// The engine floored, at revs low, middle and high, 4 s each.
const std::vector<double>& engineBands() {
  static const std::vector<double> total = [] {
    std::vector<double> sum(std::size(kOctaves), 0.0);
    const float revs[] = {0.3f, 0.6f, 0.9f};
    for (float r : revs) {
      AudioSystem system;
      const auto h = system.startGenerator(std::make_shared<engine::audio::EngineSynth>(),
                                           content::audio::kEngineVolume, Bus::Engine);
      system.setGeneratorInputs(h, r, 1.0f);
      audio_kit::listen(system, 4410);
      add(sum, octaveBands(audio_kit::listen(system, 4 * 44100)));
    }
    for (double& b : sum) b /= static_cast<double>(std::size(revs));
    return sum;
  }();
  return total;
}

}  // namespace

// Every level plays one of the tracks, so each of them, not their average,
// has to carry over the engine: a quiet or thin track would leave its levels
// to the drone.
TEST(MixBalance, EveryLevelTrackCarriesOverTheEngineAtFullThrottleInEveryOctave) {
  ASSERT_FALSE(levelTracks().empty());
  const std::vector<double>& engineNote = engineBands();
  for (const auto& track : levelTracks()) {
    SCOPED_TRACE(track->name());
    const std::vector<double> music = musicBands(track);
    for (std::size_t b = 0; b < std::size(kOctaves); ++b) {
      const double under = 10.0 * std::log10(music[b] / engineNote[b]);
      SCOPED_TRACE(kOctaves[b]);
      // Under the music by enough for it to carry, not so far the jeep goes quiet.
      EXPECT_GT(under, 3.0) << "engine " << under << " dB under the music";
      EXPECT_LT(under, 6.0) << "engine " << under << " dB under the music";
    }
  }
}

TEST(MixBalance, EveryPickupAtOnceAtFullThrottleOverTheMusicNeverReachesFullScale) {
  AudioSystem system;  // the game's own mix, master bus and all
  VoiceSettings music;
  music.volume = content::audio::kMusicVolume;
  music.loop = true;
  music.bus = Bus::Music;
  for (const auto& track : levelTracks()) system.startClip(track, music, 5.0);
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

