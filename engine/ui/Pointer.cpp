/*
 * Finds what lies under each pointer and delivers its presses, drags, clicks and wheel turns. A
 * Down picks the target and a possible dragger and stores them in pressed_ under the pointer's id;
 * Move and Up act only on ids found there. Once a drag begins, the dragger gets the events and no
 * click follows. Handlers may destroy objects, so targets are kept as Refs and read again after
 * handlers have run.
 */
#include "engine/ui/Pointer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
bool maskedOut(const GameObject& g, glm::vec2 p) {
  const auto* mask = g.getComponent<RectMask>();
  // A mask that is disabled, or has no RectTransform, cuts nothing off.
  if (!mask || !mask->isActiveAndEnabled()) return false;
  const auto* rt = g.getComponent<RectTransform>();
  return rt && !rt->screenRect().contains(p);
}

// The last graphic in drawing order under the point: later siblings draw on
// top. A child that draws on its own canvas is asked in that canvas's turn.
Graphic* topmostIn(GameObject& g, glm::vec2 p) {
  if (!g.activeInHierarchy() || maskedOut(g, p)) return nullptr;
  // Children are asked before the object's own graphics because they draw over them.
  for (std::size_t i = g.childCount(); i-- > 0;)
    if (!drawsApart(*g.child(i)))
      if (Graphic* hit = topmostIn(*g.child(i), p)) return hit;
  for (const auto& c : g.components()) {
    auto* gr = dynamic_cast<Graphic*>(c.get());
    if (!gr || !gr->raycastTarget || !gr->isActiveAndEnabled()) continue;
    if (auto* rt = g.getComponent<RectTransform>(); rt && rt->screenRect().contains(p)) return gr;
  }
  return nullptr;
}

// The object's enabled components of one interface, in component order.
template <class I>
std::vector<I*> on(GameObject& g) {
  std::vector<I*> out;
  for (const auto& c : g.components())
    if (auto* h = dynamic_cast<I*>(c.get()); h && c->isActiveAndEnabled()) out.push_back(h);
  return out;
}

// Climbs from the object itself, so a press on a label reaches the button that holds it.
template <class I>
GameObject* nearestWith(GameObject* from) {
  for (GameObject* o = from; o; o = o->parent())
    if (!on<I>(*o).empty()) return o;
  return nullptr;
}
}  // namespace

Graphic* PointerRouter::hit(Engine& engine, glm::vec2 p) {
  const std::vector<Canvas*> canvases = canvasesInDrawOrder(engine);
  for (std::size_t i = canvases.size(); i-- > 0;)
    if (Graphic* g = topmostIn(canvases[i]->gameObject(), p)) return g;
  return nullptr;
}

bool PointerRouter::reaches(Engine& engine, GameObject& target) {
  if (!target.activeInHierarchy()) return false;
  const auto* rt = target.getComponent<RectTransform>();
  return rt && handlerObject(hit(engine, rt->screenRect().center())) == &target;
}

GameObject* PointerRouter::handlerObject(Graphic* g) {
  return nearestWith<PointerHandler>(g ? &g->gameObject() : nullptr);
}

bool PointerRouter::isPressed(const GameObject& g) const {
  // True while at least one pointer holds the object; a press that turned into another object's
  // drag no longer counts.
  return std::any_of(pressed_.begin(), pressed_.end(), [&](const auto& kv) { return kv.second.target.get() == &g; });
}

float PointerRouter::dragThreshold(const Engine& engine) {
  // 1.5 % of the shorter side: on a 1080x1920 screen a pointer must move more than 16.2 pixels
  // before it drags.
  return 0.015f * static_cast<float>(std::max(1, std::min(engine.screenWidth(), engine.screenHeight())));
}

void PointerRouter::routePointers(Engine& engine) {
  for (const PointerEvent& e : engine.input().pointerEvents()) {
    switch (e.type) {
      case PointerEvent::Type::Down: down(engine, e); break;
      case PointerEvent::Type::Move: move(engine, e); break;
      case PointerEvent::Type::Up: up(engine, e); break;
    }
  }
  if (engine.input().wheel() != 0.0f) wheel(engine);
}

