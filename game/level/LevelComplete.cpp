// The finish sequence's panels, the star award and the rate prompt.
#include <string>

#include "engine/core/Engine.h"
#include "game/GameSettings.h"
#include "game/level/ConterTime.h"
#include "game/level/LevelTables.h"
#include "game/level/OnCarObjects.h"
#include "game/level/SoundBank.h"
#include "game/level/ZuGameManager.h"
#include "game/menu/My_MenuScript.h"
#include "game/record/PlayerRecord.h"
#include "game/record/RecordKeys.h"
#include "platform/Services.h"

namespace game {

void ZuGameManager::celebration() {
  show(gameplay_panel, false);
  show(celbrationpart, true);
}

// Stores and shows the result of a finished level. The stars are stored first because the log line
// reads them back from the record, as ratingsystem and Activatepart2complete do.
void ZuGameManager::levelcomplete_fn() {
  engine::Engine& e = engine();
  engine::IntStore& record = playerRecord(e);
  GiveStars();
  e.log().write(std::to_string(record.getInt(keys::kGiveStars)) + "   IS THE GIVESTARS PLAYERPREF");
  lvlcomplete = true;
  show(gameplay_panel, false);
  show(levelcomplete_panel, true);
  OnCarObjects* car = OnCarObjects::instance.get();
  if (auto* t = levelcoinsearned.get(); t && car) t->text = std::to_string(car->coinscounter);
  // This adds the level's diamonds to the balance, so it must run once per completion. Without a
  // pickup handler the earnings and the coin text are skipped, but the panel still opens and the
  // progress is still recorded.
  if (car) car->coinscollected();
  recordLevelProgress(record, level());
}

void ZuGameManager::GiveStars() {
  const int stars = starsForTime(level(), ConterTime::TimeCount);
  if (stars == 0) return;  // a level outside 1 to 50 has no row
  engine::IntStore& record = playerRecord(engine());
  // The level's key holds the last run's stars, even when they are fewer than before; BestRating
  // merges them into the best. kGiveStars holds the count that the rest of the finish sequence
  // reads.
  record.setInt(keys::levelKey(keys::kGpBestRate, level()), stars);
  record.setInt(keys::kGiveStars, stars);
}

// Plays the star sound once for each star earned, the first at once and the others by delayed
// calls: for three stars at 0, 0.4 and 0.8 s, for two at 0 and 0.3 s. It needs GiveStars to have
// stored the count.
void ZuGameManager::ratingsystem() {
  const int stars = playerRecord(engine()).getInt(keys::kGiveStars);
  if (stars < 1 || stars > 3) return;
  playBankSound(engine(), kSoundStar);
  if (stars == 3) {
    invoke(&ZuGameManager::star2i, 0.4f);
    invoke(&ZuGameManager::star3i, 0.8f);
  } else if (stars == 2) {
    invoke(&ZuGameManager::star2i, 0.3f);
  }
}

void ZuGameManager::star2i() { playBankSound(engine(), kSoundStar); }

void ZuGameManager::star3i() { playBankSound(engine(), kSoundStar); }

// Schedules the second results panel, later for more stars: 1.1, 1.6 or 2.1 s. Each delay is
// longer than that of ratingsystem's last sound for the same count. A count outside 1 to 3
// schedules nothing.
void ZuGameManager::Activatepart2complete() {
  engine::Engine& e = engine();
  e.log().write("we are in now");
  switch (playerRecord(e).getInt(keys::kGiveStars)) {
    case 1:
      invoke(&ZuGameManager::Activatepart2, 1.1f);
      break;
    case 2:
      e.log().write("we are in in 2");
      invoke(&ZuGameManager::Activatepart2, 1.6f);
      break;
    case 3:
      invoke(&ZuGameManager::Activatepart2, 2.1f);
      break;
    default:
      break;
  }
}

void ZuGameManager::Activatepart2() {
  engine().log().write("finally here");
  show(levelcomplete_panel_2, true);
}

void ZuGameManager::Rateus_fn() {
  engine::Engine& e = engine();
  const auto* settings = e.service<GameSettings>();
  if (auto* opener = e.service<platform::UrlOpener>(); opener && settings) opener->open(settings->storePageUrl);
  // Scheduled whether or not the store page could be opened, so the results follow either way.
  invoke(&ZuGameManager::later_fn, 1.5f);
}

void ZuGameManager::later_fn() {
  // Rating schedules this too; a second run while the prompt is already gone
  // would award the level twice (diamonds counted again).
  if (engine::GameObject* prompt = RateUs_panel.get(); prompt && !prompt->activeSelf()) return;
  // The prompt is hidden before the award because the check above relies on it: a later call finds
  // the prompt inactive and returns.
  show(RateUs_panel, false);
  levelcomplete_fn();
}

}  // namespace game
