#include "game/level/ConterTime.h"

#include "engine/core/Engine.h"
#include "game/level/LevelTables.h"
#include "game/level/triggercomplete.h"

namespace game {

void ConterTime::Start() { TimeCount = 0.0f; }

void ConterTime::Update() {
  if (triggercomplete::finsihed) return;
  // The game clock's delta: the pause and help panels stop it, the failure panels all but stop it.
  TimeCount += engine().clock().deltaTime();
  abc = static_cast<int>(TimeCount);
  if (engine::ui::Text* t = timer.get()) t->text = minutesSeconds(abc);
}

}  // namespace game
