#pragma once
// The sun: one directional light for the whole scene, plus the ambient light
// that keeps faces turned away from it readable.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine::render {

class Light : public Behaviour<Light> {
 public:
  // The way the light travels (from the sun toward the ground); need not be unit length.
  glm::vec3 direction{-0.35f, -0.85f, 0.4f};
  glm::vec3 color{1.0f, 0.96f, 0.88f};
  glm::vec3 ambient{0.42f, 0.46f, 0.55f};
  // Take direction and colours from the scene's sky instead, so a sunset
  // level is lit like one; a scene with no Light at all does the same.
  bool followSky = false;
};

// The light the renderer uses: the values, whatever their source.
struct SunLight {
  glm::vec3 direction;  // unit, the way the light travels
  glm::vec3 color;
  glm::vec3 ambient;
};

}  // namespace engine::render
