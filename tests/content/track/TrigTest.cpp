// The deterministic sine, cosine and arctangent agree with the C library to
// within rounding over every angle a track uses, and beyond.
#include <gtest/gtest.h>

#include <cmath>

#include "content/track/Trig.h"

using namespace content::track;

TEST(Trig, AgreesWithTheCLibrary) {
  const double angles[] = {0.0, 1e-9, 0.3, -0.3,     0.785398, 1.0,   1.5707963267948966, 2.0, 3.14159265358979, -3.0,
                           4.5, -6.2, 7.0, 12.56637, 100.0,    -250.5};
  for (double a : angles) {
    EXPECT_NEAR(trig::sin(a), std::sin(a), 4e-15 * std::max(1.0, std::abs(a))) << a;
    EXPECT_NEAR(trig::cos(a), std::cos(a), 4e-15 * std::max(1.0, std::abs(a))) << a;
  }
  const double slopes[] = {0.0, 1e-12, 0.1, -0.1, 0.2, 0.4142, 0.5, 1.0, -1.0, 1.7, 10.0, -1e6, 1e300};
  for (double x : slopes) EXPECT_NEAR(trig::atan(x), std::atan(x), 5e-16 * std::max(1.0, std::abs(std::atan(x)))) << x;
  const double points[][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {1, 1}, {-1, -1}, {2, -3}, {-0.5, 0.25}};
  for (auto& p : points) EXPECT_NEAR(trig::atan2(p[0], p[1]), std::atan2(p[0], p[1]), 1e-15) << p[0] << "," << p[1];
  EXPECT_EQ(trig::atan2(0.0, 0.0), 0.0);
}
