#pragma once
// The help panel's five lines, for the hands on the device: the keys on a
// desktop as the player bound them (a mouse user has the keyboard too), the buttons and sticks of a
// gamepad, the on-screen controls on a phone. The panel's texts keep their
// names, Line1 to Line5; this view only rewrites what they say, whenever the
// player picks up another device while the panel is open.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/KeyBindings.h"
#include "engine/ui/Graphic.h"

namespace content::scenes {

inline constexpr std::size_t kHelpLines = 5;

using HelpText = std::array<std::string, kHelpLines>;

// What the help says for a kind of device; on a keyboard, the keys bound to
// each action (as many as the lines hold: the first of each when both of
// every action will not fit).
HelpText helpLinesFor(engine::InputKind kind, const engine::KeyBindings& keys = {});

class HelpLinesView : public engine::Behaviour<HelpLinesView> {
 public:
  std::array<engine::Ref<engine::ui::Text>, kHelpLines> lines;

  void OnEnable() override { show(); }
  void Update() override { show(); }

 private:
  void show();
};

// Adds the view to the help box, over its texts Line1 to Line5.
HelpLinesView& describeControlsOfTheDeviceInUse(engine::GameObject& helpBox);

}  // namespace content::scenes
