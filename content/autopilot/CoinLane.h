#pragma once
// The line the autopilot holds across the deck: over to the coins it is about
// to meet, back to the middle where there are none, and always the middle on
// planks, over jumps and on the pieces either side of a jump's lip.
#include <vector>

#include "content/track/TrackLayout.h"

namespace content::autopilot {

// For each centreline sample, metres right of the middle to drive at.
std::vector<float> coinLane(const track::TrackLayout& layout);

}  // namespace content::autopilot
