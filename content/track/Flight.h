#pragma once
// Whether a jump can be cleared: the flight from the kicker's lip, launched at
// the takeoff angle and the autopilot's approach speed, must carry past the gap
// with room to spare before it has fallen to the landing pad.
namespace content::track {

inline constexpr double kGravity = 9.81;
// The flight must reach at least this many times the gap.
inline constexpr double kJumpMargin = 1.3;

// Horizontal distance from the lip at which a body launched at speed (m/s),
// takeoffDeg above level, has come down `drop` metres below the lip. Drag is
// ignored; the margin pays for it.
double flightRange(double takeoffDeg, double speed, double drop);

// True when the flight carries at least kJumpMargin times the gap.
bool jumpClearable(double takeoffDeg, double speed, double drop, double gap);

}  // namespace content::track
