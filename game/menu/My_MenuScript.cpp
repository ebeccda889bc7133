// The menu scene's start, its frame, its buttons and the level load.
#include "game/menu/My_MenuScript.h"

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/SelectionFocus.h"
#include "game/GameSettings.h"
#include "game/level/ZuGameManager.h"
#include "game/menu/MenuTables.h"
#include "game/record/PlayerRecord.h"
#include "game/record/RecordKeys.h"
#include "game/record/SceneLoad.h"
#include "game/record/SceneMap.h"
#include "game/rewards/GiftsAnimation.h"
#include "game/rewards/GiftsAnimation1.h"
#include "platform/Services.h"

namespace game {

namespace {
// The player's sound choice: 2 keeps everything paused, 3 keeps it playing,
// 0 (never chosen) leaves the pause as it is.
void applySoundSetting(engine::Engine& e) {
  const int sound = playerRecord(e).getInt(keys::kSound, 0);
  auto* audio = e.service<engine::audio::AudioSystem>();
  if (!audio) return;
  if (sound > 1) audio->setPaused(true);
  if (sound > 2) audio->setPaused(false);
}
}  // namespace

void My_MenuScript::show(const ObjectRef& o, bool on) {
  if (engine::GameObject* g = o.get()) g->setActive(on);
}

bool My_MenuScript::shown(const ObjectRef& o) {
  const engine::GameObject* g = o.get();
  return g && g->activeSelf();
}

void My_MenuScript::setText(const TextRef& t, int value) {
  if (engine::ui::Text* text = t.get()) text->text = std::to_string(shownBalance(value));
}

void My_MenuScript::Start() {
  engine::Engine& e = engine();
  engine::IntStore& record = playerRecord(e);
  instance = this;
  const bool muted = record.getInt(keys::kSound) == 2;
  show(soundoffimage, muted);
  show(soundonimage, !muted);
  // The switch is brought in line with the choice (on: muted), so its first
  // press changes what is heard.
  if (engine::GameObject* g = e.findWithTag("sound"))
    if (auto* toggle = g->getComponent<engine::ui::Toggle>()) toggle->setIsOnWithoutNotify(muted);
  e.log().write(std::to_string(record.getInt(keys::kLevels)) + "level");
  updatelives();
  updatediamonds();
  e.clock().setTimeScale(1.0f);
  CurrentCar = firstShownJeep(record.getInt(keys::kCarUnlocked, 0));
  rewardcoins_bool = false;

  // What the last gameplay scene asked the menu to open on.
  if (ZuGameManager::GotoLevelSelection) {
    show(Mainmenu_panel, false);
    show(Mainmenu_panel2, false);
    show(levels_panel, true);
    ZuGameManager::GotoLevelSelection = false;
  }
  if (ZuGameManager::next) {
    show(selection_panel, true);
    show(Mainmenu_panel, false);
    show(Mainmenu_panel2, false);
    ZuGameManager::next = false;
  }

  const int total = record.getInt(keys::kTotalCoins);
  setText(coins, total);
  e.log().write("here 56" + std::to_string(total));
  if (ZuGameManager::lvlcomplete) {
    // A negative "coins" is damage, not a debt the player ran up.
    const int banked = changeBalance(record, keys::kTotalCoins, shownBalance(record.getInt(keys::kCoins)));
    e.log().write("here 8" + std::to_string(total));
    setText(coins, banked);
    e.log().write("here 9" + std::to_string(banked));
    ZuGameManager::lvlcomplete = false;
  }

  unlockLevelButtons();
  showSelectedCar();
  showPrices();
  applyButtonRule(false);
  Showspecsvalues();
}

void My_MenuScript::Update() {
  engine::Engine& e = engine();
  setText(coins, playerRecord(e).getInt(keys::kTotalCoins));
  applySoundSetting(e);
  if (e.input().backPressed()) backKey();
}

void My_MenuScript::backKey() {
  // The free gifts cover whichever panel opened them, and the back key, like
  // a press, reaches only what is on top: it opens no quit question under
  // them (their CLOSE takes them away).
  if (GiftsAnimation* gifts = GiftsAnimation::instance.get(); gifts && gifts->normalizedTime > 0.5f) return;
  if (shown(Mainmenu_panel)) {
    show(Mainmenu_panel, false);
    show(Mainmenu_panel2, false);
    show(quit_panel, true);
  } else if (shown(quit_panel)) {
    show(quit_panel, false);
    show(Mainmenu_panel, true);
    show(Mainmenu_panel2, true);
  }
}

void My_MenuScript::MM_Buttons(std::string_view name) {
  engine::Engine& e = engine();
  const GameSettings* settings = e.service<GameSettings>();
  // Each name is compared on its own, as the buttons were wired.
  if (name == "play") {
    show(selection_panel, true);
    show(Mainmenu_panel, false);
    applyButtonRule(false);
  }
  if (name == "selectionplay") {
    show(selection_panel, false);
    show(levels_panel, true);
  }
  if (name == "selectionback") {
    show(Mainmenu_panel, true);
    show(selection_panel, false);
  }
  if (name == "levelsback") {
    show(levels_panel, false);
    show(selection_panel, true);
  }
  if (name == "rateus") {
    auto* opener = e.service<platform::UrlOpener>();
    if (settings && opener) opener->open(settings->storePageUrl);
  }
  // "more" is a button of the menu that does nothing.
  if (name == "quit") {
    show(Mainmenu_panel, false);
    show(Mainmenu_panel2, false);
    show(quit_panel, true);
  }
  if (name == "yes") {
    if (auto* quit = e.service<platform::QuitRequest>()) quit->request();
  }
  if (name == "no") {
    show(Mainmenu_panel, true);
    show(Mainmenu_panel2, true);
    show(quit_panel, false);
  }
  if (name == "share") {
    auto* sharer = e.service<platform::Sharer>();
    if (settings && sharer) sharer->share(settings->shareTitle, settings->storePageUrl);
  }
  if (name == "sound") {
    engine::GameObject* g = e.findWithTag("sound");
    const auto* toggle = g ? g->getComponent<engine::ui::Toggle>() : nullptr;
    if (!toggle) {
      e.log().write("My_MenuScript: no sound toggle tagged sound");
      return;
    }
    const bool mute = toggle->isOn();
    playerRecord(e).setInt(keys::kSound, mute ? 2 : 3);
    show(soundoffimage, mute);
    show(soundonimage, !mute);
  }
}

void My_MenuScript::hideSelected() {
  auto* focus = engine().service<engine::ui::SelectionFocus>();
  if (!focus) {
    engine().log().write("My_MenuScript: no selection focus, so nothing to close");
    return;
  }
  if (engine::GameObject* pressed = focus->selected()) pressed->setActive(false);
}

void My_MenuScript::closeerror() { hideSelected(); }
void My_MenuScript::closesorrypanle() { hideSelected(); }
void My_MenuScript::updatediamonds() { setText(diamond, playerRecord(engine()).getInt(keys::kDiamond)); }
void My_MenuScript::updatelives() { setText(extralives, playerRecord(engine()).getInt(keys::kExtraLives)); }

void My_MenuScript::OpenGarage() {
  show(Mainmenu_panel, false);
  show(Mainmenu_panel2, false);
  show(selection_panel, true);
}

void My_MenuScript::OpenMainMenu() {
  show(Mainmenu_panel, true);
  show(Mainmenu_panel2, true);
  show(selection_panel, false);
}

void My_MenuScript::watchrewarded() { rewardcoins_bool = true; }

engine::Routine My_MenuScript::LoadScene() {
  engine::Engine& e = engine();
  auto chooseTarget = [&e] {
    const int n = lvlnumber;
    if (n >= 1 && n <= kLevelCount) return sceneForLevel(n);
    e.log().write("My_MenuScript: no level " + std::to_string(n) + " to load");
    return -1;  // no such scene: nothing loads, the loading panel stays
  };
  return loadSceneWithProgress(e.scenes(), chooseTarget, {Loadingtext, &Loadingprogress, &asyncOperation});
}

}  // namespace game
