#pragma once
// A point of a piece's centreline with its orientation, in doubles: the
// generator's working form of a Sample.
#include <glm/glm.hpp>

namespace content::track {

struct Frame {
  glm::dvec3 position{0.0};
  double yaw = 0;    // radians, positive right
  double pitch = 0;  // radians, engine convention: positive tips the nose down
  double bank = 0;   // radians, positive raises the right edge
  double width = 0;
  double distance = 0;  // along the centreline from the track's start
  bool deck = true;
};

// The frame's unit axes: the same rotation engine::quatFromEuler builds
// (yaw about +Y, then pitch about the new +X, then roll about the new +Z).
struct Axes {
  glm::dvec3 right;
  glm::dvec3 up;
  glm::dvec3 forward;
};
Axes axesOf(double yaw, double pitch, double bank);
inline Axes axesOf(const Frame& f) { return axesOf(f.yaw, f.pitch, f.bank); }

// Heading only: the level forward and right directions.
glm::dvec3 levelForward(double yaw);
glm::dvec3 levelRight(double yaw);

}  // namespace content::track
