#pragma once
// A scene's look beyond its objects: which sky it shows, its fog, and the
// ground or water far below the tracks that makes the height readable.
// One per scene, created on first use: scene.extension<RenderSettings>().
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sky.h"

namespace engine::render {

class RenderSettings : public SceneExtension {
 public:
  explicit RenderSettings(Scene&) {}

  // The sky on show; null shows the camera's clear colour.
  std::shared_ptr<SkyMaterial> skybox;

  // Exponential fog: the share of fog at distance d is 1 - exp(-(density d)^2).
  // The colour follows the sky's horizon unless one is set here.
  float fogDensity = 0.0021f;
  std::optional<glm::vec3> fogColor;

  // The flat plane far below (water by default), lit by the sun and fogged.
  bool groundVisible = true;
  float groundHeight = -70.0f;
  glm::vec3 groundColor{0.16f, 0.45f, 0.55f};

  // Finds the surface below a point for shadows; set by whoever owns physics.
  GroundFinder groundFinder;

  // The fog colour in effect.
  glm::vec3 effectiveFogColor(glm::vec3 fallback) const {
    if (fogColor) return *fogColor;
    return skybox ? skybox->fogColor() : fallback;
  }
};

}  // namespace engine::render
