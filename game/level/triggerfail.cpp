#include "game/level/triggerfail.h"

#include "engine/core/Engine.h"
#include "game/level/ZuGameManager.h"
#include "game/level/triggercomplete.h"

namespace game {

void triggerfail::OnTriggerEnter(engine::GameObject& other) {
  // After the finish the jeep may still roll off the end: the level is won.
  if (!other.compareTag("Player") || triggercomplete::finsihed) return;
  ZuGameManager* gm = ZuGameManager::instance.get();
  // Under the loading panel the level is being left: a fall there must not
  // freeze the clock that the load's delay runs on.
  if (!gm || gm->leavingLevel()) return;
  if (engine::GameObject* p = gm->Rivival_panel.get()) p->setActive(true);
  if (engine::ui::Button* b = gm->crossfailrespawn.get()) b->gameObject().setActive(true);
  engine().clock().setTimeScale(ZuGameManager::kFrozenTimeScale);
}

void triggerfail::lvlfail() {
  if (ZuGameManager* gm = ZuGameManager::instance.get()) gm->levelfail_fn();
}

}  // namespace game
