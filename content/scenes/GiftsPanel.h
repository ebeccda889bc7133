#pragma once
// The free-gifts panel: two parts that slide in together, the gifts at the
// top (3000 coins, 5 diamonds, 2 extra lives, each for a rewarded video) and
// the close button at the bottom; the menu's two gift controllers; and the
// diamond and heart reveals with their chimes, played when a gift is granted.
// Out of view when closed, so it takes no press then.
#include <functional>

#include "content/audio/SoundBank.h"
#include "content/scenes/MenuKit.h"

namespace content::scenes::menu {

// Builds the panel on its layer; returns the toggle the menu's gifts button calls.
std::function<void()> buildGiftsPanel(MenuBuild& b, const audio::SoundBank& sounds);

}  // namespace content::scenes::menu
