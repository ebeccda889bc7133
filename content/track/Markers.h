#pragma once
// Where the jeep starts and finishes, and everything it meets on the way:
// coins, diamonds, hearts, checkpoint banners and save points.
#include <vector>

#include "content/track/LevelTable.h"
#include "content/track/Prng.h"
#include "content/track/TrackLayout.h"

namespace content::track {

inline constexpr double kStartMarkerAt = 6.0;  // metres into the start area
inline constexpr double kSavePointAt = 8.0;    // metres into a save point's straight
inline constexpr double kStandHeight = 0.5;    // start and save poses above the deck
inline constexpr double kPickupHeight = 1.0;   // coins and hearts above the deck
inline constexpr double kCoinSpacing = 5.0;
inline constexpr double kCheckpointSpacing = 300.0;

// Adds every marker to layout.markers. The centreline and pieces must be
// complete; savePieces lists the straights that hold a save point.
void placeMarkers(TrackLayout& layout, const LevelSpec& row, const std::vector<int>& savePieces, Prng rng);

}  // namespace content::track
