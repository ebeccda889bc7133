/*
 * Points the level lists at the player's progress whenever they are enabled. Both behaviours read
 * the stored level count, bring it into range with shownLevels and look up a scroll value from it;
 * the first also uses it as an entry index. Marking happens at once, while scrolling runs from a
 * delayed call that reads the record again.
 */
#include "game/menu/LevelListDisplay.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/SelectionFocus.h"
#include "game/menu/MenuTables.h"
#include "game/record/PlayerRecord.h"
#include "game/record/RecordKeys.h"

namespace game {

namespace {
int storedLevels(engine::Engine& e) { return playerRecord(e).getInt(keys::kLevels); }

void logLevels(engine::Engine& e) { e.log().write(std::to_string(storedLevels(e)) + "is the new one"); }

// An empty value means the tables have no position for this count, and the bar then stays where it
// is.
void scroll(const engine::Ref<engine::ui::Scrollbar>& bar, std::optional<float> value) {
  if (engine::ui::Scrollbar* b = bar.get(); b && value) b->setValue(*value);
}
}  // namespace

void CurrentLevelDisplay::OnEnable() {
  logLevels(engine());
  invoke(&CurrentLevelDisplay::_function, 0.05f);
  SelectCurrentlevel();
}

void CurrentLevelDisplay::SelectCurrentlevel() {
  engine::GameObject* content = Content.get();
  if (!content) return;
  // The keys' and the gamepad's focus starts on the marked level too.
  for (std::size_t i = 0; i < content->childCount(); ++i) {
    if (engine::GameObject* marker = content->child(i)->child(1)) marker->setActive(false);
    if (auto* start = content->child(i)->getComponent<engine::ui::DefaultFocus>()) start->setEnabled(false);
  }
  // Entries count from 0, so the number of completed levels is the index of the next one: 7 stored
  // picks entry 7, which is level 8. A stored 50 is clamped to 49 and marks the last level.
  engine::GameObject* next = content->child(static_cast<std::size_t>(shownLevels(storedLevels(engine()))));
  if (engine::GameObject* marker = next ? next->child(1) : nullptr) marker->setActive(true);
  if (auto* start = next ? next->getComponent<engine::ui::DefaultFocus>() : nullptr) start->setEnabled(true);
}

void CurrentLevelDisplay::_function() { scroll(LevelsSrollbar, levelListScroll(shownLevels(storedLevels(engine())))); }

void Displaycurrentlevel::OnEnable() {
  logLevels(engine());
  invoke(&Displaycurrentlevel::_function, 0.1f);
}

void Displaycurrentlevel::_function() {
  scroll(levelsscrollbar, shortLevelListScroll(shownLevels(storedLevels(engine()))));
}

}  // namespace game
