/*
 * Makes the menu's buttons, each wired so that a press plays the tick before its action. ticking
 * wraps the action, button and iconButton hand the wrapped one to the UI kit and lay their own
 * label or icon on top, and dispatch goes through button with an action that calls the controller
 * by name. The labels ignore the pointer, so they do not take presses meant for the button.
 */
#include "content/scenes/MenuKit.h"

#include <algorithm>

namespace content::scenes::menu {

std::function<void()> MenuBuild::ticking(std::function<void()> fn) const {
  return [sound = tick, fn = std::move(fn)] {
    if (auto* s = sound.get()) s->play();
    if (fn) fn();
  };
}

engine::ui::Button& MenuBuild::button(engine::GameObject& parent, const std::string& name, ui::Place at,
                                      glm::vec4 color, const std::string& label, std::function<void()> fn,
                                      float fontSize) {
  auto& b = ui::button(scene, parent, name, at, color, "", "", ticking(std::move(fn)));
  if (!label.empty()) {
    // The font shrinks with a low button: at 60 units high it is 27, not the default 34.
    auto& t = ui::text(scene, b.gameObject(), "Label", {{0.5f, 0.5f}, {0, 0}, at.size}, label,
                       std::min(fontSize, at.size.y * 0.45f), ui::palette::kTextDark);
    t.raycastTarget = false;
  }
  return b;
}

engine::ui::Button& MenuBuild::iconButton(engine::GameObject& parent, const std::string& name, ui::Place at,
                                          glm::vec4 color, const std::string& icon, const std::string& label,
                                          std::function<void()> fn) {
  auto& b = ui::button(scene, parent, name, at, color, "", "", ticking(std::move(fn)));
  const float side = at.size.y * 0.62f;
  const float iconX = label.empty() ? 0.0f : -at.size.x / 2 + side / 2 + 14.0f;
  ui::image(scene, b.gameObject(), "Icon", {{0.5f, 0.5f}, {iconX, 0}, {side, side}}, ui::palette::kTextDark, icon);
  if (!label.empty()) {
    // A 200 x 100 button has a 62-unit icon starting 14 units inside the left edge; the text gets
    // 110 units, 7 from the icon and 7 from the right edge.
    const float textWidth = at.size.x - side - 28.0f;
    auto& t = ui::text(scene, b.gameObject(), "Label", {{0.5f, 0.5f}, {side / 2 + 7.0f, 0}, {textWidth, at.size.y}},
                       label, std::min(32.0f, at.size.y * 0.4f), ui::palette::kTextDark);
    t.raycastTarget = false;
  }
  return b;
}

engine::ui::Button& MenuBuild::dispatch(engine::GameObject& parent, const std::string& name, ui::Place at,
                                        glm::vec4 color, const std::string& label, const char* dispatchName) {
  // Only the pointer is captured, so the name must outlive the button, as a string literal does.
  return button(parent, name, at, color, label, [m = controller(), dispatchName] {
    if (auto* c = m.get()) c->MM_Buttons(dispatchName);
  });
}

}  // namespace content::scenes::menu
