#pragma once
// A vertical list seen through a window. The object carrying the ScrollView is
// the viewport (its rectangle is the window; give it a RectMask so entries
// scrolled out of it cannot be pressed); `content` is the list, taller than
// the window. The list's position is one value from 0 (its top at the top of
// the window) to 1 (its bottom at the bottom), shared with the scrollbar both
// ways: the bar moves the list, and dragging the list (finger or mouse,
// anywhere on it, also starting on one of its buttons) or turning the wheel
// over it moves the bar. The list is placed when the value changes (and at
// Start); a builder that changes the list's length afterwards calls
// setValue(value()) to place it again. Drawing is not clipped to the window
// yet: the renderer draws what the layout places.
#include "engine/ui/Pointer.h"

namespace engine::ui {

class Scrollbar;
class RectTransform;

class ScrollView : public Behaviour<ScrollView>, public PointerHandler, public DragHandler, public WheelHandler {
 public:
  Ref<GameObject> content;  // with a RectTransform; set before the scene starts
  Ref<Scrollbar> scrollbar;  // optional; set before the scene starts
  float wheelStep = 80.0f;  // canvas units the list moves per wheel notch

  // The scroll position, 0 to 1 (the scrollbar's value when there is one).
  float value() const;
  // Moves the list (clamped to 0..1); the scrollbar follows.
  void setValue(float v);
  // Scrolls the least that brings the entry (an element of the list) wholly
  // into the window: how keys walking down the list keep the focus in sight.
  void scrollIntoView(const RectTransform& entry);
  // How far the list can travel, in canvas units: its height beyond the window's.
  float range() const;

  void Start() override;

  void onBeginDrag(const PointerEvent& e, glm::vec2 pressedAt) override;
  void onDrag(const PointerEvent& e) override;
  void onWheel(float notches) override;

 private:
  // Places the list for the value and sizes the scrollbar's handle to the window's share.
  void apply(float v);
  float value_ = 0.0f;  // without a scrollbar
  float dragStartValue_ = 0.0f;
  float dragStartY_ = 0.0f;
};

}  // namespace engine::ui
