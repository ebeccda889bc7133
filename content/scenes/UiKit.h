#pragma once
// Small helpers that keep the scene builders' interface code short: every
// element is a RectTransform placed in its parent, plus what it shows.
// Canvas units: a 1280 x 720 landscape layout scaled to the screen.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace content::ui {

// Where an element sits in its parent: anchor point (0,0 top-left .. 1,1
// bottom-right), offset of its centre from that point, and size.
struct Place {
  glm::vec2 anchor{0.5f, 0.5f};
  glm::vec2 offset{0.0f};
  glm::vec2 size{100.0f, 100.0f};
};

namespace palette {
inline constexpr glm::vec4 kPanel{0.07f, 0.09f, 0.14f, 0.86f};
inline constexpr glm::vec4 kPanelLight{0.16f, 0.2f, 0.3f, 0.92f};
inline constexpr glm::vec4 kButton{0.98f, 0.72f, 0.16f, 1.0f};
inline constexpr glm::vec4 kButtonBlue{0.2f, 0.55f, 0.95f, 1.0f};
inline constexpr glm::vec4 kButtonGreen{0.28f, 0.78f, 0.36f, 1.0f};
inline constexpr glm::vec4 kButtonRed{0.9f, 0.3f, 0.28f, 1.0f};
inline constexpr glm::vec4 kControl{1.0f, 1.0f, 1.0f, 0.55f};
inline constexpr glm::vec4 kText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kTextDark{0.1f, 0.1f, 0.14f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.82f, 0.2f, 1.0f};
inline constexpr glm::vec4 kDiamond{0.45f, 0.9f, 1.0f, 1.0f};
inline constexpr glm::vec4 kHeart{1.0f, 0.3f, 0.38f, 1.0f};
}  // namespace palette

// The root of an interface: a canvas over the whole screen.
engine::GameObject& canvas(engine::Scene& scene, const std::string& name, int sortOrder = 0);
// An empty element stretched over its parent (a group that is shown or hidden as one).
engine::GameObject& group(engine::Scene& scene, engine::GameObject& parent, const std::string& name);
// A full-screen backdrop that also catches the pointer, so what is under it cannot be pressed.
engine::GameObject& panel(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                          glm::vec4 color = palette::kPanel);
// Draws the element and everything under it on a canvas of its own at the
// sort order: over everything of a lower order (and under a higher one)
// whatever order the interface was built in. Presses follow the same order.
// A layer holds a panel centred on the screen: the interface scale may grow
// it as long as its box (at most 700 x 600 units) keeps a margin.
void onLayer(engine::GameObject& element, int sortOrder);
// A box of colour (or a sprite) at a place.
engine::GameObject& image(engine::Scene& scene, engine::GameObject& parent, const std::string& name, Place at,
                          glm::vec4 color, const std::string& sprite = "");
// A text at a place.
engine::ui::Text& text(engine::Scene& scene, engine::GameObject& parent, const std::string& name, Place at,
                       const std::string& value, float fontSize = 32.0f, glm::vec4 color = palette::kText,
                       engine::ui::Text::Align align = engine::ui::Text::Align::Center);
// A button: a rounded box (or a sprite) with an optional label, running onClick.
engine::ui::Button& button(engine::Scene& scene, engine::GameObject& parent, const std::string& name, Place at,
                           glm::vec4 color, const std::string& sprite, const std::string& label,
                           std::function<void()> onClick);

}  // namespace content::ui
