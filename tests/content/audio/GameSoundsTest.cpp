// The game's own sounds and music: present, clean (audible, unclipped, no
// clicks at either end, no offset), looping without a seam, and each level
// track its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "content/audio/Music.h"
#include "content/audio/SoundBank.h"
#include "tests/engine/audio/AudioTestKit.h"

using content::audio::GameAudio;
using content::audio::SoundBank;
using engine::audio::AudioClip;
using engine::audio::ClipPtr;

namespace {

// Made once: synthesis is the slow part under the sanitizers.
const GameAudio& game() {
  static const GameAudio audio = content::audio::makeGameAudio();
  return audio;
}

// Held for the whole run: a track nobody holds is freed and made again.
const std::vector<ClipPtr>& music() {
  static const std::vector<ClipPtr> all = [] {
    std::vector<ClipPtr> out;
    for (const auto& track : game().levelMusic) out.push_back(track.clip());
    out.push_back(game().menuMusic.clip());
    return out;
  }();
  return all;
}

constexpr double kFull = 32767.0;

double rms(const AudioClip& c) {
  double s = 0.0;
  for (std::int16_t v : c.samples()) s += static_cast<double>(v) * v;
  return std::sqrt(s / static_cast<double>(c.samples().size())) / kFull;
}

// The track's average power in third-octave-ish bands from 40 Hz to 16 kHz,
// in dB relative to its own mean: the shape of its sound, not its loudness.
std::vector<double> bandProfile(const AudioClip& c) {
  constexpr std::size_t kSize = 4096;
  constexpr int kBands = 24;
  std::vector<double> power(kSize / 2, 0.0);
  const auto s = c.samples();
  for (std::size_t at = 0; at + kSize <= s.size(); at += 8 * kSize) {
    const std::vector<double> p = audio_kit::powerByFrequency(s.data() + at, kSize, kSize);
    for (std::size_t k = 0; k < kSize / 2; ++k) power[k] += p[k];
  }
  std::vector<double> bands(kBands, 1e-9);
  for (std::size_t k = 1; k < kSize / 2; ++k) {
    const double hz = static_cast<double>(k) * 44100.0 / kSize;
    const int b = static_cast<int>(std::floor(std::log2(hz / 40.0) * kBands / std::log2(16000.0 / 40.0)));
    if (b >= 0 && b < kBands) bands[static_cast<std::size_t>(b)] += power[k];
  }
  double mean = 0.0;
  for (double& b : bands) mean += (b = 10.0 * std::log10(b));
  mean /= kBands;
  for (double& b : bands) b -= mean;
  return bands;
}

double distance(const std::vector<double>& a, const std::vector<double>& b) {
  double s = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) s += (a[i] - b[i]) * (a[i] - b[i]);
  return std::sqrt(s / static_cast<double>(a.size()));
}

}  // namespace

TEST(SoundBank, HoldsTheEventSoundsByName) {
  const SoundBank& bank = game().sounds;
  std::set<std::string> names;
  for (std::string_view name : SoundBank::kNames) {
    const ClipPtr clip = bank.get(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->name(), name);
    names.insert(clip->name());
  }
  EXPECT_EQ(names, (std::set<std::string>{"coin", "diamond", "heart", "star", "click", "finish"}));
  EXPECT_EQ(bank.get("horn"), nullptr);
}

TEST(GameSounds, EveryClipIsAudibleUnclippedAndStartsAndEndsOnSilence) {
  std::vector<ClipPtr> all = game().sounds.clips();
  for (const ClipPtr& m : music()) all.push_back(m);
  for (const ClipPtr& clip : all) {
    SCOPED_TRACE(clip->name());
    const auto s = clip->samples();
    ASSERT_GT(s.size(), 8u);
    EXPECT_GT(rms(*clip), 0.03) << "too quiet";
    int peak = 0;
    double sum = 0.0;
    for (std::int16_t v : s) {
      peak = std::max(peak, std::abs(static_cast<int>(v)));
      sum += v;
    }
    EXPECT_LT(peak, 0.95 * kFull) << "no headroom: it clips, or will when mixed";
    EXPECT_LT(std::abs(sum / static_cast<double>(s.size())), 0.01 * kFull) << "offset from zero";
    // A clip that starts or stops away from zero clicks when it starts or ends.
    EXPECT_LT(std::abs(s.front()), 0.01 * kFull) << "clicks on";
    EXPECT_LT(std::abs(s.back()), 0.01 * kFull) << "clicks off";
    EXPECT_LT(std::abs(s[1] - s[0]), 0.02 * kFull) << "clicks on";
    EXPECT_LT(std::abs(s[s.size() - 1] - s[s.size() - 2]), 0.02 * kFull) << "clicks off";
  }
}

TEST(GameSounds, TheMusicCarriesNoOffset) {
  // A track plays under the whole level: even a few units of offset there is
  // the mix's offset. (An event sound's is gone with it in a moment.)
  for (const ClipPtr& clip : music()) {
    double sum = 0.0;
    for (std::int16_t v : clip->samples()) sum += v;
    EXPECT_LT(std::abs(sum / static_cast<double>(clip->samples().size())), 1.0) << clip->name();
  }
}

TEST(GameSounds, EventSoundsAreShortAndMusicTracksRunHalfAMinuteToAMinute) {
  for (const ClipPtr& clip : game().sounds.clips()) {
    EXPECT_GT(clip->duration(), 0.15) << clip->name();
    EXPECT_LT(clip->duration(), 1.5) << clip->name();
  }
  for (const ClipPtr& clip : music()) {
    EXPECT_GE(clip->duration(), 30.0) << clip->name();
    EXPECT_LE(clip->duration(), 60.0) << clip->name();
  }
}

TEST(GameSounds, EveryTrackLoopsWithoutAClick) {
  for (const ClipPtr& clip : music()) {
    SCOPED_TRACE(clip->name());
    const auto s = clip->samples();
    // Heard looping, the last sample is followed by the first: that step must
    // be as small as a step within silence, and the samples leading up to it
    // must already have died away (nothing is cut off at the seam).
    EXPECT_LT(std::abs(s.front() - s.back()), 0.01 * kFull);
    int lead = 0;
    for (std::size_t i = s.size() - 16; i < s.size(); ++i) lead = std::max(lead, std::abs(static_cast<int>(s[i])));
    EXPECT_LT(lead, 0.02 * kFull) << "still sounding at the seam";
  }
}

TEST(GameSounds, TheLevelTracksAreSevenDifferentPieces) {
  const std::vector<ClipPtr>& tracks = music();
  ASSERT_GE(game().levelMusic.size(), 7u);
  std::vector<std::vector<double>> shapes;
  for (const ClipPtr& t : tracks) shapes.push_back(bandProfile(*t));
  std::set<std::string> names;
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    names.insert(tracks[i]->name());
    for (std::size_t j = 0; j < i; ++j) {
      SCOPED_TRACE(tracks[i]->name() + " / " + tracks[j]->name());
      const double d = distance(shapes[i], shapes[j]);
      EXPECT_GT(d, 1.0) << "the two sound alike";
    }
  }
  EXPECT_EQ(names.size(), tracks.size()) << "two tracks share a name";
}
