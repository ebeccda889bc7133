#include "content/scenes/HelpLines.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace content::scenes {

namespace {

using Lines = std::array<std::string_view, kHelpLines>;

// Each line fits the panel's 660-unit text box at its size (46 characters at most).
constexpr Lines kTouch = {"Gas and brake on the right, steer on the left.",
                          "Hold HB to stop dead; D and R pick the gear.", "Grab coins, diamonds and hearts.",
                          "Fall off? Revive at the last save point.", "Reach the finish fast for three stars!"};
constexpr Lines kKeys = {"Up or W: gas. Down or S: brake, then reverse.", "Left and Right, or A and D, steer.",
                         "Space: handbrake. C: switch the camera.", "Escape pauses. Grab coins, diamonds, hearts.",
                         "Reach the finish fast for three stars!"};
constexpr Lines kGamepad = {"Right trigger: gas. Left trigger: brake.",
                            "Left stick steers; A or a shoulder: handbrake.", "Grab coins, diamonds and hearts.",
                            "Fall off? Revive at the last save point.", "Reach the finish fast for three stars!"};

}  // namespace

const Lines& helpLinesFor(engine::InputKind kind) {
  switch (kind) {
    case engine::InputKind::Keyboard:
    case engine::InputKind::Mouse: return kKeys;
    case engine::InputKind::Gamepad: return kGamepad;
    case engine::InputKind::Touch: break;
  }
  return kTouch;
}

void HelpLinesView::show() {
  const Lines& want = helpLinesFor(engine().input().lastKind());
  for (std::size_t i = 0; i < kHelpLines; ++i)
    if (engine::ui::Text* t = lines[i].get(); t && t->text != want[i]) t->text = std::string(want[i]);
}

HelpLinesView& describeControlsOfTheDeviceInUse(engine::GameObject& helpBox) {
  auto& view = helpBox.addComponent<HelpLinesView>();
  for (std::size_t i = 0; i < kHelpLines; ++i)
    for (std::size_t c = 0; c < helpBox.childCount(); ++c)
      if (engine::GameObject* g = helpBox.child(c); g && g->name() == "Line" + std::to_string(i + 1))
        view.lines[i] = g->getComponent<engine::ui::Text>();
  return view;
}

}  // namespace content::scenes
