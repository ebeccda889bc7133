#pragma once
// Deck geometry: each piece's solid slab (collision and drawing), curbs along
// its edges and pillars down to the ground (drawing only).
#include <vector>

#include "content/track/Frame.h"
#include "content/track/Pieces.h"
#include "content/track/TrackLayout.h"

namespace content::track {

// The deck's solid thickness; its underside is this far below the top.
inline constexpr double kDeckThickness = 0.8;
inline constexpr double kCurbWidth = 0.35;
inline constexpr double kPillarSpacing = 25.0;
inline constexpr double kPillarSize = 1.4;

// One closed slab per stretch of deck (a jump has two), with curbs, for piece
// `piece` laid down along `frames`.
void addPieceDeck(int piece, const PiecePlan& plan, const std::vector<Frame>& frames, std::vector<Slab>& slabs,
                  std::vector<VisualPart>& visuals);

// A closed strip along frames first..last, `left` to `right` metres right of
// the line and `top` to `bottom` along the frames' up, its top drawn as
// topSurface and the rest as side. `thin` leaves out the rings a straight run
// would repeat (curbs); surfaces, when given, gets one entry per triangle.
void addStrip(Mesh& mesh, std::vector<Surface>* surfaces, const std::vector<Frame>& frames, std::size_t first,
              std::size_t last, double left, double right, double top, double bottom, Surface topSurface,
              Surface side, bool thin = false);

// The barrier across the deck at the end of the run-off: a wall of blocks
// standing on the deck's last kBarrierDepth metres, as wide as the deck.
inline constexpr double kBarrierHeight = 1.3;
inline constexpr double kBarrierDepth = 1.0;
void addEndBarrier(int piece, const Frame& end, std::vector<Slab>& slabs);

// Pillars under the deck about every kPillarSpacing metres, one part per piece.
void addPillars(const std::vector<Sample>& centreline, int pieceCount, std::vector<VisualPart>& visuals);

}  // namespace content::track
