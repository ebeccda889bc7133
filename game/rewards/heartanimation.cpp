/*
 * Plays the extra-life gift's reveal while its object is active: enabling starts the routine, and
 * disabling stops it and hides both hearts.
 */
#include "game/rewards/heartanimation.h"

#include "game/ads/ShowToast.h"
#include "game/menu/My_MenuScript.h"
#include "game/rewards/RevealSteps.h"

namespace game {

using reveal::chime;
using reveal::show;

void heartanimation::OnEnable() { startRoutine(Hearts()); }

void heartanimation::OnDisable() {
  // Stopping comes first, so the routine cannot show a heart again after the two are hidden.
  stopAllRoutines();
  show(heart1, false);
  show(heart2, false);
}

engine::Routine heartanimation::Hearts() {
  show(heart1, true);
  co_await engine::Seconds{0.7f};
  chime(heartAS);
  show(heart2, true);
  co_await engine::Seconds{0.7f};
  chime(heartAS);
  if (My_MenuScript* menu = My_MenuScript::instance.get()) menu->updatelives();
  ShowToast::showToastMessage(engine(), "02 Extra lives Added!");
  // Comes last because hiding the object leads to OnDisable, which stops this routine.
  gameObject().setActive(false);
}

}  // namespace game
