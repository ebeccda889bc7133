#pragma once
// Layout checks any interface test can run over what is shown: where each
// element lands on the screen (from its RectTransforms), whether two land on
// each other, whether a text's measured width fits its box at the size it is
// drawn, and whether a control is big enough for a thumb. Each fault is a line
// that names the element, its rectangle and what is wrong.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/render/UiAtlas.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace layoutchecks {

using engine::GameObject;
using engine::ui::Rect;

// A thumb needs 7 mm: 110 pixels across a 720-pixel-wide portrait phone at
// 400 dpi, and the same share of the short side on any other screen.
inline float minTouchTarget(int screenW, int screenH) {
  return 110.0f * static_cast<float>(std::min(screenW, screenH)) / 720.0f;
}

inline Rect screenRect(const GameObject& g) {
  const auto* rt = g.getComponent<engine::ui::RectTransform>();
  return rt ? rt->screenRect() : Rect{};
}

inline bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

inline std::string describe(const Rect& r) {
  const auto n = [](float v) { return std::to_string(static_cast<int>(v + (v < 0 ? -0.5f : 0.5f))); };
  return n(r.x) + "," + n(r.y) + " " + n(r.w) + "x" + n(r.h);
}

// True when `inner` is `outer` or lies under it.
inline bool within(const GameObject& inner, const GameObject& outer) {
  for (const GameObject* g = &inner; g; g = g->parent())
    if (g == &outer) return true;
  return false;
}

// The interface atlas with the real font, built once per test program.
inline const engine::render::UiAtlas& atlas() {
  static const auto a = engine::render::UiAtlas::build(engine::render::findInterfaceFont());
  return *a;
}

// The widest line of the text in pixels, at the size it is drawn on its canvas.
inline float measuredWidth(const engine::ui::Text& t) {
  const auto* rt = t.gameObject().getComponent<engine::ui::RectTransform>();
  const float scale = rt && rt->rect().w > 0 ? rt->screenRect().w / rt->rect().w : 1.0f;
  static const engine::render::UiBatch batch(atlas());
  return batch.textWidth(t.text, t.fontSize * scale);
}

// What is shown under the roots: its controls (buttons, toggles) and its texts.
struct Shown {
  std::vector<GameObject*> controls;
  std::vector<const engine::ui::Text*> texts;
};

inline Shown shownUnder(const std::vector<GameObject*>& roots) {
  Shown out;
  std::vector<GameObject*> todo(roots.rbegin(), roots.rend());
  while (!todo.empty()) {
    GameObject* o = todo.back();
    todo.pop_back();
    if (!o->activeInHierarchy()) continue;
    for (std::size_t i = o->childCount(); i-- > 0;) todo.push_back(o->child(i));
    if (o->getComponent<engine::ui::Button>() || o->getComponent<engine::ui::Toggle>()) out.controls.push_back(o);
    if (const auto* t = o->getComponent<engine::ui::Text>(); t && !t->text.empty()) out.texts.push_back(t);
  }
  return out;
}

// Every fault of the shown elements at a screen size: a text wider than its
// box, a control off the screen or smaller than a thumb, two controls on each other, a text on
// a control it is not part of. A player who chose a smaller interface takes
// thumb targets smaller in the same ratio (targetScale).
inline std::vector<std::string> layoutFaults(const Shown& shown, int screenW, int screenH, float targetScale = 1.0f) {
  std::vector<std::string> faults;
  const float target = minTouchTarget(screenW, screenH) * targetScale;
  for (const engine::ui::Text* t : shown.texts) {
    const Rect r = screenRect(t->gameObject());
    const float w = measuredWidth(*t);
    if (w > r.w + 1.0f)
      faults.push_back(t->gameObject().path() + " \"" + t->text + "\" is " + std::to_string(static_cast<int>(w)) +
                       " px wide in a box of " + describe(r));
  }
  for (std::size_t i = 0; i < shown.controls.size(); ++i) {
    const GameObject& c = *shown.controls[i];
    const Rect r = screenRect(c);
    if (r.x < -0.5f || r.y < -0.5f || r.x + r.w > static_cast<float>(screenW) + 0.5f ||
        r.y + r.h > static_cast<float>(screenH) + 0.5f)
      faults.push_back(c.path() + " at " + describe(r) + " leaves the screen");
    if (std::min(r.w, r.h) + 0.5f < target)
      faults.push_back(c.path() + " at " + describe(r) + " is smaller than a thumb (" +
                       std::to_string(static_cast<int>(target)) + " px)");
    for (std::size_t j = i + 1; j < shown.controls.size(); ++j) {
      const GameObject& d = *shown.controls[j];
      if (!within(c, d) && !within(d, c) && overlap(r, screenRect(d)))
        faults.push_back(c.path() + " at " + describe(r) + " overlaps " + d.path() + " at " + describe(screenRect(d)));
    }
    for (const engine::ui::Text* t : shown.texts) {
      if (within(t->gameObject(), c)) continue;  // its own label
      const Rect tr = screenRect(t->gameObject());
      if (overlap(r, tr))
        faults.push_back(t->gameObject().path() + " at " + describe(tr) + " overlaps " + c.path() + " at " + describe(r));
    }
  }
  return faults;
}

}  // namespace layoutchecks
