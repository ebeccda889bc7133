#pragma once
// A scrollbar: a value from 0 to 1 set by dragging along the bar (the gear
// selector uses two steps, 0 forward and 1 reverse; the level list scrolls
// with one).
#include <functional>
#include <vector>

#include "engine/ui/Pointer.h"

namespace engine::ui {

class Scrollbar : public Behaviour<Scrollbar>, public PointerHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  Direction direction = Direction::LeftToRight;
  int numberOfSteps = 0;  // 0 or 1: continuous; n > 1: snaps to n evenly spaced values
  float size = 0.2f;      // the handle's share of the bar
  bool interactable = true;

  float value() const { return value_; }
  // Sets the value (clamped, snapped to the steps); listeners run when it changes.
  void setValue(float v);
  void onValueChanged(std::function<void(float)> fn) { listeners_.push_back(std::move(fn)); }

  void onPointerDown(const PointerEvent& e) override { dragTo(e.position); }
  void onPointerDrag(const PointerEvent& e) override { dragTo(e.position); }
  // Its handle is dragged even where the bar sits inside a scroll view.
  bool keepsDrags() const override { return true; }

 private:
  void dragTo(glm::vec2 screenPoint);
  float value_ = 0.0f;
  std::vector<std::function<void(float)>> listeners_;
};

class Toggle : public Behaviour<Toggle>, public PointerHandler {
 public:
  bool interactable = true;
  // Shown while the toggle is on (the check mark or the "on" picture).
  Ref<GameObject> graphic;

  bool isOn() const { return on_; }
  // Sets the state; listeners run when it changes.
  void setIsOn(bool on);
  // Sets the state without running the listeners (a controller restoring what was saved).
  void setIsOnWithoutNotify(bool on);
  void onValueChanged(std::function<void(bool)> fn) { listeners_.push_back(std::move(fn)); }

  void onPointerClick(const PointerEvent&) override;

 private:
  void showGraphic();
  bool on_ = true;
  std::vector<std::function<void(bool)>> listeners_;
};

}  // namespace engine::ui
