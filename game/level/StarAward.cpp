/*
 * Presents a level's stars in two separate sequences, images with sounds and effects, each timed
 * from its own OnEnable. Both read the star count from the player record at that moment, so it
 * must be written before they are shown.
 */
#include "game/level/StarAward.h"

#include "engine/core/Engine.h"
#include "game/level/SoundBank.h"
#include "game/level/ZuGameManager.h"
#include "game/record/PlayerRecord.h"
#include "game/record/RecordKeys.h"

namespace game {

namespace {
void showStar(const engine::Ref<engine::GameObject>& star) {
  if (engine::GameObject* g = star.get()) g->setActive(true);
}
}  // namespace

void Ratingstars::ratingsystem() {
  engine::Engine& e = engine();
  const int stars = playerRecord(e).getInt(keys::kGiveStars);
  if (stars < 1 || stars > 3) return;
  showStar(star1);
  e.log().write(playBankSound(e, kSoundStar));
  // Both delays count from this call, not from each other: three stars show at 0, 0.4 and 0.8 s,
  // two at 0 and 0.3 s.
  if (stars == 3) {
    invoke(&Ratingstars::star2i, 0.4f);
    invoke(&Ratingstars::star3i, 0.8f);
  } else if (stars == 2) {
    invoke(&Ratingstars::star2i, 0.3f);
  }
}

void Ratingstars::star2i() {
  showStar(star2);
  playBankSound(engine(), kSoundStar);
}

void Ratingstars::star3i() {
  showStar(star3);
  playBankSound(engine(), kSoundStar);
}

void starFxController::OnEnable() {
  engine::Engine& e = engine();
  const int stars = playerRecord(e).getInt(keys::kGiveStars, 0);
  ea = stars;
  e.log().write("we are in now");
  ZuGameManager* gm = ZuGameManager::instance.get();
  if (!gm) return;
  // Half a second more for each further star; a count outside 1 to 3 schedules nothing.
  switch (stars) {
    case 1:
      gm->invoke(&ZuGameManager::Activatepart2, 1.1f);
      break;
    case 2:
      e.log().write("we are in in 2");
      gm->invoke(&ZuGameManager::Activatepart2, 1.6f);
      break;
    case 3:
      gm->invoke(&ZuGameManager::Activatepart2, 2.1f);
      break;
    default:
      break;
  }
}

// With two stars and the default delays the effects light at about 0.5 and 0.9 s, and the step at
// 1.3 s only ends the sequence.
void starFxController::Update() {
  if (!isEnd) {
    currentDelay -= engine().clock().deltaTime();
    if (currentDelay <= 0.0f) {
      if (currentEa == ea) {
        isEnd = true;
        currentEa = 0;
        currentDelay = delay;
      } else {
        currentDelay = delay;
        // A star without an effect still counts below, so currentEa can reach ea.
        if (static_cast<std::size_t>(currentEa) < starFX.size()) showStar(starFX[static_cast<std::size_t>(currentEa)]);
        currentEa += 1;
      }
    }
  }
  if (engine().input().keyDown(engine::Key::Down)) {
    for (std::size_t i = 0; i < 3 && i < starFX.size(); ++i)
      if (engine::GameObject* g = starFX[i].get()) g->setActive(false);
    currentEa = 0;
    isEnd = false;
    currentDelay = delay;
  }
}

}  // namespace game
