/*
 * Walks the live scenes for active canvases that sort on their own and orders them for drawing.
 */
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentKinds.h"

namespace engine::ui {

bool Canvas::sortsOnItsOwn() const { return overrideSorting || !gameObject().parent(); }

bool drawsApart(const GameObject& object) {
  const Canvas* c = object.getComponent<Canvas>();
  return c && c->sortsOnItsOwn();
}

namespace {
void collect(GameObject& g, std::vector<Canvas*>& out) {
  if (!g.activeSelf()) return;
  // A disabled canvas is left out, but its children are still searched, unlike those of an
  // inactive object.
  if (Canvas* c = componentOf<Canvas>(g, kindsOf(g), kKindCanvas); c && c->sortsOnItsOwn() && c->isActiveAndEnabled())
    out.push_back(c);
  for (std::size_t i = 0; i < g.childCount(); ++i) collect(*g.child(i), out);
}
}  // namespace

std::vector<Canvas*> canvasesInDrawOrder(const Engine& engine) {
  std::vector<Canvas*> canvases;
  for (Scene* s : engine.scenes().liveScenes())
    for (std::size_t i = 0; i < s->rootCount(); ++i) collect(*s->root(i), canvases);
  // The sort must be stable: canvases with equal sortOrder keep the hierarchy order in which
  // collect() found them.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return canvases;
}

}  // namespace engine::ui
