#pragma once
// Which keys of the desktop keyboard do what in a run. Each action takes up
// to two keys (the arrows and WASD both drive by default); a key does one
// thing at most, so binding a key that another action had swaps the two.
// The gamepad and the touch controls are not bound here.
//
// The settings own one KeyBindings and the app hands it to the engine with
// engine.provide<KeyBindings>(&bindings); readers ask keyBindings(engine),
// which falls back to the defaults when none is provided (tests, tools).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Input.h"

namespace engine {

class Engine;

enum class Action : std::uint8_t { Accelerate, Brake, Left, Right, Handbrake, Camera, Pause, Count };
inline constexpr std::size_t kActionCount = static_cast<std::size_t>(Action::Count);

// The action's name as the settings keep it and a panel labels it.
std::string_view actionName(Action a);
// The key as the player reads it on a keycap, short enough for a help line
// ("Up", "W", "Space", "L-Shift", "F12"); empty for Key::Unknown.
std::string_view keyName(Key k);

struct KeyBindings {
  static constexpr std::size_t kSlots = 2;
  using Slots = std::array<Key, kSlots>;  // Key::Unknown: the slot is empty

  std::array<Slots, kActionCount> keys = defaults();

  // As the game has always played: arrows or WASD drive, Space the handbrake,
  // C the camera, Escape pauses.
  static std::array<Slots, kActionCount> defaults();

  const Slots& of(Action a) const { return keys[static_cast<std::size_t>(a)]; }
  // A key of the action is held / went down this frame.
  bool held(const InputState& in, Action a) const;
  bool down(const InputState& in, Action a) const;
  // The action the key does, if any.
  std::optional<Action> actionOf(Key k) const;

  // Puts the key in the action's slot. Wherever the key was before (another
  // action, or the action's other slot) takes the key this slot held (or
  // nothing, if it held none), so no key ever does two things. Key::Unknown
  // empties the slot; a slot past the last does nothing.
  void bind(Action a, std::size_t slot, Key k);

  bool operator==(const KeyBindings&) const = default;
};

// The engine's bindings, or the defaults when none are provided.
const KeyBindings& keyBindings(const Engine& engine);

}  // namespace engine
