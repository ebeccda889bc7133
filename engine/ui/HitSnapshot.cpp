/*
 * Answers which graphic lies under a point from a list of rectangles that grows on demand. hit()
 * searches the entries already gathered, then has add() walk one more canvas at a time, from the
 * topmost down, until something is hit. Entries stay in tap order, so the first match wins.
 * Nothing is refreshed, so a snapshot holds only while the interface stays as it was.
 */
#include "engine/ui/HitSnapshot.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentKinds.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

namespace engine::ui {

HitSnapshot::HitSnapshot(Engine& engine) : canvases_(canvasesInDrawOrder(engine)) {}

// The same walk as the router's: later siblings first (they draw on top),
// children before their parent, a mask cutting off its whole subtree, a child
// on a canvas of its own left to that canvas's turn. The layout is the one
// RectTransform::screenRect gives, worked out on the way down.
void HitSnapshot::add(GameObject& g, const Frame& above, bool root) {
  if (!g.activeInHierarchy()) return;
  const std::uint32_t kinds = kindsOf(g);
  const Canvas* c = componentOf<Canvas>(g, kinds, kKindCanvas);
  // root marks the canvas whose turn it is; without it, the walk would stop at its own starting
  // object.
  if (c && !root && c->sortsOnItsOwn()) return;
  Frame here = above;
  const auto* rt = componentOf<RectTransform>(g, kinds, kKindRectTransform);
  if (c) {
    here.canvasSize = c->size();
    here.scale = c->scaleFactor();
    here.parent = {0, 0, here.canvasSize.x, here.canvasSize.y};
  } else {
    // An object without a RectTransform gives its children the whole canvas as their parent area,
    // as RectTransform::rect() does.
    here.parent = rt ? rt->rectIn(above.parent) : Rect{0, 0, above.canvasSize.x, above.canvasSize.y};
  }
  const float s = here.scale;
  const Rect r{here.parent.x * s, here.parent.y * s, here.parent.w * s, here.parent.h * s};
  if (const auto* mask = componentOf<RectMask>(g, kinds, kKindRectMask); mask && rt && mask->isActiveAndEnabled()) {
    // Nested masks intersect: x from 100 to 300 inside 200 to 500 leaves 200 to 300. Masks that do
    // not overlap leave a minimum above the maximum, which no point meets.
    here.clipMin = glm::max(here.clipMin, glm::vec2(r.x, r.y));
    here.clipMax = glm::min(here.clipMax, glm::vec2(r.x + r.w, r.y + r.h));
  }
  for (std::size_t i = g.childCount(); i-- > 0;) add(*g.child(i), here, false);
  if (!rt || !(kinds & kKindGraphic)) return;
  for (const auto& c : g.components())
    if (kindsOf(*c) & kKindGraphic)
      if (auto* gr = static_cast<Graphic*>(c.get()); gr->raycastTarget && gr->isActiveAndEnabled())
        entries_.push_back({gr, r, here.clipMin, here.clipMax});
}

Graphic* HitSnapshot::hitIn(std::size_t from, std::size_t to, glm::vec2 p) const {
  for (std::size_t i = from; i < to; ++i) {
    const Entry& e = entries_[i];
    if (e.rect.contains(p) && p.x >= e.clipMin.x && p.y >= e.clipMin.y && p.x <= e.clipMax.x && p.y <= e.clipMax.y)
      return e.graphic;
  }
  return nullptr;
}

Graphic* HitSnapshot::hit(glm::vec2 p) {
  if (Graphic* g = hitIn(0, entries_.size(), p)) return g;
  const float inf = std::numeric_limits<float>::infinity();
  while (taken_ < canvases_.size()) {
    // Only entries added from here on are tested, since the earlier ones have already missed.
    const std::size_t before = entries_.size();
    add(canvases_[canvases_.size() - 1 - taken_]->gameObject(), Frame{{}, {0, 0}, 1.0f, {-inf, -inf}, {inf, inf}},
        true);
    ++taken_;
    if (Graphic* g = hitIn(before, entries_.size(), p)) return g;
  }
  return nullptr;
}

// PointerRouter::handlerObject, by the components' kinds.
GameObject* HitSnapshot::handlerObject(Graphic* g) {
  // A disabled handler does not count, so the search goes on to the parents.
  for (GameObject* o = g ? &g->gameObject() : nullptr; o; o = o->parent())
    if (kindsOf(*o) & kKindPointerHandler)
      for (const auto& c : o->components())
        if ((kindsOf(*c) & kKindPointerHandler) && c->isActiveAndEnabled()) return o;
  return nullptr;
}

bool HitSnapshot::reaches(GameObject& target) {
  if (!target.activeInHierarchy()) return false;
  const auto* rt = componentOf<RectTransform>(target, kindsOf(target), kKindRectTransform);
  return rt && handlerObject(hit(rt->screenRect().center())) == &target;
}

}  // namespace engine::ui
