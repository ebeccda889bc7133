#pragma once
// Keeping a track clear of itself while it grows. Parts of the track that are
// far apart along it must be far apart on the ground too, and where one runs
// within reach of another's failure zones (they reach 35 m and more
// to either side) the two must sit at heights the zones cannot confuse: the
// neighbour must be above the zone, or far below it.
#include <vector>

#include "content/track/Frame.h"

namespace content::track {

// Centrelines of parts that are not neighbours stay this far apart on the ground.
inline constexpr double kClearance = 20.0;
// Two points closer than this along the track are neighbours, exempt from kClearance.
inline constexpr double kNeighbourDistance = 40.0;
// Where decks could be stacked instead, this much height between them would do;
// the generator never stacks them (pillars would pierce the lower deck).
inline constexpr double kVerticalClearance = 12.0;

class ClearanceMap {
 public:
  // True when a new piece's frames keep clear of every piece added so far.
  bool clear(const std::vector<Frame>& frames) const;
  // Adds a placed piece; pop() takes the last one off again.
  void add(const std::vector<Frame>& frames);
  void pop();

 private:
  struct Point {
    double x, y, z;
    double fx, fz;  // level forward
    double halfWidth;
    double distance;
    double zoneTop;    // highest a failure zone under this point may reach
    double underside;  // lowest point of the deck's solid here
  };
  struct Part {
    std::vector<Point> points;
    double minX, maxX, minZ, maxZ;
  };
  static Part partOf(const std::vector<Frame>& frames);
  static bool compatible(const Point& p, const Point& q);
  std::vector<Part> parts_;
};

}  // namespace content::track
