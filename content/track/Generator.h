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
// Past the finish line the jeep brakes on the handbrake alone (the finish
// holds it): the garage's fastest and heaviest stop within about 100 m of the
// line from their top speed (tests/content/scenes/FinishRunOffTest.cpp), and
// a barrier ends the run-off for one that is still driven.
inline constexpr double kRunOffLength = 120.0;
// A level's target length counts this much track past the finish line; the
// rest of the run-off comes on top, so the track up to the finish does not
// depend on how long the run-off is.
inline constexpr double kTargetPastFinish = 25.0;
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
