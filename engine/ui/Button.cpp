#include "engine/ui/Button.h"

namespace engine::ui {

void Button::click() {
  if (!interactable || !isActiveAndEnabled()) return;
  // A listener may rebuild the listeners (or destroy this button's object at the end of the frame).
  const auto listeners = listeners_;
  for (const auto& fn : listeners) fn();
}

glm::vec4 Button::stateTint() const {
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

}  // namespace engine::ui
