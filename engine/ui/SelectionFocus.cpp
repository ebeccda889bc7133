#include "engine/ui/SelectionFocus.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentKinds.h"
#include "engine/ui/HitSnapshot.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"

namespace engine::ui {

namespace {

// A control a key can press: an interactable button or toggle. Scrollbars
// (the gear selector, a list's bar) are dragged, not pressed.
bool pressable(const GameObject& g, std::uint32_t kinds) {
  if (const auto* b = componentOf<Button>(g, kinds, kKindButton); b && b->interactable && b->isActiveAndEnabled())
    return true;
  const auto* t = componentOf<Toggle>(g, kinds, kKindToggle);
  return t && t->interactable && t->isActiveAndEnabled();
}

bool pressable(const GameObject& g) { return pressable(g, kindsOf(g)); }

const RectTransform* rectOf(const GameObject& g, std::uint32_t kinds) {
  return componentOf<RectTransform>(g, kinds, kKindRectTransform);
}

bool within(const GameObject* g, const GameObject& ancestor) {
  for (; g; g = g->parent())
    if (g == &ancestor) return true;
  return false;
}

ScrollView* scrollerAbove(const GameObject& g) {
  for (GameObject* o = g.parent(); o; o = o->parent())
    if (auto* sv = componentOf<ScrollView>(*o, kindsOf(*o), kKindScrollView); sv && sv->isActiveAndEnabled()) return sv;
  return nullptr;
}

// Whether a list's window is on top: a tap on its middle, or on one of the
// entries in sight, goes into it. Asked once per list and frame.
using WindowsOnTop = std::map<const ScrollView*, bool>;

// What one search asks of the screen: the taps, and each list's window.
struct Look {
  HitSnapshot taps;
  WindowsOnTop windows;
  explicit Look(Engine& engine) : taps(engine) {}
};

bool anyEntryReached(Look& look, GameObject& g, const Rect& window) {
  if (!g.activeInHierarchy()) return false;
  const std::uint32_t kinds = kindsOf(g);
  if (const auto* rt = rectOf(g, kinds);
      rt && pressable(g, kinds) && window.contains(rt->screenRect().center()) && look.taps.reaches(g))
    return true;
  for (std::size_t i = 0; i < g.childCount(); ++i)
    if (anyEntryReached(look, *g.child(i), window)) return true;
  return false;
}

bool windowOnTop(Look& look, ScrollView& sv, const Rect& window) {
  WindowsOnTop& known = look.windows;
  if (auto it = known.find(&sv); it != known.end()) return it->second;
  bool onTop = within(HitSnapshot::handlerObject(look.taps.hit(window.center())), sv.gameObject());
  if (!onTop)
    if (GameObject* list = sv.content.get()) onTop = anyEntryReached(look, *list, window);
  known[&sv] = onTop;
  return onTop;
}

// An entry of a list scrolled out of its window, while the window itself is
// on top: the focus may go there, and the list follows it.
bool scrolledAway(const GameObject& g, Look& look) {
  ScrollView* sv = scrollerAbove(g);
  if (!sv) return false;
  const auto* view = sv->gameObject().getComponent<RectTransform>();
  const auto* rt = g.getComponent<RectTransform>();
  if (!view || !rt) return false;
  const Rect window = view->screenRect();
  if (window.contains(rt->screenRect().center())) return false;  // in sight: a tap decides
  return windowOnTop(look, *sv, window);
}

// On the screen: a panel slid out of sight (the gifts, put away) is no place
// for the focus. Entries of a list scrolled out of its window are asked apart.
bool onScreen(const Engine& engine, const RectTransform& rt) {
  const glm::vec2 c = rt.screenRect().center();
  return c.x >= 0.0f && c.y >= 0.0f && c.x <= static_cast<float>(engine.screenWidth()) &&
         c.y <= static_cast<float>(engine.screenHeight());
}

bool navigable(const Engine& engine, GameObject& g, std::uint32_t kinds, Look& look) {
  if (!pressable(g, kinds)) return false;
  const RectTransform* rt = rectOf(g, kinds);
  return rt && ((onScreen(engine, *rt) && look.taps.reaches(g)) || scrolledAway(g, look));
}

// The one check a quiet frame makes: a tap's single walk, not the search's.
bool stillReachable(Engine& engine, GameObject& g) {
  const std::uint32_t kinds = kindsOf(g);
  const RectTransform* rt = rectOf(g, kinds);
  if (!g.activeInHierarchy() || !pressable(g, kinds) || !rt) return false;
  if (onScreen(engine, *rt) && PointerRouter::reaches(engine, g)) return true;
  if (!scrollerAbove(g)) return false;
  Look look(engine);
  return scrolledAway(g, look);
}

void collect(const Engine& engine, GameObject& g, bool root, Look& look, std::vector<GameObject*>& out) {
  if (!g.activeInHierarchy()) return;
  const std::uint32_t kinds = kindsOf(g);
  if (const auto* c = componentOf<Canvas>(g, kinds, kKindCanvas); !root && c && c->sortsOnItsOwn()) return;
  if (componentOf<NoKeyFocus>(g, kinds, kKindNoKeyFocus)) return;
  if (navigable(engine, g, kinds, look)) out.push_back(&g);
  for (std::size_t i = 0; i < g.childCount(); ++i) collect(engine, *g.child(i), false, look, out);
}

glm::vec2 centre(const GameObject& g) { return g.getComponent<RectTransform>()->screenRect().center(); }

bool onTopAmong(const std::vector<GameObject*>& candidates, const GameObject* g) {
  return g && std::find(candidates.begin(), candidates.end(), g) != candidates.end();
}

}  // namespace

void DefaultFocus::OnEnable() {
  if (auto* focus = engine().service<SelectionFocus>()) focus->wake();
}

void SelectionFocus::install(Engine& engine) {
  engine.addModuleFirst(*this);
  engine.provide<SelectionFocus>(this);
}

void SelectionFocus::routePointers(Engine& engine) {
  for (const PointerEvent& e : engine.input().pointerEvents())
    if (e.type == PointerEvent::Type::Down) {
      select(PointerRouter::handlerObject(PointerRouter::hit(engine, e.position)));
      showing_ = false;  // a finger or the mouse needs no ring
    }
  navigate(engine);
}

std::vector<GameObject*> SelectionFocus::candidates(Engine& engine) {
  Look look(engine);
  const std::vector<Canvas*>& canvases = look.taps.canvases();
  std::vector<GameObject*> out;
  for (std::size_t i = canvases.size(); i-- > 0 && out.empty();)
    collect(engine, canvases[i]->gameObject(), true, look, out);
  return out;
}

GameObject* SelectionFocus::defaultOf(const std::vector<GameObject*>& candidates) {
  GameObject* marked = nullptr;
  int best = 0;
  for (GameObject* g : candidates)
    if (const auto* d = g->getComponent<DefaultFocus>(); d && d->enabled() && (!marked || d->rank < best)) {
      marked = g;
      best = d->rank;
    }
  if (marked) return marked;
  // Reading order: the row nearest the top (centres within half a control's
  // height are one row), then from the left.
  const auto before = [](GameObject* a, GameObject* b) {
    const Rect ra = a->getComponent<RectTransform>()->screenRect(), rb = b->getComponent<RectTransform>()->screenRect();
    const float dy = ra.center().y - rb.center().y;
    if (std::fabs(dy) > 0.5f * std::min(ra.h, rb.h)) return dy < 0.0f;
    return ra.center().x < rb.center().x;
  };
  const auto it = std::min_element(candidates.begin(), candidates.end(), before);
  return it == candidates.end() ? nullptr : *it;
}

GameObject* SelectionFocus::nearest(const std::vector<GameObject*>& candidates, const GameObject& from,
                                    glm::vec2 direction) {
  const glm::vec2 start = centre(from);
  GameObject* best = nullptr;
  float bestScore = 0.0f;
  for (GameObject* g : candidates) {
    if (g == &from) continue;
    const glm::vec2 v = centre(*g) - start;
    const float along = v.x * direction.x + v.y * direction.y;
    if (along < 1.0f) continue;  // not that way
    const float across = std::fabs(v.x * direction.y - v.y * direction.x);
    // Straight ahead beats a little closer but off to the side: a grid is walked along its rows and columns.
    const float score = along + 2.0f * across;
    if (!best || score < bestScore) {
      best = g;
      bestScore = score;
    }
  }
  return best;
}

GameObject* SelectionFocus::shownFocus(Engine& engine) const {
  GameObject* g = selected_.get();
  if (!showing_ || !g || !g->activeInHierarchy() || !g->getComponent<RectTransform>()) return nullptr;
  for (const GameObject* o = g; o; o = o->parent())
    if (o->getComponent<NoKeyFocus>()) return nullptr;
  return pressable(*g) && onScreen(engine, *g->getComponent<RectTransform>()) && PointerRouter::reaches(engine, *g) ? g
                                                                                                           : nullptr;
}

void SelectionFocus::focus(GameObject* object) {
  selected_ = Ref<GameObject>(object);
  if (!object) return;
  if (ScrollView* sv = scrollerAbove(*object))
    if (const auto* rt = object->getComponent<RectTransform>()) sv->scrollIntoView(*rt);
}

void SelectionFocus::navigate(Engine& engine) {
  const InputState& in = engine.input();
  if (in.interfaceCovered()) return;  // a full-screen video has the keys
  glm::vec2 step(0.0f);
  if (in.keyDown(Key::Up) || in.padDown(PadButton::Up)) step = {0.0f, -1.0f};
  if (in.keyDown(Key::Down) || in.padDown(PadButton::Down)) step = {0.0f, 1.0f};
  if (in.keyDown(Key::Left) || in.padDown(PadButton::Left)) step = {-1.0f, 0.0f};
  if (in.keyDown(Key::Right) || in.padDown(PadButton::Right)) step = {1.0f, 0.0f};
  const bool press = in.keyDown(Key::Enter) || in.padDown(PadButton::A);
  const bool asked = press || step != glm::vec2(0.0f);
  if (!asked && !showing_) return;
  if (!asked) {
    // Nothing asked: the focus only follows a panel that came or went. While
    // the focused control can still be reached and no panel's main control
    // came up, none did; with nothing focused (the jeep is driven, a loading
    // screen covers all) nothing is looked for until a main control comes up.
    // The full search runs on a key or on such a change, not every frame.
    GameObject* current = selected_.get();
    if (!current && !woken_) return;
    if (current && !woken_ && stillReachable(engine, *current)) return;
  }
  woken_ = false;
  ++searches_;
  const std::vector<GameObject*> all = candidates(engine);
  if (all.empty()) {
    // Nothing on top takes keys (the jeep is being driven): the arrows are
    // the jeep's, and a control that went is no longer the focus.
    if (!asked) clear();
    return;
  }
  GameObject* current = selected_.get();
  if (!showing_ || !onTopAmong(all, current)) {
    // The first press only brings the focus up; a panel that came up or went
    // away moves it to the default of what is on top now.
    if (!onTopAmong(all, current)) focus(defaultOf(all));
    showing_ = true;
    return;
  }
  if (step != glm::vec2(0.0f)) {
    if (GameObject* next = nearest(all, *current, step)) focus(next);
    return;
  }
  if (!press) return;
  // Pressed as a tap at its centre would press it.
  PointerEvent tap{PointerEvent::Type::Down, -1, centre(*current), false};
  std::vector<PointerHandler*> handlers;
  for (const auto& c : current->components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled()) handlers.push_back(h);
  for (PointerHandler* h : handlers) h->onPointerDown(tap);
  tap.type = PointerEvent::Type::Up;
  for (PointerHandler* h : handlers) h->onPointerUp(tap);
  for (PointerHandler* h : handlers) h->onPointerClick(tap);
}

}  // namespace engine::ui
