// The growing track's check against itself, on a stretch coming back past an
// earlier one: too close on the ground, or close enough for the failure zones
// under one deck to swallow the other, is refused.
#include <gtest/gtest.h>

#include "content/track/Clearance.h"
#include "content/track/PieceChoice.h"
#include "content/track/Pieces.h"
#include "content/track/Trig.h"

using namespace content::track;

TEST(Clearance, RefusesAStretchTooCloseOrAtAHeightTheZonesWouldCatch) {
  Frame north;
  north.position = {0.0, 40.0, 0.0};
  north.width = 9.0;
  ClearanceMap map;
  map.add(layFrames(straightPlan(120.0, 9.0), north));

  struct Case {
    double x, rise, z, yawDeg, distance;
    bool clear;
  };
  // Heading back south alongside the first stretch, unless turned otherwise.
  const Case cases[] = {
      {15.0, 0.0, 110.0, 180.0, 600.0, false},   // closer than 20 m on the ground
      {30.0, 0.0, 110.0, 180.0, 600.0, true},    // beside it at the same height
      {30.0, -6.0, 110.0, 180.0, 600.0, false},  // inside the old deck's failure zones
      {30.0, 6.0, 110.0, 180.0, 600.0, false},   // the old deck inside the new one's zones
      {30.0, -32.0, 110.0, 180.0, 600.0, true},  // far below both
      {60.0, -6.0, 110.0, 180.0, 600.0, true},   // out of the zones' reach
      {0.0, 0.0, 120.0, 0.0, 120.0, true},       // carrying straight on from its end
      {0.0, 0.0, 120.0, 0.0, 600.0, false},      // the same place, but met again much later
  };
  for (const Case& c : cases) {
    Frame start;
    start.position = {c.x, 40.0 + c.rise, c.z};
    start.yaw = trig::radians(c.yawDeg);
    start.width = 9.0;
    start.distance = c.distance;
    EXPECT_EQ(map.clear(layFrames(straightPlan(100.0, 9.0), start)), c.clear)
        << "at x " << c.x << ", rise " << c.rise << ", z " << c.z << ", after " << c.distance << " m";
  }
}
