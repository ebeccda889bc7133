#pragma once
// The two palettes of the pickups: the usual one (gold coins, ice-blue gems,
// red hearts) and a colour-blind-safe one, chosen in the settings, in which
// coins, diamonds and hearts differ by shape and brightness as well as hue.
//
// Why these colours: the common colour blindnesses (protanopia and
// deuteranopia, about one man in twelve between them) lose the red-green
// axis but keep lightness and the blue-yellow axis. So the three pickups sit
// at three lightnesses and at the two ends of blue-yellow: coins light and
// yellow, diamonds dark and blue, hearts a mid-light, little-saturated red
// that reads as mid grey to anyone. And their shapes part them too: the coin
// is a ring with a hole and a notched rim, the diamond a faceted octahedron.
//
// The switch takes effect at once: the pickups of a track and the HUD's icons
// look at the setting every frame and change their meshes, sprites and tints
// the moment it changes.
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace content::scenes {

enum class PickupKind { Coin, Diamond, Heart };

// The colour-blind-safe colours: the meshes' main colour, and the HUD icons'
// tints (the icons sit on dark backings, so the diamond is a little lighter there).
namespace safe {
inline constexpr glm::vec4 kCoin{1.0f, 0.86f, 0.1f, 1.0f};
inline constexpr glm::vec4 kDiamond{0.12f, 0.26f, 0.78f, 1.0f};
inline constexpr glm::vec4 kHeart{0.8f, 0.6f, 0.6f, 1.0f};
inline constexpr glm::vec4 kDiamondIcon{0.16f, 0.28f, 0.85f, 1.0f};
}  // namespace safe

// Whether the player chose the colour-blind-safe palette (off without settings).
bool colourBlindPalette(const engine::Engine& engine);

// On a track's pickups root: gives each coin, diamond and heart under it the
// mesh of the palette chosen now.
class PickupPalette : public engine::Behaviour<PickupPalette> {
 public:
  PickupPalette() = default;
  PickupPalette(const PickupPalette& o) : Behaviour(o) {}
  void Start() override { apply(); }
  void Update() override { apply(); }
  bool colourBlind() const { return shown_ == 1; }

 private:
  void apply();
  int shown_ = -1;  // 1 colour-blind, 0 usual, -1 not yet set
};

// On the HUD: the icons of coins, diamonds and hearts in the palette chosen now.
class PickupIconPalette : public engine::Behaviour<PickupIconPalette> {
 public:
  struct Icon {
    engine::Ref<engine::ui::Image> image;
    PickupKind kind;
  };
  std::vector<Icon> icons;

  PickupIconPalette() = default;
  PickupIconPalette(const PickupIconPalette& o) : Behaviour(o), icons(o.icons) {}
  void Start() override { apply(); }
  void Update() override { apply(); }

 private:
  void apply();
  int shown_ = -1;
};

// Adds the icon palette to the HUD for the pickup icons under it (found by name).
void watchPickupIcons(engine::GameObject& hud);

}  // namespace content::scenes
