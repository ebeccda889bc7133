#pragma once
// Interface layout: each element is a rectangle placed inside its parent's
// rectangle by anchors (fractions of the parent, (0,0) top-left, (1,1)
// bottom-right), a pivot, an offset and a size. Units are canvas units: the
// canvas's reference resolution, scaled to the screen.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine::ui {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size
  bool contains(glm::vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  glm::vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

class Canvas;

class RectTransform : public Behaviour<RectTransform> {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f};  // pivot's offset from the anchors' reference point, y down
  glm::vec2 sizeDelta{100.0f, 100.0f};  // size beyond the span of the anchors

  // Stretches over the whole parent.
  void fillParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
  }
  // Fixed size at a point of the parent (anchor (0.5,0.5) is its centre).
  void place(glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
    anchorMin = anchorMax = anchor;
    pivot = {0.5f, 0.5f};
    anchoredPosition = offset;
    sizeDelta = size;
  }

  // The rectangle in canvas units, from the canvas's top-left corner.
  Rect rect() const;
  // The same, given the rectangle its parent's layout gives it (what rect()
  // works out again up the whole chain): a walk down a tree pays once per element.
  Rect rectIn(const Rect& parent) const;
  // The rectangle in screen pixels.
  Rect screenRect() const;
  // The canvas this element is drawn on (nearest ancestor with one), or null.
  Canvas* canvas() const;
};

}  // namespace engine::ui
