#pragma once
// A big jump: a kicker over a wide gap onto a landing hill that falls away
// under the flight, so the jeep is seconds in the air and still comes down
// almost along the slope, the way a ski jumper does; the hill then eases onto
// the flat. Built as a Jump piece whose pad is a landing hill (landingSteep).
#include "content/track/LevelTable.h"
#include "content/track/Pieces.h"
#include "content/track/Prng.h"

namespace content::track {

// The air time is laid out for a flight launched at this many times the
// level's jump speed (the pace the autopilot asks for at the lip). The hill's
// knoll bends like a flight at kBigJumpFastest times it, so that every launch
// from kBigJumpSlowest times it up comes down onto the hill, kBigJumpLandingRoom
// metres past the gap at the slowest, the faster the further down.
inline constexpr double kBigJumpNominal = 1.12;
inline constexpr double kBigJumpSlowest = 1.0;
inline constexpr double kBigJumpFastest = 1.3;
inline constexpr double kBigJumpLandingRoom = 4.0;
// The knoll ends, and the hill bends onto the flat, this many metres past
// where a launch at kBigJumpHeld times the nominal comes down: about the
// slowest the gap is laid for, so every launch from there up (the
// autopilot's 0.96 to 1.0 of the nominal, a player's slower or faster) comes
// down where the hill already bends up. Shaped like a flight, the knoll falls
// away almost as fast as a jeep on it falls: one that landed on it weighs next
// to nothing there, and its springs, rebounding from the landing, threw it off
// for another half second in the air. Coming down on the bend, it is pressed
// into its springs and stays down.
inline constexpr double kBigJumpKnollPast = 1.0;
inline constexpr double kBigJumpHeld = 0.9;
// The bend flattens the hill by at most this grade per metre. A faster
// launch comes down further along it, where the hill is flatter by that much
// more against a flight that is steeper: a quicker bend landed a jeep 5 %
// over the nominal hard enough to put the lowest chassis on the deck.
inline constexpr double kMaxBendFlattening = 0.006;
// The whole jump is this much wider than the level's deck: more room to land askew.
inline constexpr double kBigJumpExtraWidth = 3.0;
// The lip's slope, degrees: steeper kickers throw the jeep higher, so it comes
// down less steeply after the same time in the air.
inline constexpr double kBigJumpTakeoffMin = 18.0;
inline constexpr double kBigJumpTakeoffMax = 21.0;
// Seconds in the air at the nominal launch over the knoll's line, on the
// easiest and the hardest level: the bend, rising over that line, meets the
// flight up to 0.2 s sooner (the jeeps, launching a little slower, fly about
// 0.1 s less again).
inline constexpr double kBigJumpAirEasy = 2.7;
inline constexpr double kBigJumpAirHard = 3.0;
// Where the hill bends onto the flat it presses the jeep into its springs by
// v^2 times its curvature: at most this much on top of gravity at the
// fastest the nominal flight is going there (drag and rolling ignored).
inline constexpr double kMaxLandingPress = 20.0;
// A straight at least this long follows a big jump: the jeep comes off the
// hill far faster than it launched and brakes there.
inline constexpr double kBigJumpRunOut = 60.0;
// And a longer straight leads onto it, to reach launch speed.
inline constexpr double kBigJumpApproach = 70.0;

// No big jump is longer, kicker to the hill's foot, so a save point still
// comes within reach after one (the generator checks it against its spacing).
inline constexpr double kMaxBigJumpLength = 170.0;

// True for a jump whose pad is a landing hill.
inline bool isBigJump(const PiecePlan& plan) {
  return plan.kind == PieceKind::Jump && plan.params.landingSteep > 0.0f;
}

// Height a jump loses from its start to its end (positive when it ends lower).
double jumpFall(const PieceParams& p);

// Seconds in the air of a flight launched at speed (m/s) off this jump's lip,
// until it comes down onto the pad (ballistic, no drag); 0 when it falls
// short into the gap.
double airTime(const PieceParams& p, double speed);

PiecePlan drawBigJump(Prng& rng, const LevelSpec& row);

}  // namespace content::track
