/*
 * Turns pointer positions along a bar into a value, and clicks on a toggle into an on/off state.
 * Presses and drags go through dragTo to setValue, which clamps, snaps, stores and then tells the
 * listeners.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Scrollbar::setValue(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  if (numberOfSteps > 1) {
    const float n = static_cast<float>(numberOfSteps - 1);
    // With 3 steps n is 2, so 0.3 becomes round(0.6) / 2 = 0.5.
    v = std::round(v * n) / n;
  }
  // Compared after snapping, so a drag that stays within one step runs no listeners.
  if (v == value_) return;
  value_ = v;
  // Copied because a listener may add another, which could invalidate the loop's iterators.
  const auto listeners = listeners_;
  for (const auto& fn : listeners) fn(v);
}

void Scrollbar::dragTo(glm::vec2 p) {
  if (!interactable || !isActiveAndEnabled()) return;
  auto* rt = gameObject().getComponent<RectTransform>();
  if (!rt) return;
  const Rect r = rt->screenRect();
  // The handle's centre follows the pointer; the handle's own length is not travel.
  float t = 0.0f;
  switch (direction) {
    case Direction::LeftToRight: {
      const float travel = r.w * (1.0f - size);
      // Bar at x 0, 200 wide, size 0.2: travel is 160, so a pointer at 100 gives (100 - 20) / 160
      // = 0.5.
      t = travel > 0 ? (p.x - r.x - r.w * size * 0.5f) / travel : 0.0f;
      break;
    }
    case Direction::RightToLeft: {
      const float travel = r.w * (1.0f - size);
      t = travel > 0 ? (r.x + r.w - p.x - r.w * size * 0.5f) / travel : 0.0f;
      break;
    }
    case Direction::BottomToTop: {
      const float travel = r.h * (1.0f - size);
      t = travel > 0 ? (r.y + r.h - p.y - r.h * size * 0.5f) / travel : 0.0f;
      break;
    }
    case Direction::TopToBottom: {
      const float travel = r.h * (1.0f - size);
      t = travel > 0 ? (p.y - r.y - r.h * size * 0.5f) / travel : 0.0f;
      break;
    }
  }
  // Past the bar's ends t leaves 0..1; setValue clamps it.
  setValue(t);
}

void Toggle::setIsOn(bool on) {
  if (on == on_) return;
  on_ = on;
  showGraphic();
  const auto listeners = listeners_;
  for (const auto& fn : listeners) fn(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
  on_ = on;
  // Runs even when the state is unchanged, bringing the graphic in line with it.
  showGraphic();
}

void Toggle::showGraphic() {
  if (GameObject* g = graphic.get()) g->setActive(on_);
}

void Toggle::onPointerClick(const PointerEvent&) {
  if (interactable && isActiveAndEnabled()) setIsOn(!on_);
}

}  // namespace engine::ui
