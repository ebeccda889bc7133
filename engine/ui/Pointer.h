#pragma once
// Components that take pointer presses implement PointerHandler; the router
// delivers down, drag and up to the element the pointer went down on, and a
// click when it also comes up over it. Several pointers (fingers) are routed
// independently, so two pedals can be held at once.
//
// A press inside something that scrolls (a DragHandler above the pressed
// element) stays the element's until the pointer has moved past the drag
// threshold; then the element's press ends (it gets its up, and no click) and
// the drag goes to the scroller. That is how a list of buttons scrolls under a
// finger without the button it started on firing.
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"

namespace engine::ui {

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerDrag(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onPointerClick(const PointerEvent&) {}
  // A control that is dragged itself (a scrollbar's handle) keeps its press
  // even inside a scroller.
  virtual bool keepsDrags() const { return false; }
};

// Takes over a press that moved past the drag threshold (the scroll view).
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  // `pressedAt` is where the pointer went down, before it moved.
  virtual void onBeginDrag(const PointerEvent&, glm::vec2 /*pressedAt*/) {}
  virtual void onDrag(const PointerEvent&) {}
  virtual void onEndDrag(const PointerEvent&) {}
};

// Takes the mouse wheel turned over it (or over anything inside it).
class WheelHandler {
 public:
  virtual ~WheelHandler() = default;
  virtual void onWheel(float notches) = 0;
};

// Children of an object with a RectMask are pressed only inside its
// rectangle: the visible window of a scrolled list.
class RectMask : public Behaviour<RectMask> {};

class Graphic;

class PointerRouter : public EngineModule {
 public:
  void routePointers(Engine& engine) override;

  // The topmost pointer-catching graphic at the screen point, or null.
  static Graphic* hit(Engine& engine, glm::vec2 screenPoint);
  // Whether a press at the centre of the object would go to its handlers:
  // it is shown and nothing drawn over it there catches the pointer first.
  static bool reaches(Engine& engine, GameObject& target);
  // The object whose handlers a press on the graphic goes to: it or its
  // nearest ancestor with a PointerHandler component.
  static GameObject* handlerObject(Graphic* g);
  // Objects currently pressed, by pointer id.
  bool isPressed(const GameObject& g) const;

  // How far, in screen pixels, a press may wander before it is a drag: 1.5 %
  // of the screen's shorter side (11 pixels on a 720p screen, 16 on a 1080p
  // phone), so a finger's wobble on a dense phone screen is still a tap.
  static float dragThreshold(const Engine& engine);

 private:
  struct Press {
    Ref<GameObject> target;   // the pressed control; null once a drag took over
    Ref<GameObject> dragger;  // the object with the DragHandler above it, if any
    glm::vec2 start{0.0f};
    bool dragging = false;
  };
  void down(Engine& engine, const PointerEvent& e);
  void move(Engine& engine, const PointerEvent& e);
  void up(Engine& engine, const PointerEvent& e);
  void wheel(Engine& engine);
  std::unordered_map<int, Press> pressed_;
};

}  // namespace engine::ui
