#pragma once
// A camera: where the 3D scene is seen from. The renderer draws through the
// first active camera; the object's transform places it (+Z is where it looks).
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine::render {

class Camera : public Behaviour<Camera> {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearPlane = 0.1f;
  float farPlane = 1500.0f;
  glm::vec4 clearColor{0.55f, 0.75f, 0.95f, 1.0f};
};

}  // namespace engine::render
