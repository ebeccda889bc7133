#pragma once
// The level's ghost in the gameplay scene: the recorder on the level's logic
// object, timed by the level timer, the translucent jeep it plays back and
// the split readout on the HUD.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace content::scenes {

void buildGhost(engine::Scene& scene, engine::GameObject& hud, engine::GameObject& logic);

}  // namespace content::scenes
