/*
 * Turns anchors and canvas settings into rectangles, first in canvas units and then in pixels. A
 * rectangle is worked out from its parent's, up to the nearest object with a canvas, whose size is
 * the screen divided by scaleFactor(). screenRect() multiplies by that same factor to get back to
 * pixels.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentKinds.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

float Canvas::scaleFactor() const {
  const Engine& e = engine();
  // At least 1, so the logarithms stay finite on a screen of zero size.
  const float sw = static_cast<float>(std::max(1, e.screenWidth()));
  const float sh = static_cast<float>(std::max(1, e.screenHeight()));
  const float lw = std::log2(sw / referenceResolution.x);
  const float lh = std::log2(sh / referenceResolution.y);
  // With the default reference and match 0.5, a 2560x720 screen gives lw 1 and lh 0, so base is
  // 2^0.5, about 1.41.
  const float base = std::exp2(lw + (lh - lw) * std::clamp(matchWidthOrHeight, 0.0f, 1.0f));
  const auto* scale = e.service<InterfaceScale>();
  if (!scale || scale->factor == 1.0f) return base;
  // Growing stops where the canvas would keep fewer units than the layouts
  // need, and never shrinks what 100 % would show.
  const glm::vec2 fewest = sw >= sh ? fewestLandscape : fewestPortrait;
  // At 1280x720 with the default fields, base is 1 and the ratios are 1 and 1.125, so room is 1
  // and a factor of 1.5 changes nothing.
  const float room = std::max(1.0f, std::min(sw / base / fewest.x, sh / base / fewest.y));
  return base * std::clamp(scale->factor, 0.5f, room);
}

glm::vec2 Canvas::size() const {
  const Engine& e = engine();
  return glm::vec2(static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight())) / scaleFactor();
}

Canvas* RectTransform::canvas() const {
  for (GameObject* g = &gameObject(); g; g = g->parent())
    if (Canvas* c = componentOf<Canvas>(*g, kindsOf(*g), kKindCanvas)) return c;
  return nullptr;
}

Rect RectTransform::rect() const {
  if (Canvas* own = componentOf<Canvas>(gameObject(), kindsOf(gameObject()), kKindCanvas)) {
    const glm::vec2 s = own->size();
    return {0, 0, s.x, s.y};
  }
  Rect pr;
  if (GameObject* p = gameObject().parent()) {
    if (auto* prt = componentOf<RectTransform>(*p, kindsOf(*p), kKindRectTransform))
      pr = prt->rect();
    else if (Canvas* c = canvas())
      pr = {0, 0, c->size().x, c->size().y};
  }
  return rectIn(pr);
}

Rect RectTransform::rectIn(const Rect& pr) const {
  const glm::vec2 amin = glm::vec2(pr.x, pr.y) + anchorMin * glm::vec2(pr.w, pr.h);
  const glm::vec2 amax = glm::vec2(pr.x, pr.y) + anchorMax * glm::vec2(pr.w, pr.h);
  const glm::vec2 size = (amax - amin) + sizeDelta;
  // Centred anchors and pivot in a 400x200 parent with sizeDelta 100x50 put the pivot at (200,
  // 100) and the corner at (150, 75).
  const glm::vec2 pivotAt = amin + (amax - amin) * pivot + anchoredPosition;
  const glm::vec2 topLeft = pivotAt - size * pivot;
  return {topLeft.x, topLeft.y, size.x, size.y};
}

Rect RectTransform::screenRect() const {
  const Canvas* c = canvas();
  const float s = c ? c->scaleFactor() : 1.0f;
  const Rect r = rect();
  return {r.x * s, r.y * s, r.w * s, r.h * s};
}

}  // namespace engine::ui
