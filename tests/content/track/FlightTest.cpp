// The jump check against flights worked out by hand.
#include <gtest/gtest.h>

#include "content/track/Flight.h"

using namespace content::track;

TEST(Flight, ClearsAGapOnlyWithThirtyPercentToSpare) {
  struct Case {
    double takeoffDeg, speed, drop, gap;
    bool clearable;
  };
  // 45 degrees at 10 m/s lands level at v^2/g = 10.194 m: gaps up to 7.84 m pass.
  // Flat at 16 m/s falling 1.22625 m takes 0.5 s: 8 m, so gaps up to 6.15 m.
  const Case cases[] = {
      {45, 10, 0.0, 7.80, true},     {45, 10, 0.0, 7.88, false}, {0, 16, 1.22625, 6.14, true},
      {0, 16, 1.22625, 6.17, false}, {0, 16, 0.0, 0.5, false},   {10, 19, 2.0, 14.0, true},
      {6, 16, 0.5, 5.0, true},       {6, 16, 0.5, 7.0, false},   {20, 0, 1.0, 5.0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(jumpClearable(c.takeoffDeg, c.speed, c.drop, c.gap), c.clearable)
        << c.takeoffDeg << " deg, " << c.speed << " m/s, drop " << c.drop << ", gap " << c.gap;
  EXPECT_NEAR(flightRange(45, 10, 0.0), 100.0 / kGravity, 1e-9);
  EXPECT_NEAR(flightRange(0, 16, 0.5 * kGravity * 0.25), 8.0, 1e-9);
}
