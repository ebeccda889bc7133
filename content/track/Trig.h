#pragma once
// Sine, cosine and arctangent built from + and * only, so the same level comes
// out bit for bit on every machine: the C library's versions may differ in the
// last bit between platforms, and one such bit can flip a clearance decision
// and grow a different track. The library compiles with -ffp-contract=off so
// no compiler fuses these into different multiply-adds either.
namespace content::track::trig {

inline constexpr double kPi = 3.14159265358979323846;

double sin(double radians);
double cos(double radians);
// atan in (-pi/2, pi/2).
double atan(double x);
// The angle of (x, y) in (-pi, pi]; 0 for the origin.
double atan2(double y, double x);

constexpr double radians(double degrees) { return degrees * (kPi / 180.0); }
constexpr double degrees(double radians) { return radians * (180.0 / kPi); }

}  // namespace content::track::trig
