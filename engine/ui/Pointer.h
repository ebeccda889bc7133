#pragma once
// Components that take pointer presses implement PointerHandler; the router
// delivers down, drag and up to the element the pointer went down on, and a
// click when it also comes up over it. Several pointers (fingers) are routed
// independently, so two pedals can be held at once.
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
};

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

 private:
  std::unordered_map<int, Ref<GameObject>> pressed_;
};

}  // namespace engine::ui
