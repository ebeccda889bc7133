#pragma once
// Things drawn over the whole interface after every canvas: toasts, the ad
// stand-ins. The renderer calls each registered overlay once a frame.
#include <glm/vec2.hpp>

#include "engine/render/UiBatch.h"

namespace engine::render {

struct OverlayFrame {
  UiBatch& ui;          // draw here, in screen pixels
  glm::vec2 screen;     // the screen size in pixels
  float scale;          // pixels per unit of a 1280x720 layout (1 on such a screen)
  float realDelta;      // wall-clock seconds since the last frame (never scaled by the game)
};

class Overlay {
 public:
  virtual ~Overlay() = default;
  virtual void drawOverlay(OverlayFrame& frame) = 0;
};

}  // namespace engine::render
