#pragma once
// The pieces every gameplay panel is made of: a backdrop over the play, a
// titled box, and the buttons, each an icon with its label under it (or
// beside it on a wide button), big enough for a thumb.
#include <functional>
#include <string>

#include "content/scenes/UiKit.h"

namespace content::scenes::panels {

// The shortest side of a panel's button: 110 units are 7 mm on a 720-pixel
// portrait phone at 400 dpi, and the same share of the short side of every
// 16:9 screen (the canvas keeps 720 units across the short side).
inline constexpr float kMinTouch = 110.0f;

// A full-screen backdrop over the play, on the panels' layer.
engine::GameObject& coveringPanel(engine::Scene& s, engine::GameObject& root, const std::string& name);
// The panel's box, centred, with its title across the top: titleWidth
// leaves the corners free for a close button.
engine::GameObject& titledBox(engine::Scene& s, engine::GameObject& panel, const std::string& title, glm::vec2 size,
                              float titleWidth);
// A button with its icon in the upper part and its label under it.
engine::ui::Button& tile(engine::Scene& s, engine::GameObject& parent, const std::string& name, ui::Place at,
                         glm::vec4 color, const std::string& icon, const std::string& label,
                         std::function<void()> onClick);
// A wide button with its icon at the left and its label beside it.
engine::ui::Button& wideButton(engine::Scene& s, engine::GameObject& parent, const std::string& name, ui::Place at,
                               glm::vec4 color, const std::string& icon, const std::string& label,
                               std::function<void()> onClick);
// The size of a tile's label for a tile of that height.
float tileLabelSize(float tileHeight);

}  // namespace content::scenes::panels
