#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine::ui {

namespace {
RectTransform* rectOf(const Ref<GameObject>& g) { return g ? g->getComponent<RectTransform>() : nullptr; }
}  // namespace

float ScrollView::range() const {
  const auto* view = gameObject().getComponent<RectTransform>();
  const RectTransform* list = rectOf(content);
  if (!view || !list) return 0.0f;
  return std::max(0.0f, list->rect().h - view->rect().h);
}

float ScrollView::value() const {
  if (const Scrollbar* bar = scrollbar.get()) return bar->value();
  return value_;
}

void ScrollView::setValue(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  if (Scrollbar* bar = scrollbar.get()) {
    bar->setValue(v);  // its listener places the list
    apply(bar->value());  // also when the value did not change but the list did
  } else {
    apply(v);
  }
}

void ScrollView::scrollIntoView(const RectTransform& entry) {
  const float travel = range();
  const auto* view = gameObject().getComponent<RectTransform>();
  if (travel <= 0.0f || !view) return;
  const Rect window = view->rect(), r = entry.rect();
  // Canvas units the list must move up (negative: down) to show the entry.
  float shift = 0.0f;
  if (r.y < window.y)
    shift = r.y - window.y;
  else if (r.y + r.h > window.y + window.h)
    shift = r.y + r.h - (window.y + window.h);
  if (shift != 0.0f) setValue(value() + shift / travel);
}

void ScrollView::Start() {
  if (Scrollbar* bar = scrollbar.get()) {
    Ref<ScrollView> self(this);
    bar->onValueChanged([self](float v) {
      if (ScrollView* s = self.get()) s->apply(v);
    });
  }
  apply(value());
}

void ScrollView::apply(float v) {
  value_ = v;
  const auto* view = gameObject().getComponent<RectTransform>();
  RectTransform* list = rectOf(content);
  if (!view || !list) return;
  const Rect window = view->rect();
  const Rect r = list->rect();
  // Both rectangles are in canvas units, so the gap is the offset to move by.
  const float wantedTop = window.y - v * range();
  list->anchoredPosition.y += wantedTop - r.y;
  if (Scrollbar* bar = scrollbar.get()) bar->size = r.h > 0 ? std::clamp(window.h / r.h, 0.0f, 1.0f) : 1.0f;
}

void ScrollView::onBeginDrag(const PointerEvent&, glm::vec2 pressedAt) {
  dragStartValue_ = value();
  dragStartY_ = pressedAt.y;
}

void ScrollView::onDrag(const PointerEvent& e) {
  const float travel = range();
  const auto* view = gameObject().getComponent<RectTransform>();
  const Canvas* c = view ? view->canvas() : nullptr;
  if (travel <= 0.0f || !c) return;
  // The list stays under the finger: pulling it up shows what is further down.
  const float moved = (e.position.y - dragStartY_) / c->scaleFactor();
  setValue(dragStartValue_ - moved / travel);
}

void ScrollView::onWheel(float notches) {
  const float travel = range();
  if (travel > 0.0f) setValue(value() - notches * wheelStep / travel);
}

}  // namespace engine::ui
