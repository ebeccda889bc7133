#include "engine/ui/Pointer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
// The last graphic in drawing order under the point: later siblings draw on
// top. A child that draws on its own canvas is asked in that canvas's turn.
Graphic* topmostIn(GameObject& g, glm::vec2 p) {
  if (!g.activeInHierarchy()) return nullptr;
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

std::vector<PointerHandler*> handlersOn(GameObject& g) {
  std::vector<PointerHandler*> out;
  for (const auto& c : g.components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled()) out.push_back(h);
  return out;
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
  for (GameObject* o = g ? &g->gameObject() : nullptr; o; o = o->parent())
    if (!handlersOn(*o).empty()) return o;
  return nullptr;
}

bool PointerRouter::isPressed(const GameObject& g) const {
  return std::any_of(pressed_.begin(), pressed_.end(), [&](const auto& kv) { return kv.second.get() == &g; });
}

void PointerRouter::routePointers(Engine& engine) {
  for (const PointerEvent& e : engine.input().pointerEvents()) {
    switch (e.type) {
      case PointerEvent::Type::Down: {
        GameObject* target = handlerObject(hit(engine, e.position));
        if (!target) break;
        pressed_[e.id] = Ref<GameObject>(target);
        for (PointerHandler* h : handlersOn(*target)) h->onPointerDown(e);
        break;
      }
      case PointerEvent::Type::Move: {
        auto it = pressed_.find(e.id);
        if (it == pressed_.end()) break;
        if (GameObject* target = it->second.get())
          for (PointerHandler* h : handlersOn(*target)) h->onPointerDrag(e);
        break;
      }
      case PointerEvent::Type::Up: {
        auto it = pressed_.find(e.id);
        if (it == pressed_.end()) break;
        Ref<GameObject> pressed = it->second;
        pressed_.erase(it);
        GameObject* target = pressed.get();
        if (!target) break;
        for (PointerHandler* h : handlersOn(*target)) h->onPointerUp(e);
        // A click only when the pointer comes up over what it went down on.
        if (pressed.get() && handlerObject(hit(engine, e.position)) == target)
          for (PointerHandler* h : handlersOn(*target)) h->onPointerClick(e);
        break;
      }
    }
  }
}

}  // namespace engine::ui
