#pragma once
// What each of the 50 levels asks of its track: seed, length, the hard pieces
// it holds, deck sizes, height, coins and the scene's palette. The generator
// turns one row into a track; the same row always gives the same track.
#include <cstdint>

namespace content::track {

// How the autopilot drives a clean run of jeep 0, which sets every track's
// length. A clean run averages cleanSpeedEasy m/s (track length over finish
// time, the standing start included) at difficulty 0, falling linearly to
// cleanSpeedHard at difficulty 1, and meets jumps at jumpSpeedEasy..jumpSpeedHard.
// Calibrated from the autopilot's real runs of all 50 levels
// (scripts/validate_levels.sh): refit them when the pieces or the driver change.
struct AutopilotPace {
  double cleanSpeedEasy;
  double cleanSpeedHard;
  double jumpSpeedEasy;
  double jumpSpeedHard;
};
inline constexpr AutopilotPace kAutopilotPace{18.4, 14.2, 16.0, 19.0};

// A clean run by the autopilot is laid out to take this share of the level's
// 3-star time: three stars ask for clean, quick driving, and the 2-star time
// stays within a beginner's reach. Real runs land within 65% to 90%.
inline constexpr double kThreeStarShare = 0.78;

// Longest track of any level. The star times run up to ten minutes, on early
// levels too (level 12 gives six), so the cap is one for all: as long as the
// longest star time asks for at the calibrated pace, and no longer.
inline constexpr double kLengthCap = 7500.0;

// How many of each special piece a track holds; straights and plain curves
// fill the rest.
struct PieceCounts {
  int bankedTurns = 0;
  int ramps = 0;
  int jumps = 0;
  int bigJumps = 0;  // seconds of air over a wide gap onto a landing hill (BigJump.h)
  int bumps = 0;
  int planks = 0;
};

struct LevelSpec {
  int level = 1;
  std::uint64_t seed = 0;
  double difficulty = 0;    // 0 on level 1 rising to 1 on level 50, and within each block of ten
  double targetLength = 0;  // metres along the centreline, start to 25 m past the finish line
  PieceCounts counts;
  double straightShare = 0;  // chance a filler piece is a straight rather than a curve
  double deckWidth = 9;
  double plankWidth = 5;    // 3.5 to 5 m
  double startHeight = 25;  // deck height at the start, 25 to 60 m
  double coinDensity = 5;   // coins per 100 m of track
  int theme = 0;            // palette: 0 to 4 for gameplay scenes 2 to 6
  // Limits that harden with the level.
  double minCurveRadius = 25;
  double maxSlopeDeg = 10;
  double maxBankDeg = 12;  // a banked turn's full lean; past 20 degrees it is a wall
  double chicaneShare = 0;  // chance a plank swerves out and back instead of running straight
  double maxChicaneDeg = 9;  // a chicane's largest heading off the plank's line
  double dropShare = 0;      // chance a jump is a drop onto a lower deck
  double maxGap = 6;
  double maxBumpAmplitude = 0.4;
  double jumpSpeed = 16;  // launch speed the jump check assumes
};

inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = 50;

// How hard the level is, 0 to 1: mostly its place among the 50, partly its
// place in its block of ten, so each gameplay scene starts a little easier
// than the last one ended and hardens to its tenth level.
double difficultyOf(int level);
// The clean-run speed assumed for the level (kAutopilotPace).
double cleanSpeed(int level);
// The row for a level; a level outside 1 to 50 is a programmer mistake: it
// asserts and is clamped into range.
LevelSpec levelSpec(int level);

}  // namespace content::track
