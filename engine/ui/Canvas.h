#pragma once
// The root of an interface: maps its reference resolution onto the screen,
// keeping the layout's proportions from a phone's screen to a 4K monitor.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine::ui {

class Canvas : public Behaviour<Canvas> {
 public:
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  // 0 matches the width, 1 the height, in between blends them (in log space).
  float matchWidthOrHeight = 0.5f;
  // Higher orders are drawn later and get the pointer first.
  int sortOrder = 0;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas size in canvas units.
  glm::vec2 size() const;
};

}  // namespace engine::ui
