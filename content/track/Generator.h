#pragma once
// Grows a level's track from its seed: a chain of pieces from the start area
// to the finish, checked against itself as it grows, then the deck geometry,
// the markers and the failure zones along it. The same level always gives
// the same track, on every machine.
#include "content/track/LevelTable.h"
#include "content/track/TrackLayout.h"

namespace content::track {

inline constexpr double kMinDeckHeight = 15.0;
inline constexpr double kMaxDeckHeight = 90.0;
inline constexpr double kStartAreaLength = 40.0;
inline constexpr double kFinishRunLength = 45.0;
inline constexpr double kRunOffLength = 25.0;
// A revival must leave room to reach jump speed before the next kicker.
inline constexpr double kJumpRunUp = 60.0;
// A kicker is always met at the end of a straight at least this long, so the
// jeep can reach its launch speed from whatever slowed it before (a tight
// curve, bumps, a plank) and line up dead straight.
inline constexpr double kJumpApproach = 50.0;
// And a straight at least this long follows its landing pad.
inline constexpr double kJumpRunOut = 25.0;
// Save points: the first this far past the start marker or more, then one
// every kSaveSpacing to kMaxSaveGap metres (about 150 to 250).
inline constexpr double kFirstSaveAfter = 110.0;
inline constexpr double kSaveSpacing = 150.0;
inline constexpr double kMaxSaveGap = 245.0;

TrackLayout generateTrack(const LevelSpec& row);
// The track of level 1 to 50 (levelSpec).
TrackLayout generateTrack(int level);

}  // namespace content::track
