#pragma once
// Where the deck parts in two (a split line), which of its lines the jeep is
// driving, and so how far along the track it is. A branch's samples carry the
// centreline's distances spread over its stretch, so either line reads the
// way along the track from the fork's distance to the rejoin's.
#include <vector>

#include <glm/vec3.hpp>

#include "content/track/TrackLayout.h"

namespace content::scenes {

class LineChoice {
 public:
  LineChoice() = default;
  explicit LineChoice(std::vector<track::Branch> branches) : branches_(std::move(branches)) {}

  // Metres along the track of the point: its foot on the centreline (with
  // distanceAlong and its hint), or on a branch while it stands on that
  // branch's deck and off the centreline's. Where it stands on both, at the
  // fork and the rejoin, the centreline counts.
  float distance(const std::vector<track::Sample>& centreline, glm::vec3 point, int& hint);
  // The branch the last point was on, -1 for the centreline.
  int branch() const { return on_; }

 private:
  std::vector<track::Branch> branches_;
  int on_ = -1;
};

}  // namespace content::scenes
