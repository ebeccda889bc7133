#pragma once
// The gameplay panels about how a run went: the two-part level-complete
// panel, the revival offered after a fall (or from the HUD), and the
// level-failed panel with its free gifts and the skip.
#include "engine/core/Scene.h"

namespace game {
class ZuGameManager;
class GamePlayGifts;
}  // namespace game

namespace content::scenes {

void buildLevelComplete(engine::Scene& s, engine::GameObject& root, game::ZuGameManager& gm);
void buildRevival(engine::Scene& s, engine::GameObject& root, game::ZuGameManager& gm);
void buildLevelFailed(engine::Scene& s, engine::GameObject& root, game::ZuGameManager& gm, game::GamePlayGifts& gifts);

}  // namespace content::scenes
