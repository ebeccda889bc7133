#pragma once
// The gameplay scene's interface: the driving HUD and every panel (pause,
// loading, the two-part level-complete panel, rate prompt, revival, level
// failed, help), wired to the scene's controllers.
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"

namespace game {
class ZuGameManager;
class Help;
}  // namespace game

namespace content::scenes {

// What the jeeps' pickup handlers need from the HUD.
struct HudRefs {
  engine::Ref<engine::ui::Text> levelcoins, noofcoins, leveldaimond, totalextralives;
  engine::Ref<engine::GameObject> coinFlash, heartFlash, diamondFlash, checkpointBanner;
};

// Builds the interface into the scene and fills the controller's panel,
// text and button references. The logic object carries the timer and the help.
HudRefs buildGameplayHud(engine::Scene& scene, game::ZuGameManager& gm, engine::GameObject& logic);

}  // namespace content::scenes
