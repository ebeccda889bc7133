#pragma once
// Steep walls: some of the late levels' banked turns lean much further than
// the rest, so the jeep rides up a wall round the bend. Which turns, and how
// far they lean, come from a random stream of their own, so the turns that
// stay as they were keep their draws and the rest of each track its pieces.
#include "content/track/LevelTable.h"
#include "content/track/Pieces.h"
#include "content/track/Prng.h"

namespace content::track {

// The first level with walls, and the share of its banked turns that become
// one, growing to kWallShareHard by the last level.
inline constexpr int kFirstWallLevel = 31;
inline constexpr double kWallShareEasy = 0.35;
inline constexpr double kWallShareHard = 0.6;
// How far a wall leans, degrees. Every garage jeep rides a 45 degree wall
// round at its pace and at a standstill the tyres still hold it there
// (tan 45 = 1, below the least grip in the garage); past that, walls throw
// most jeeps off. These stay a margin short of it.
inline constexpr double kWallMinDeg = 36.0;
inline constexpr double kWallMaxDeg = 42.0;
// Only a turn of at least this many degrees is made a wall: its lean needs a
// long sweep to build up and unwind, and on a shallow turn that sweep would
// be nearly straight.
inline constexpr double kWallMinTurnDeg = 55.0;
// No wall is longer than this, metres, nor wider round than the widest curve:
// a wider one would be all but straight for its lean.
inline constexpr double kMaxWallLength = 150.0;
inline constexpr double kMaxWallRadius = 80.0;

// Makes the banked turn a wall if the stream draws it for this level: leans it
// to the wall's bank and lengthens it (a wider radius, the same heading turned)
// so the lean builds up no faster than kMaxBankRate. True if it did.
bool steepenIntoWall(PiecePlan& plan, Prng& own, const LevelSpec& row);

// True for a banked turn leaned as far as a wall.
bool isWall(const PieceParams& p);

}  // namespace content::track
