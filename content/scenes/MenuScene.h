#pragma once
// Scene 1, "MainMenu": the garage showroom behind the menu's interface (the
// main menu, the garage, the level list, the free gifts, the quit
// confirmation, loading and messages), the menu controller with every
// reference wired, the menu music and the buttons' tick.
//
// Objects a controller field refers to are named after the field
// (Mainmenu_panel, selection_panel, playbutton, coins, Loadingtext, ...);
// the menu's other buttons after their dispatch name ("play", "yes", ...) or
// the operation they call (_NextCarButton, OpenCloseGifts, ...); the level
// entries "1" to "50".
#include <string_view>

#include "content/audio/SoundBank.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace content::scenes {

void buildMenuScene(engine::Scene& scene, const audio::GameAudio& audio);

// Registers scene 1 under its build index and the name "MainMenu".
void registerMenuScene(engine::SceneManager& scenes, const audio::GameAudio& audio);

}  // namespace content::scenes
