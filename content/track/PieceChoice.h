#pragma once
// Drawing one piece's shape at random within what the level allows.
#include "content/track/LevelTable.h"
#include "content/track/Pieces.h"
#include "content/track/Prng.h"

namespace content::track {

// The track keeps its heading within this many degrees of the start's, so it
// always makes headway and never winds back over itself.
inline constexpr double kHeadingLimitDeg = 150.0;
static_assert(kHeadingLimitDeg < 180.0, "yaws are compared without wrapping round");

// A bump's trough and crest bend the deck no tighter than this (1/m). A jeep's
// nose overhangs its front wheels by most of a metre: in a tighter trough the
// bumper digs into the next flank and the jeep stops dead against it (the
// more so at speed, when the trough presses the springs down).
inline constexpr double kMaxBumpCurvature = 0.10;

// A kicker's grade grows from flat to its takeoff slope no faster than this
// (1/m): the sag where it starts presses the jeep into its springs by
// v^2 times it, and at launch speed a tighter one bottoms the springs out
// and drags the chassis over the kicker.
inline constexpr double kMaxKickerCurvature = 0.045;

// A banked turn's lean grows and unwinds by at most this many degrees per
// metre: faster, and a jeep leaving a tight, steep bank is still rolled
// into it while the deck is already flat, and slides off the outside.
inline constexpr double kMaxBankRate = 1.4;

// The track where the next piece begins.
struct PieceSite {
  double headingDeg = 0;
  double height = 0;
};

PiecePlan straightPlan(double length, double width, PieceKind kind = PieceKind::Straight);
PiecePlan drawStraight(Prng& rng, const LevelSpec& row, double minLength, double maxLength);
// A turn towards the middle of the heading range more often than away from it.
PiecePlan drawCurve(Prng& rng, const LevelSpec& row, const PieceSite& site);
PiecePlan drawBankedTurn(Prng& rng, const LevelSpec& row, const PieceSite& site);
// Climbs when below targetHeight, descends when above.
PiecePlan drawRamp(Prng& rng, const LevelSpec& row, const PieceSite& site, double targetHeight);
// A drop's landing pad lies up to this far under its lip (an ordinary jump's 2 m).
inline constexpr double kMaxDrop = 4.0;

// A kicker over a gap, or on harder levels (dropShare) a drop: a low lip
// over a wider gap onto a deck several metres lower, whose pad starts steep
// enough to meet the jeep coming down. Always clearable at the level's jump
// speed (Flight.h).
PiecePlan drawJump(Prng& rng, const LevelSpec& row);
PiecePlan drawBumps(Prng& rng, const LevelSpec& row);
// A straight plank, or on harder levels a chicane (Pieces.h) on one.
PiecePlan drawPlank(Prng& rng, const LevelSpec& row);

}  // namespace content::track
