#pragma once
// Where the settings panel is opened from: a gear button beside PLAY in the
// main menu (the menu's two panels step aside while it is open, so the
// menu's own Back handling finds nothing to act on), and a gear tile in the
// pause panel's corner (the pause panel stays under it).
#include "content/scenes/MenuKit.h"

namespace content::scenes {

// After the main menu is built.
void buildMenuSettings(menu::MenuBuild& b);
// The pause panel's box is centred in the panel and the size given.
void buildPauseSettings(engine::Scene& s, engine::GameObject& root, engine::GameObject& pause, glm::vec2 box);

}  // namespace content::scenes
