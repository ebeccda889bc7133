#pragma once
// The help panel's five lines, for the hands on the device: the keys on a
// desktop (a mouse user has the keyboard too), the buttons and sticks of a
// gamepad, the on-screen controls on a phone. The panel's texts keep their
// names, Line1 to Line5; this view only rewrites what they say, whenever the
// player picks up another device while the panel is open.
#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/ui/Graphic.h"

namespace content::scenes {

inline constexpr std::size_t kHelpLines = 5;

// What the help says for a kind of device.
const std::array<std::string_view, kHelpLines>& helpLinesFor(engine::InputKind kind);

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
