#pragma once
// A clickable element. The click fires when the pointer goes down and comes up
// over the button while it is interactable; the graphic is tinted to show the
// pressed and disabled states.
#include <functional>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

namespace engine::ui {

class Button : public Behaviour<Button>, public PointerHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // tinted by state; the object's own graphic when unset
  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Adds a listener run on every click, in the order added.
  void onClick(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
  // Runs the listeners as a click would (when interactable and active).
  void click();
  bool pressed() const { return pressed_; }
  // The tint the graphic shows now, multiplied with its own colour by the renderer.
  glm::vec4 stateTint() const;

  void onPointerDown(const PointerEvent&) override { pressed_ = true; }
  void onPointerUp(const PointerEvent&) override { pressed_ = false; }
  void onPointerClick(const PointerEvent&) override { click(); }
  void OnDisable() override { pressed_ = false; }

 private:
  std::vector<std::function<void()>> listeners_;
  bool pressed_ = false;
};

}  // namespace engine::ui
