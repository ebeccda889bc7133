#pragma once
// The sky behind the scene: one triangle over the view at the far plane,
// drawn after the opaque meshes so the depth test skips every pixel they
// cover. Private to the renderer; needs the GL context current.
#include <array>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/render/GlResources.h"
#include "engine/render/Sky.h"

namespace engine::render {

// Turns world directions into the sky's own frame (its rotation about +Y
// undone), as the shader once did at every pixel.
glm::mat3 worldToSky(float rotationDegrees);

class SkyPass {
 public:
  explicit SkyPass(DebugLog& log);
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  // Draws the sky where nothing nearer was drawn (no depth written).
  // worldRays maps (x, y, 1), x and y in -1..1 across the view, to the world
  // direction through that place. False when the look's program could not
  // be built (nothing is drawn).
  bool draw(const SkyMaterial& sky, const glm::mat3& worldRays);

 private:
  GlProgram& programFor(const SkyLook& look);

  DebugLog& log_;
  // By what the look has: index stars * 2 + clouds. Built on first use: a
  // software driver compiles each for tens of milliseconds.
  std::array<GlProgram, 4> programs_;
  std::array<bool, 4> tried_{};
  GLuint vao_ = 0;
};

}  // namespace engine::render
