// The level list: which levels can be chosen, and choosing one.
#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/menu/MenuTables.h"
#include "game/menu/My_MenuScript.h"
#include "game/record/PlayerRecord.h"
#include "game/record/RecordKeys.h"

namespace game {

void My_MenuScript::unlockLevelButtons() {
  engine::GameObject* list = levelsObject.get();
  if (!list) return;
  const int last = shownLevels(playerRecord(engine()).getInt(keys::kLevels));
  for (int i = 0; i <= last; ++i) {
    engine::GameObject* entry = list->child(static_cast<std::size_t>(i));
    if (!entry) break;  // a list shorter than fifty levels (scene data)
    if (auto* button = entry->getComponent<engine::ui::Button>()) button->interactable = true;
    engine::GameObject* face = entry->child(0);
    if (engine::GameObject* lock = face ? face->child(4) : nullptr) lock->setActive(false);
  }
}

void My_MenuScript::levelSelection_btn(int levelnumber) {
  lvlnumber = levelnumber;
  show(loading_panel, true);
  invoke(&My_MenuScript::loadlevels, 4.0f);
}

void My_MenuScript::loadlevels() { startRoutine(LoadScene()); }

}  // namespace game
