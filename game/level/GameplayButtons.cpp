// The gameplay buttons' dispatcher and the scene changes it starts.
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "game/GameSettings.h"
#include "game/level/ZuGameManager.h"
#include "game/menu/My_MenuScript.h"
#include "game/record/PlayerRecord.h"
#include "game/record/RecordKeys.h"
#include "game/record/SceneLoad.h"
#include "game/record/SceneMap.h"
#include "platform/Services.h"

namespace game {

namespace {
// The player's sound choice, applied on every press: 2 keeps everything
// paused, 3 keeps it playing, 0 (never chosen) leaves it as it is.
void applySoundSetting(engine::Engine& e) {
  const int sound = playerRecord(e).getInt(keys::kSound, 0);
  auto* audio = e.service<engine::audio::AudioSystem>();
  if (!audio) return;
  if (sound >= 2) audio->setPaused(true);
  if (sound > 2) audio->setPaused(false);
}

void openStorePage(engine::Engine& e) {
  const auto* settings = e.service<GameSettings>();
  auto* opener = e.service<platform::UrlOpener>();
  if (settings && opener) opener->open(settings->storePageUrl);
}
}  // namespace

void ZuGameManager::GameplayButtons(std::string_view btn) {
  engine::Engine& e = engine();
  applySoundSetting(e);
  // Each name is compared on its own, as the buttons were wired.
  if (btn == "pause") {
    show(pasue_panel, true);
    show(gameplay_panel, false);
    e.clock().setTimeScale(0.0f);
  }
  if (btn == "Home") {
    isMainmenu = true;
    show(Loading_panel, true);
    invoke(&ZuGameManager::LoadNext, 4.0f);
    e.clock().setTimeScale(1.0f);
  }
  if (btn == "restart") {
    e.clock().setTimeScale(1.0f);
    e.scenes().loadScene(e.scenes().activeSceneName());
  }
  if (btn == "resume") {
    e.clock().setTimeScale(1.0f);
    show(pasue_panel, false);
    show(gameplay_panel, true);
  }
  if (btn == "next") {
    e.clock().setTimeScale(1.0f);
    show(Loading_panel, true);
    invoke(&ZuGameManager::LoadNext, 6.0f);
  }
  if (btn == "rateus") openStorePage(e);
  if (btn == "reverse") {
    if (auto* g = _gear.get()) g->setValue(1.0f);
    tint(forward, glm::vec4(1.0f));
    tint(reverse, secondary);
  }
  if (btn == "drive") {
    if (auto* g = _gear.get()) g->setValue(0.0f);
    tint(forward, secondary);
    tint(reverse, glm::vec4(1.0f));
  }
}

void ZuGameManager::LoadNext() { startRoutine(LoadScene()); }

engine::Routine ZuGameManager::LoadScene() {
  // After every fifth level the menu opens on the garage; "Home" goes to the
  // menu; otherwise the next level, which is always in this same scene.
  auto chooseTarget = [] {
    const int n = My_MenuScript::lvlnumber;
    if (n % 5 == 0 && !isMainmenu) {
      next = true;
      return kMenuScene;
    }
    if (isMainmenu) {
      isMainmenu = false;
      return kMenuScene;
    }
    My_MenuScript::lvlnumber = n + 1;
    return sceneForLevel(n + 1);
  };
  return loadSceneWithProgress(engine().scenes(), chooseTarget, {Loadingtext, &Loadingprogress, &asyncOperation});
}

}  // namespace game