void PointerRouter::down(Engine& engine, const PointerEvent& e) {
  GameObject* target = handlerObject(hit(engine, e.position));
  if (!target) return;
  const std::vector<PointerHandler*> handlers = on<PointerHandler>(*target);
  // One handler that keeps its drags is enough to leave the press without a dragger, so a scroller
  // above it never takes over.
  const bool keeps = std::any_of(handlers.begin(), handlers.end(), [](const PointerHandler* h) { return h->keepsDrags(); });
  pressed_[e.id] = Press{Ref<GameObject>(target), Ref<GameObject>(keeps ? nullptr : nearestWith<DragHandler>(target)),
                         e.position, false};
  // Runs after the press is stored, so isPressed() is already true inside the handlers.
  for (PointerHandler* h : handlers) h->onPointerDown(e);
}

void PointerRouter::move(Engine& engine, const PointerEvent& e) {
  auto it = pressed_.find(e.id);
  if (it == pressed_.end()) return;
  Press& p = it->second;
  GameObject* dragger = p.dragger.get();
  // Distance is measured from where the pointer went down, not from the last move. Without a
  // dragger the press never becomes a drag, however far it goes.
  if (!p.dragging && dragger && glm::length(e.position - p.start) > dragThreshold(engine)) {
    p.dragging = true;
    // The control's press ends here, wherever the pointer is; the scroller keeps the rest.
    if (GameObject* target = p.target.get(); target && target != dragger) {
      // Cleared before the handlers run, so the release later sends this object neither a second
      // onPointerUp nor a click. When target and dragger are the same object it stays, and gets
      // its onPointerUp at the release.
      p.target = nullptr;
      for (PointerHandler* h : on<PointerHandler>(*target)) h->onPointerUp(e);
    }
    // Read again because the onPointerUp handlers just run may have destroyed the dragger.
    if ((dragger = p.dragger.get()))
      for (DragHandler* d : on<DragHandler>(*dragger)) d->onBeginDrag(e, p.start);
  }
  if (p.dragging) {
    // The move that starts the drag falls through to here, so onBeginDrag is followed by onDrag
    // for the same event.
    if (dragger) for (DragHandler* d : on<DragHandler>(*dragger)) d->onDrag(e);
    return;
  }
  if (GameObject* target = p.target.get())
    for (PointerHandler* h : on<PointerHandler>(*target)) h->onPointerDrag(e);
}

void PointerRouter::up(Engine& engine, const PointerEvent& e) {
  auto it = pressed_.find(e.id);
  if (it == pressed_.end()) return;
  // Copied and erased before any handler runs, so handlers already see the press as ended and
  // cannot invalidate what this function reads.
  const Press p = it->second;
  pressed_.erase(it);
  if (p.dragging)
    if (GameObject* dragger = p.dragger.get())
      for (DragHandler* d : on<DragHandler>(*dragger)) d->onEndDrag(e);
  GameObject* target = p.target.get();
  if (!target) return;
  for (PointerHandler* h : on<PointerHandler>(*target)) h->onPointerUp(e);
  // A click only when the pointer comes up over what it went down on, and did not drag.
  if (!p.dragging && p.target.get() && handlerObject(hit(engine, e.position)) == target)
    for (PointerHandler* h : on<PointerHandler>(*target)) h->onPointerClick(e);
}

void PointerRouter::wheel(Engine& engine) {
  // The wheel goes by the primary pointer's position and needs no press; the nearest object with
  // an enabled WheelHandler takes it.
  Graphic* g = hit(engine, engine.input().primaryPosition());
  if (GameObject* o = nearestWith<WheelHandler>(g ? &g->gameObject() : nullptr))
    for (WheelHandler* w : on<WheelHandler>(*o)) w->onWheel(engine.input().wheel());
}

}  // namespace engine::ui
