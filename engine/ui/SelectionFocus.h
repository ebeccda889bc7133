#pragma once
// The selected control: the one the pointer last went down on, or the one the
// keys and the gamepad moved to. A pop-up that closes "whatever was just
// pressed" asks it.
//
// Pointer: it watches the same pointer-downs the router delivers and picks
// the same object (the nearest ancestor of the topmost graphic with a pointer
// handler); a press on nothing that takes presses clears it. Installed ahead
// of the router, so a click's listeners already find their own control
// selected.
//
// Keys and gamepad: the arrow keys and the d-pad move the focus to the
// nearest control in that direction, Enter and A press it as a tap would.
// Only controls a tap would reach count (shown, interactable, nothing drawn
// over their centre), on the topmost canvas that holds any, so the focus
// never lands under a covering panel; entries of a scrolled list outside its
// window count too, and the list scrolls to the one focused. The focus shows
// from the first such press on (a touch or a click hides it again), and when
// the focused control goes (its panel closed, another panel covered it) it
// moves to the default control of what is on top now: the one marked
// DefaultFocus (of the lowest rank), else the first in reading order. A frame
// without a key only checks that the focused control can still be reached.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Marks a panel's main control (START, RESUME, NEXT): the focus goes to it
// when its panel comes up. A panel whose main control may be greyed out marks
// the next choice with a higher rank: the lowest rank that can be pressed
// wins. Disabled, it marks nothing (a list moves its mark at run time).
class DefaultFocus : public Behaviour<DefaultFocus> {
 public:
  int rank = 0;
  // A main control coming up is a change the focus follows without a key.
  void OnEnable() override;
};

// The controls under it are worked by keys of their own (the driving HUD:
// the arrows steer); the focus never goes to them.
class NoKeyFocus : public Behaviour<NoKeyFocus> {};

class SelectionFocus : public EngineModule {
 public:
  // Adds the module ahead of every module added so far (the pointer router
  // among them) and provides it as the engine's SelectionFocus service.
  void install(Engine& engine);

  void routePointers(Engine& engine) override;

  // The selected object; null when none is, or once it is destroyed.
  GameObject* selected() const { return selected_.get(); }
  void select(GameObject* object) { selected_ = Ref<GameObject>(object); }
  void clear() { selected_ = Ref<GameObject>(); }
  // A panel's main control came up: the next frame looks again for what the
  // focus belongs on, key or none.
  void wake() { woken_ = true; }

  // The focused control while the focus is shown and the control can still
  // be reached (the renderer rings it); null otherwise.
  GameObject* shownFocus(Engine& engine) const;
  // Whether the keys or the gamepad asked for the focus since the last touch or click.
  bool showing() const { return showing_; }
  // How many times the whole screen was searched for the controls the keys
  // can reach: on a key, or when the focused control went or a panel's main
  // control came up, never on a quiet frame.
  std::size_t searches() const { return searches_; }

  // The controls the keys can move between now, and the one they start from.
  static std::vector<GameObject*> candidates(Engine& engine);
  static GameObject* defaultOf(const std::vector<GameObject*>& candidates);
  // The candidate nearest from `from` in the direction (a unit step on the
  // screen, y down); null when there is none that way.
  static GameObject* nearest(const std::vector<GameObject*>& candidates, const GameObject& from, glm::vec2 direction);

 private:
  void navigate(Engine& engine);
  void focus(GameObject* object);
  Ref<GameObject> selected_;
  bool showing_ = false;
  bool woken_ = false;
  std::size_t searches_ = 0;
};

}  // namespace engine::ui
