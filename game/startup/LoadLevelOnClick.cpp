/*
 * Asks the input once a frame and passes each new press on.
 */
#include "game/startup/LoadLevelOnClick.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

void LoadLevelOnClick::Update() {
  if (engine().input().primaryDown()) gameObject().sendMessage(kMessage);
}

}  // namespace game
