/*
 * Fills the result texts from the run's counters, the player record and the timer, and lights the
 * star particles held by ZuGameManager. Whatever is missing is passed over without an error.
 */
#include "game/level/ResultPanel.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/level/ConterTime.h"
#include "game/level/LevelTables.h"
#include "game/level/OnCarObjects.h"
#include "game/level/ZuGameManager.h"
#include "game/record/PlayerRecord.h"
#include "game/record/RecordKeys.h"

namespace game {

namespace {
void put(const score::TextRef& t, const std::string& s) {
  if (engine::ui::Text* text = t.get()) text->text = s;
}
}  // namespace

void score::OnEnable() {
  // Without a car object these three texts keep what they showed before.
  if (const OnCarObjects* car = OnCarObjects::instance.get()) {
    put(totalcash, std::to_string(car->coinscounter));
    put(totalcoins, std::to_string(car->_noofcoinsint));
    put(totaldiamods, std::to_string(car->_leveldaimond));
  }
  put(totalextralives, std::to_string(playerRecord(engine()).getInt(keys::kExtraLives)));
  // The cast drops any fraction: 83.9 seconds count as 83.
  abc = static_cast<int>(ConterTime::TimeCount);
  put(totaltimetaken, minutesSeconds(abc));
}

void CompletePanelManager::ActiveStarParticles() {
  if (ZuGameManager* gm = ZuGameManager::instance.get())
    if (engine::GameObject* p = gm->starsparticle.get()) p->setActive(true);
}

}  // namespace game
