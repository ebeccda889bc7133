#pragma once
// The panels that cover the play: pause, loading, the two-part level-complete
// panel, rate prompt, revival, level failed and help, each wired to the
// scene's controllers and hidden until the game shows it.
#include "engine/core/Scene.h"

namespace game {
class ZuGameManager;
class Help;
class GamePlayGifts;
}  // namespace game

namespace content::scenes {

void buildGameplayPanels(engine::Scene& scene, engine::GameObject& canvas, game::ZuGameManager& gm, game::Help& help,
                         game::GamePlayGifts& gifts);

}  // namespace content::scenes
