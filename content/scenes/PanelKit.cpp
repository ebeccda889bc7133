/*
 * Lays out the shared pieces of the gameplay panels, working out icon, label and text sizes from
 * the size of the button they sit in. Offsets count from an anchor to a piece's centre, with y
 * growing downwards. Callers choose the place, colour and action, and get back the object or
 * button to add to.
 */
#include "content/scenes/PanelKit.h"

#include <algorithm>

#include "content/scenes/GameplayWiring.h"

namespace content::scenes::panels {

using engine::GameObject;
using engine::Scene;
namespace pal = ui::palette;

GameObject& coveringPanel(Scene& s, GameObject& root, const std::string& name) {
  GameObject& p = ui::panel(s, root, name);
  ui::onLayer(p, kPanelLayer);
  return p;
}

GameObject& titledBox(Scene& s, GameObject& panel, const std::string& title, glm::vec2 size, float titleWidth) {
  GameObject& box = ui::image(s, panel, "Box", {{0.5f, 0.5f}, {0, 0}, size}, pal::kPanelLight, "roundrect");
  ui::text(s, box, "Title", {{0.5f, 0}, {0, 52}, {titleWidth, 60}}, title, 44, pal::kGold);
  return box;
}

// A tile 140 high gets 22.4; one of 110 would get 17.6 and is raised to 18, and from 150 up the
// size stays at 24.
float tileLabelSize(float tileHeight) { return std::clamp(tileHeight * 0.16f, 18.0f, 24.0f); }

engine::ui::Button& tile(Scene& s, GameObject& parent, const std::string& name, ui::Place at, glm::vec4 color,
                         const std::string& icon, const std::string& label, std::function<void()> onClick) {
  // Icon and label are passed empty because both are added below as children with their own
  // layout.
  auto& b = ui::button(s, parent, name, at, color, "", "", std::move(onClick));
  const float h = at.size.y;
  const float labelSize = tileLabelSize(h);
  const float side = label.empty() ? h * 0.56f : h * 0.46f;
  const float iconY = label.empty() ? 0.0f : -labelSize * 0.75f;
  ui::image(s, b.gameObject(), "Icon", {{0.5f, 0.5f}, {0, iconY}, {side, side}}, pal::kTextDark, icon);
  if (!label.empty()) {
    // For a labelled tile 140 high the icon is 64.4 wide and sits at -16.8, which puts the label
    // at 34.4, just under it. Without a label the icon is larger and centred.
    const float labelY = iconY + side * 0.5f + labelSize * 0.85f;
    ui::text(s, b.gameObject(), "Label", {{0.5f, 0.5f}, {0, labelY}, {at.size.x - 12.0f, labelSize * 1.4f}}, label,
             labelSize, pal::kTextDark);
  }
  return b;
}

engine::ui::Button& wideButton(Scene& s, GameObject& parent, const std::string& name, ui::Place at, glm::vec4 color,
                               const std::string& icon, const std::string& label, std::function<void()> onClick) {
  auto& b = ui::button(s, parent, name, at, color, "", "", std::move(onClick));
  const float side = at.size.y * 0.56f;
  const float pad = 20.0f;
  ui::image(s, b.gameObject(), "Icon", {{0, 0.5f}, {pad + side / 2, 0}, {side, side}}, pal::kTextDark, icon);
  // Three pads: before the icon, between icon and text, and after the text. At 340 by 110 the icon
  // is 61.6 wide, and the text runs from 101.6 to 320.
  const float textWidth = at.size.x - side - 3 * pad;
  ui::text(s, b.gameObject(), "Label", {{0, 0.5f}, {2 * pad + side + textWidth / 2, 0}, {textWidth, at.size.y}}, label,
           std::min(32.0f, at.size.y * 0.3f), pal::kTextDark);
  return b;
}

}  // namespace content::scenes::panels
