#pragma once
// A camera: where the 3D scene is seen from. The renderer draws through the
// first active camera; the object's transform places it (+Z is where it looks).
#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Component.h"

namespace engine::render {

class Camera : public Behaviour<Camera> {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearPlane = 0.1f;
  float farPlane = 1500.0f;
  glm::vec4 clearColor{0.55f, 0.75f, 0.95f, 1.0f};
};

// The camera's world placement as the renderer sees it: position and turn,
// its scale playing no part.
inline glm::mat4 cameraRigid(const glm::mat4& cameraWorld) {
  glm::mat4 rigid(glm::mat3(glm::normalize(glm::vec3(cameraWorld[0])), glm::normalize(glm::vec3(cameraWorld[1])),
                            glm::normalize(glm::vec3(cameraWorld[2]))));
  rigid[3] = glm::vec4(glm::vec3(cameraWorld[3]), 1.0f);
  return rigid;
}

// The projection the renderer draws with on a screen of this aspect (width /
// height). +Z is forward in the engine, so it is the left-handed one.
inline glm::mat4 cameraProjection(const Camera& camera, float aspect) {
  const float fov = glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f));
  const float nearPlane = std::max(camera.nearPlane, 0.001f);
  const float farPlane = std::max(camera.farPlane, nearPlane * 2.0f);
  return glm::perspectiveLH_NO(fov, aspect, nearPlane, farPlane);
}

// World to clip space, for the camera placed at cameraWorld.
inline glm::mat4 viewProjection(const Camera& camera, const glm::mat4& cameraWorld, float aspect) {
  return cameraProjection(camera, aspect) * glm::inverse(cameraRigid(cameraWorld));
}

}  // namespace engine::render
