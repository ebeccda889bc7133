#include "game/rewards/diamondAnimation.h"

#include "game/ads/ShowToast.h"
#include "game/menu/My_MenuScript.h"
#include "game/rewards/RevealSteps.h"

namespace game {

using reveal::chime;
using reveal::show;

void diamondAnimation::OnEnable() { startRoutine(Diamonds()); }

void diamondAnimation::OnDisable() {
  // Also when only the component is switched off: a reveal never runs on
  // with its object's icons half shown.
  stopAllRoutines();
  for (const auto* icon : {&diamond1, &diamond2, &diamond3, &diamond4, &diamond5}) show(*icon, false);
}

engine::Routine diamondAnimation::Diamonds() {
  show(diamond1, true);
  const engine::Ref<engine::GameObject>* const later[] = {&diamond2, &diamond3, &diamond4, &diamond5};
  for (const auto* icon : later) {
    co_await engine::Seconds{0.4f};
    chime(diamondAS);
    show(*icon, true);
  }
  // A longer last beat lets the full row be seen before the balance changes.
  co_await engine::Seconds{0.5f};
  chime(diamondAS);
  if (My_MenuScript* menu = My_MenuScript::instance.get()) menu->updatediamonds();
  ShowToast::showToastMessage(engine(), "05 Diamonds Added!");
  gameObject().setActive(false);
}

}  // namespace game
