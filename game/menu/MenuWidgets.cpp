/*
 * Writes the stored extra-lives balance into the Text on the same object when enabled; a negative
 * balance reads 0.
 */
#include "game/menu/MenuWidgets.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/menu/MenuTables.h"
#include "game/record/PlayerRecord.h"
#include "game/record/RecordKeys.h"

namespace game {

void Totalstars::OnEnable() {
  if (auto* text = gameObject().getComponent<engine::ui::Text>())
    text->text = std::to_string(shownBalance(playerRecord(engine()).getInt(keys::kExtraLives)));
}

}  // namespace game
