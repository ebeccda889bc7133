#include "game/rewards/heartanimation.h"

#include "game/ads/ShowToast.h"
#include "game/menu/My_MenuScript.h"

namespace game {

namespace {
void show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (engine::GameObject* g = o.get()) g->setActive(on);
}
void chime(const engine::Ref<engine::audio::AudioSource>& s) {
  if (engine::audio::AudioSource* source = s.get()) source->play();
}
}  // namespace

void heartanimation::OnEnable() { startRoutine(Hearts()); }

void heartanimation::OnDisable() {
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
  gameObject().setActive(false);
}

}  // namespace game
