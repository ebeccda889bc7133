#include "content/track/Flight.h"

#include <cmath>

#include "content/track/Trig.h"

namespace content::track {

double flightRange(double takeoffDeg, double speed, double drop) {
  const double theta = trig::radians(takeoffDeg);
  const double c = trig::cos(theta), t = trig::sin(theta) / c;
  if (speed <= 0.0 || c <= 0.0) return 0.0;
  // y(x) = x tan(theta) - a x^2 with a = g / (2 v^2 cos^2 theta); solve y = -drop.
  const double a = kGravity / (2.0 * speed * speed * c * c);
  const double disc = t * t + 4.0 * a * drop;
  if (disc < 0.0) return 0.0;
  return (t + std::sqrt(disc)) / (2.0 * a);
}

bool jumpClearable(double takeoffDeg, double speed, double drop, double gap) {
  return flightRange(takeoffDeg, speed, drop) >= kJumpMargin * gap;
}

}  // namespace content::track
