#include "content/track/Trig.h"

#include <cmath>

namespace content::track::trig {

namespace {

// pi/2 split so that k * kPio2Hi is exact for the quadrant counts a track uses.
constexpr double kPio2Hi = 1.57079632673412561417e+00;
constexpr double kPio2Lo = 6.07710050650619224932e-11;
constexpr double kTwoOverPi = 0.63661977236758134308;

// Taylor series on [-pi/4, pi/4]; the first dropped term is below 1e-18.
double sinPoly(double r) {
  const double r2 = r * r;
  double p = 1.0 / 355687428096000.0;  // 1/17!
  p = p * r2 - 1.0 / 1307674368000.0;
  p = p * r2 + 1.0 / 6227020800.0;
  p = p * r2 - 1.0 / 39916800.0;
  p = p * r2 + 1.0 / 362880.0;
  p = p * r2 - 1.0 / 5040.0;
  p = p * r2 + 1.0 / 120.0;
  p = p * r2 - 1.0 / 6.0;
  return r + r * r2 * p;
}

double cosPoly(double r) {
  const double r2 = r * r;
  double p = 1.0 / 6402373705728000.0;  // 1/18!
  p = p * r2 - 1.0 / 20922789888000.0;
  p = p * r2 + 1.0 / 87178291200.0;
  p = p * r2 - 1.0 / 479001600.0;
  p = p * r2 + 1.0 / 3628800.0;
  p = p * r2 - 1.0 / 40320.0;
  p = p * r2 + 1.0 / 720.0;
  p = p * r2 - 1.0 / 24.0;
  p = p * r2 + 0.5;
  return 1.0 - r2 * p;
}

// Reduces x to r in [-pi/4, pi/4] and returns the quadrant (0 to 3).
int reduce(double x, double& r) {
  const double k = std::floor(x * kTwoOverPi + 0.5);
  r = (x - k * kPio2Hi) - k * kPio2Lo;
  const long long q = static_cast<long long>(k) % 4;
  return static_cast<int>(q < 0 ? q + 4 : q);
}

// atan on |u| <= 0.2: alternating series, the dropped term is below 1e-20.
double atanSmall(double u) {
  const double u2 = u * u;
  double p = 0.0;
  for (int n = 27; n >= 3; n -= 2) p = (n % 4 == 1 ? 1.0 : -1.0) / n + u2 * p;
  return u + u * u2 * p;
}

}  // namespace

double sin(double x) {
  double r;
  switch (reduce(x, r)) {
    case 0:
      return sinPoly(r);
    case 1:
      return cosPoly(r);
    case 2:
      return -sinPoly(r);
    default:
      return -cosPoly(r);
  }
}

double cos(double x) {
  double r;
  switch (reduce(x, r)) {
    case 0:
      return cosPoly(r);
    case 1:
      return -sinPoly(r);
    case 2:
      return -cosPoly(r);
    default:
      return sinPoly(r);
  }
}

double atan(double x) {
  if (x != x) return x;
  const bool negative = x < 0.0;
  double a = negative ? -x : x;
  double offset = 0.0;
  bool inverted = false;
  if (a > 1.0) {  // atan(a) = pi/2 - atan(1/a)
    a = 1.0 / a;
    inverted = true;
  }
  if (a > 0.41421356237309503) {  // beyond tan(pi/8): atan(a) = pi/4 + atan((a-1)/(a+1))
    a = (a - 1.0) / (a + 1.0);
    offset = kPi / 4.0;
  }
  // Halve the angle once more: atan(a) = 2 atan(a / (1 + sqrt(1 + a^2))).
  const double u = a / (1.0 + std::sqrt(1.0 + a * a));
  double t = offset + 2.0 * atanSmall(u);
  if (inverted) t = kPi / 2.0 - t;
  return negative ? -t : t;
}

double atan2(double y, double x) {
  if (x > 0.0) return atan(y / x);
  if (x < 0.0) return y >= 0.0 ? atan(y / x) + kPi : atan(y / x) - kPi;
  if (y > 0.0) return kPi / 2.0;
  if (y < 0.0) return -kPi / 2.0;
  return 0.0;
}

}  // namespace content::track::trig
