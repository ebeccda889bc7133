#pragma once
// Trigger boxes under the whole track that catch a jeep that has left it: off
// either edge, off the ends, or short of a jump's landing.
#include <vector>

#include "content/track/TrackLayout.h"

namespace content::track {

// Boxes reach this far sideways past the deck edge.
inline constexpr double kZoneSideReach = 36.0;
// A box's top sits this far under the highest deck edge above it, so a jeep
// that drops off is caught within about a second of falling.
inline constexpr double kZoneDepth = 5.5;
// Box centres sit this far under the local deck.
inline constexpr double kZoneCentreDepth = 12.0;
// Neighbouring boxes overlap by twice this along the track.
inline constexpr double kZoneOverlap = 3.0;
// The first and last boxes reach this far past the track's ends.
inline constexpr double kZoneEndReach = 10.0;

std::vector<TriggerBox> buildFailureZones(const std::vector<Sample>& centreline);
// The same, kept clear of the lines beside it too (the other side of a split);
// without pastEnds the first and last boxes stop at the line's ends (where
// it meets the track, whose own boxes reach on).
std::vector<TriggerBox> buildFailureZones(const std::vector<Sample>& line,
                                          const std::vector<const std::vector<Sample>*>& beside, bool pastEnds);

}  // namespace content::track
