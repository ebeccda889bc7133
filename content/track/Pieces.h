#pragma once
// The shape of each kind of piece along its own length, and the centreline
// frames it lays down from a given start. All shapes start and end level and
// unbanked (bumps end level too), so pieces join in any order without a kink
// in height, only in width where a plank begins or ends.
#include <vector>

#include "content/track/Frame.h"
#include "content/track/TrackLayout.h"

namespace content::track {

struct PiecePlan {
  PieceKind kind = PieceKind::Straight;
  PieceParams params;
};

// Where a shape is at horizontal distance s into the piece, relative to its start.
struct ShapePoint {
  double heading = 0;  // radians turned so far, positive right
  double height = 0;   // metres above the start
  double grade = 0;    // rise per horizontal metre
  double bank = 0;     // radians, positive raises the right edge
  bool deck = true;    // false over a jump's gap
};
ShapePoint shapeAt(const PiecePlan& plan, double s);

// Share of a turn's length spent easing into and out of it.
inline constexpr double kCurveEase = 0.15;
inline constexpr double kBankEase = 0.3;
// A banked turn's lean eases in and out with rounded ends; at its steepest it
// changes this many times faster than a linear ease over the same stretch.
inline constexpr double kBankEasePeak = 1.5;
// A kicker's grade grows over this share of it, then stays at the takeoff slope.
inline constexpr double kKickerEase = 0.4;
// A ramp's grade eases in and out over this many metres (or a third of it).
inline constexpr double kRampEase = 8.0;

// A plank with a turnDeg is a chicane: its heading swings out to turnDeg and
// back through the middle to -turnDeg and home, each swing a cosine bump, so
// it ends on its own line, heading as it started, with no kink in the
// steering. Its deck strays turnDeg * length / 4 (radians) off the line.
inline constexpr double kMinChicaneLength = 24.0;
inline constexpr double kMinChicaneStray = 1.2;

// Rise of a kicker of the given length and takeoff slope.
double kickerRise(double length, double takeoffDeg);
// Piece length of a turn through turnDeg whose tightest radius is radius.
double turnLength(double radius, double turnDeg, bool banked);
// Height a ramp of that length and slope climbs (negative slopes descend).
double rampRise(double length, double slopeDeg);

// The piece's frames from start (which becomes the first) to its end, about a
// metre apart (half that over bumps), with a jump's lip and pad edges on
// frames of their own.
std::vector<Frame> layFrames(const PiecePlan& plan, const Frame& start);

}  // namespace content::track
