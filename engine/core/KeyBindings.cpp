/*
 * Ties game actions to keys, each action having a fixed number of slots in which Key::Unknown
 * means unbound. Queries run from an action to its keys against one frame's InputState, or from a
 * key back to its action. Rebinding moves a key between slots rather than copying it, since the
 * reverse lookup reports only the first match.
 */
#include "engine/core/KeyBindings.h"

#include "engine/core/Engine.h"

namespace engine {

std::string_view actionName(Action a) {
  switch (a) {
    case Action::Accelerate: return "accelerate";
    case Action::Brake: return "brake";
    case Action::Left: return "left";
    case Action::Right: return "right";
    case Action::Handbrake: return "handbrake";
    case Action::Camera: return "camera";
    case Action::Pause: return "pause";
    case Action::Count: break;
  }
  return "";
}

std::string_view keyName(Key k) {
  static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static constexpr std::string_view kDigits = "0123456789";
  static constexpr std::string_view kF[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
  const auto i = static_cast<std::size_t>(k);
  // Relies on the letters being declared in a row in Key: C lies 2 after A, so the view is one
  // character at offset 2. Digits and function keys work the same way.
  if (k >= Key::A && k <= Key::Z) return kLetters.substr(i - static_cast<std::size_t>(Key::A), 1);
  if (k >= Key::Num0 && k <= Key::Num9) return kDigits.substr(i - static_cast<std::size_t>(Key::Num0), 1);
  if (k >= Key::F1 && k <= Key::F12) return kF[i - static_cast<std::size_t>(Key::F1)];
  switch (k) {
    case Key::Space: return "Space";
    case Key::Enter: return "Enter";
    case Key::Escape: return "Escape";
    case Key::Backspace: return "Backspace";
    case Key::Tab: return "Tab";
    case Key::Left: return "Left";
    case Key::Right: return "Right";
    case Key::Up: return "Up";
    case Key::Down: return "Down";
    case Key::LeftShift: return "L-Shift";
    case Key::RightShift: return "R-Shift";
    case Key::LeftCtrl: return "L-Ctrl";
    case Key::RightCtrl: return "R-Ctrl";
    case Key::LeftAlt: return "L-Alt";
    case Key::RightAlt: return "R-Alt";
    case Key::AndroidBack: return "Back";
    default: return "";
  }
}

std::array<KeyBindings::Slots, kActionCount> KeyBindings::defaults() {
  std::array<Slots, kActionCount> k{};
  const auto set = [&k](Action a, Key first, Key second) { k[static_cast<std::size_t>(a)] = {first, second}; };
  set(Action::Accelerate, Key::Up, Key::W);
  set(Action::Brake, Key::Down, Key::S);
  set(Action::Left, Key::Left, Key::A);
  set(Action::Right, Key::Right, Key::D);
  set(Action::Handbrake, Key::Space, Key::Unknown);
  set(Action::Camera, Key::C, Key::Unknown);
  set(Action::Pause, Key::Escape, Key::Unknown);
  return k;
}

bool KeyBindings::held(const InputState& in, Action a) const {
  // InputState keeps a state for Key::Unknown like any other key, so without the test an unbound
  // slot would answer to it.
  for (Key k : of(a))
    if (k != Key::Unknown && in.keyHeld(k)) return true;
  return false;
}

// Pressing the second key while the first is held counts as a new press, because each key is
// looked at on its own.
bool KeyBindings::down(const InputState& in, Action a) const {
  for (Key k : of(a))
    if (k != Key::Unknown && in.keyDown(k)) return true;
  return false;
}

std::optional<Action> KeyBindings::actionOf(Key k) const {
  // Otherwise the first action with an unbound slot would match; with the defaults that is
  // Handbrake.
  if (k == Key::Unknown) return std::nullopt;
  for (std::size_t a = 0; a < kActionCount; ++a)
    for (Key bound : keys[a])
      if (bound == k) return static_cast<Action>(a);
  return std::nullopt;
}

void KeyBindings::bind(Action a, std::size_t slot, Key k) {
  const std::size_t ai = static_cast<std::size_t>(a);
  if (ai >= kActionCount || slot >= kSlots) return;
  Key& target = keys[ai][slot];
  // The slot that held k takes over this slot's old key, so target may only be overwritten after
  // the search. With the defaults, binding Space to Camera's first slot gives C to Handbrake.
  // Unknown skips the search, as many slots may be unbound at once.
  if (k != Key::Unknown)
    for (Slots& slots : keys)
      for (Key& other : slots)
        if (other == k && &other != &target) other = target;
  target = k;
}

const KeyBindings& keyBindings(const Engine& engine) {
  static const KeyBindings defaults;
  // Looked up on every call, so bindings provided later replace the shared defaults from the next
  // call on.
  const KeyBindings* provided = engine.service<KeyBindings>();
  return provided ? *provided : defaults;
}

}  // namespace engine
