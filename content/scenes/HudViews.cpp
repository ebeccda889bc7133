#include "content/scenes/HudViews.h"

#include "game/level/ZuGameManager.h"

namespace content::scenes {

void SteeringControlsView::Update() {
  using game::ZuGameManager;
  const bool wheelMode = ZuGameManager::issteering;
  const bool tiltMode = ZuGameManager::isaccelator && !wheelMode;
  const auto set = [](const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get(); g && g->activeSelf() != on) g->setActive(on);
  };
  set(arrows, !wheelMode && !tiltMode);
  set(wheel, wheelMode);
  set(tilt, tiltMode);
}

}  // namespace content::scenes
