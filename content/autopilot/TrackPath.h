#pragma once
// The centreline of a built track, kept on the track's root object so that
// whoever drives it without eyes (the autopilot) knows where the road goes.
#include <vector>

#include "content/track/TrackLayout.h"
#include "engine/core/Component.h"

namespace content::autopilot {

class TrackPath : public engine::Behaviour<TrackPath> {
 public:
  std::vector<track::Sample> samples;
  std::vector<track::Piece> pieces;
  // Per sample, metres right of the middle the driver holds (the coins' line; empty: the middle).
  std::vector<float> lane;
  // Where the deck parts in two: the lines beside the samples (the autopilot keeps to the samples' one).
  std::vector<track::Branch> branches;
  // Index of the sample nearest the point, searching around `hint` first (nearestSample).
  int nearest(glm::vec3 point, int hint) const;
};

}  // namespace content::autopilot
