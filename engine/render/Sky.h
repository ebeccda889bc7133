#pragma once
// The sky: six procedural looks (a gradient from zenith to horizon to nadir,
// a sun or moon with its glow, clouds, stars), no textures. A level picks one
// and turns it about the vertical axis with the float property "_Rotation".
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Light.h"

namespace engine::render {

struct SkyLook {
  const char* name;
  glm::vec3 top;       // straight up
  glm::vec3 horizon;   // at the horizon; also the fog's colour
  glm::vec3 bottom;    // straight down (rarely seen past the ground plane)
  glm::vec3 sunColor;
  float sunAzimuth;    // degrees from +Z toward +X, before the sky's rotation
  float sunElevation;  // degrees above the horizon
  float sunSize;       // the disc's angular radius, degrees
  float glow;          // strength of the halo around the sun
  float glowSpread;    // 1 wide and soft ... 60 tight
  float clouds;        // cover, 0 clear to 1 overcast
  glm::vec3 cloudColor;
  float stars;         // 0 none to 1 a full night sky
  // How the sky lights the scene.
  glm::vec3 lightColor;
  glm::vec3 ambient;
};

class SkyMaterial {
 public:
  static constexpr int kLookCount = 6;

  // One of the six looks, 0 to 5 (clamped).
  explicit SkyMaterial(int look = 0);
  // The look table: 0 clear noon, 1 golden sunset, 2 overcast, 3 starry night,
  // 4 pastel dawn, 5 violet dusk.
  static const SkyLook& lookAt(int index);
  // Six materials, one per look, for a scene that switches between them.
  static std::array<std::shared_ptr<SkyMaterial>, kLookCount> makeAll();

  int lookIndex() const { return look_; }
  const SkyLook& look() const { return lookAt(look_); }

  // Named float properties. "_Rotation" (degrees) turns the sky about the
  // vertical axis; other names are kept and read back but change nothing.
  void setFloat(std::string_view name, float value);
  // The property's value; 0 for a name never set.
  float getFloat(std::string_view name) const;
  float rotation() const { return rotation_; }

  // Unit direction toward the sun (or moon), the sky's rotation applied.
  glm::vec3 sunDirection() const;
  // Colour of the sky seen along a world direction: the gradient, the sun and
  // its glow (clouds and stars are the shader's alone).
  glm::vec3 colorAt(glm::vec3 direction) const;
  // Fog colour that melts the far ground into the horizon.
  glm::vec3 fogColor() const { return look().horizon; }
  // The scene light this sky implies: from the sun's side, never lower than
  // a low afternoon sun so the track stays lit at dusk.
  SunLight light() const;

  // A direction in the sky's own frame (before rotation).
  glm::vec3 toSkyFrame(glm::vec3 worldDirection) const;

 private:
  int look_;
  float rotation_ = 0.0f;
  std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine::render
