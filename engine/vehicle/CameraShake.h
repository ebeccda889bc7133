#pragma once
// The jolt of a hard landing, felt through the chase camera: a short shake
// whose strength comes from how fast the jeep was falling when it touched
// down. A soft landing shakes nothing. The wobble is a fixed pattern of a few
// sine waves on the time since touchdown, so two runs of the same drive shake
// alike and headless runs stay deterministic.
#include <glm/vec2.hpp>

namespace engine::vehicle {

class LandingShake {
 public:
  float softSpeed = 4.5f;      // falling this fast (m/s) or slower: no shake (a drop of about 1 m)
  float hardSpeed = 14.0f;     // this fast or faster: the full shake (a drop of about 10 m)
  float maxAmplitude = 0.25f;  // metres, at the full shake
  float duration = 0.3f;       // seconds from touchdown to still

  // A touchdown at this falling speed (m/s, positive downwards); a harder one
  // than the shake in progress takes over, a softer one leaves it be.
  void land(float fallSpeed);
  // Moves the shake on by dt seconds.
  void advance(float dt);
  // How far the camera is pushed now, along its right and up axes, metres.
  glm::vec2 offset() const;
  // The shake's strength now, metres (0 when still).
  float amplitude() const;
  void stop() { peak_ = 0.0f; }

 private:
  float peak_ = 0.0f;  // strength at touchdown
  float age_ = 0.0f;   // seconds since touchdown
};

}  // namespace engine::vehicle
