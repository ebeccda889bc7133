// The mastering's equaliser: whatever octave balance a track brings, it
// leaves each octave from 125 Hz to 2 kHz at the level the mix is balanced
// for, and does not touch what lies outside them much.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "content/audio/Mastering.h"

namespace {

using content::audio::kBalanceOctaves;
using content::audio::kMasteredOctaveLevel;

// Ten seconds of one sine per octave (at its centre and at 1.3 times it, so
// each band has two lines) with the given levels in dB, plus a 40 Hz line.
std::vector<float> tones(const std::array<float, 5>& levelsDb, float bassDb) {
  std::vector<float> v(441000, 0.0f);
  const auto add = [&](double hz, float db) {
    const double a = std::pow(10.0, db / 20.0);
    for (std::size_t i = 0; i < v.size(); ++i)
      v[i] += static_cast<float>(a * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / 44100.0));
  };
  for (std::size_t b = 0; b < levelsDb.size(); ++b) {
    add(kBalanceOctaves[b], levelsDb[b] - 3.0f);
    add(kBalanceOctaves[b] * 1.3, levelsDb[b] - 3.0f);
  }
  add(40.0, bassDb);
  return v;
}

double rmsBelow(const std::vector<float>& v, double hz) {
  // A one-pole low-pass, enough to tell the 40 Hz line from the octaves.
  const double k = 1.0 - std::exp(-2.0 * std::numbers::pi * hz / 44100.0);
  double y = 0.0, sum = 0.0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    y += k * (v[i] - y);
    if (i > 44100) sum += y * y;
  }
  return std::sqrt(sum / static_cast<double>(v.size() - 44100));
}

}  // namespace

TEST(Mastering, EveryOctaveEndsAtTheBalancedLevelWhateverTheTrackBrings) {
  struct Case {
    const char* what;
    std::array<float, 5> levels;
  };
  const Case cases[] = {
      {"already balanced", kMasteredOctaveLevel},
      {"bright, thin below", {-34, -30, -24, -18, -20}},
      {"dark, bare on top", {-15, -17, -22, -30, -38}},
      {"a hole in the low mids", {-20, -30, -21, -22, -29}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<float> v = tones(c.levels, -20.0f);
    const double bassBefore = rmsBelow(v, 50.0);
    const std::array<float, 5> gains = content::audio::masterToBalance(v);
    const std::array<float, 5> after = content::audio::octaveLevels(v);
    for (std::size_t b = 0; b < after.size(); ++b) {
      SCOPED_TRACE(kBalanceOctaves[b]);
      EXPECT_NEAR(after[b], kMasteredOctaveLevel[b], 0.75f);
      EXPECT_LE(std::fabs(gains[b]), 12.0f);
    }
    // The 40 Hz line, an octave and more below the lowest band, moves by under 3 dB.
    EXPECT_NEAR(20.0 * std::log10(rmsBelow(v, 50.0) / bassBefore), 0.0, 3.0);
  }
}
