#pragma once
// A split line: the deck parts in two and meets again. The track's own line,
// the safe one, swings wide out to one side and back onto its heading, a
// full-width deck with coins as usual; beside it a narrow plank runs straight
// from where they part to where they meet, shorter and quicker to drive, with
// the diamonds on it. Both stay level at the height they part at, so they
// part and meet without a step, and either one's fall lands in the same
// failure zones. The plank is the layout's Branch of the piece.
#include <vector>

#include "content/track/Frame.h"
#include "content/track/LevelTable.h"
#include "content/track/Pieces.h"
#include "content/track/Prng.h"
#include "content/track/TrackLayout.h"

namespace content::track {

// The safe line's length and how far its heading swings off the plank's.
inline constexpr double kSplitMinLength = 140.0;
inline constexpr double kSplitMaxLength = 180.0;
inline constexpr double kSplitMinSwingDeg = 38.0;
inline constexpr double kSplitMaxSwingDeg = 48.0;
// The plank is never wider than this, however wide the level's planks are.
inline constexpr double kSplitMaxPlankWidth = 4.5;
inline constexpr int kSplitDiamonds = 3;

// How many split lines a level has: none in the first block, then more the
// later the block (one on the levels that have one).
int splitLinesOf(int level);

inline bool isSplitLine(const PiecePlan& plan) { return plan.kind == PieceKind::SplitLine; }

PiecePlan drawSplitLine(Prng& rng, const LevelSpec& row);

// The plank's frames beside the safe line's: straight from its first frame to
// its last, about a metre apart, their distances the safe line's spread over it.
std::vector<Frame> plankFrames(const PiecePlan& plan, const std::vector<Frame>& safe);

// Both decks of the piece: the safe line's slab and the plank's, curbs where
// the two lie apart, and the plank's pillars. Where the plank still lies on or
// against the safe deck its top is drawn as deck: the two meet seamlessly.
void addSplitDeck(int piece, const PiecePlan& plan, const std::vector<Frame>& safe, const std::vector<Frame>& plank,
                  std::vector<Slab>& slabs, std::vector<VisualPart>& visuals);

// The layout's branch for a piece laid along `plank`, the piece's samples
// already in the centreline.
Branch branchOf(const TrackLayout& t, int piece, const std::vector<Frame>& plank);

// The diamonds along each branch, on its plank where it lies apart.
void placeBranchDiamonds(TrackLayout& t);

// The failure zones under the centreline and under every branch, each kept
// clear of the others' decks.
std::vector<TriggerBox> buildTrackZones(const TrackLayout& t);

// Metres between the middle of a branch sample and the safe line's nearest middle.
float apartFromTrack(const TrackLayout& t, const Branch& b, const Sample& s);

// The track as driven along a branch instead of beside it: the centreline up
// to the fork, the branch, the centreline on from where it rejoins; distances
// along the way so driven, and the branch's piece a plank of its width.
struct DrivenLine {
  std::vector<Sample> samples;
  std::vector<Piece> pieces;
};
DrivenLine lineVia(const TrackLayout& t, const Branch& b);

}  // namespace content::track
