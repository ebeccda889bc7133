/*
 * Turns yaw, pitch and bank in radians into unit direction vectors, fully tilted or level.
 */
#include "content/track/Frame.h"

#include "content/track/Trig.h"

namespace content::track {

Axes axesOf(double yaw, double pitch, double bank) {
  const double sy = trig::sin(yaw), cy = trig::cos(yaw);
  const double sp = trig::sin(pitch), cp = trig::cos(pitch);
  const double sr = trig::sin(bank), cr = trig::cos(bank);
  // Columns of Ry(yaw) * Rx(pitch) * Rz(roll).
  Axes a;
  a.right = {cr * cy + sr * sp * sy, sr * cp, -cr * sy + sr * sp * cy};
  a.up = {-sr * cy + cr * sp * sy, cr * cp, sr * sy + cr * sp * cy};
  // Bank has no term here, since the roll turns about this very axis.
  a.forward = {cp * sy, -sp, cp * cy};
  return a;
}

glm::dvec3 levelForward(double yaw) { return {trig::sin(yaw), 0.0, trig::cos(yaw)}; }
// Equals axesOf's right at zero pitch and bank; a quarter-turn yaw gives (0, 0, -1).
glm::dvec3 levelRight(double yaw) { return {trig::cos(yaw), 0.0, -trig::sin(yaw)}; }

}  // namespace content::track
