#include "game/level/triggercomplete.h"

#include "engine/audio/EngineSound.h"
#include "engine/core/Engine.h"
#include "engine/physics/Colliders.h"
#include "game/ghost/GhostRecorder.h"
#include "engine/vehicle/OnScreenControls.h"
#include "game/level/ConterTime.h"
#include "game/level/LevelTables.h"
#include "game/level/SoundBank.h"
#include "game/level/ZuGameManager.h"
#include "game/menu/My_MenuScript.h"
#include "game/record/PlayerRecord.h"
#include "game/record/RecordKeys.h"

namespace game {

void triggercomplete::Start() { finsihed = false; }

void triggercomplete::OnTriggerEnter(engine::GameObject& other) {
  if (!other.compareTag("Player")) return;
  // Once per scene load: a jeep rolling back through the arch does nothing more.
  if (auto* box = gameObject().getComponent<engine::physics::BoxCollider>()) box->setEnabled(false);
  finsihed = true;
  if (auto* ghost = ghost::GhostRecorder::instance.get()) ghost->finished();
  playBankSound(engine(), kSoundFinish);
  // The run is over: the engine winds down to idle under the celebration,
  // however the jeep tumbles on past the line.
  if (auto* note = other.getComponent<engine::audio::EngineSound>()) note->settleToIdle();
  if (engine::GameObject* hb = engine().findWithTag("handbrake"))
    if (auto* button = hb->getComponent<engine::vehicle::HandbrakeButton>()) button->setPressed(true);
  invoke(&triggercomplete::startcelebration, 2.0f);
}

void triggercomplete::startcelebration() {
  setBankVolume(engine(), kSoundAmbient, 0.0f);
  if (ZuGameManager* gm = ZuGameManager::instance.get()) gm->celebration();
  invoke(&triggercomplete::lvlcompinvoke, 3.6f);
}

void triggercomplete::lvlcompinvoke() {
  // The celebration ends here: what comes now (the rate prompt or the
  // results) is what the player is to look at.
  stopcelebration();
  const int n = My_MenuScript::lvlnumber;
  // The run's results and its ghost (when it is the new best) reach the save
  // in one transaction. A ghost the save will not take (a table someone
  // else made, a full disk) undoes only itself: the results are kept.
  playerRecord(engine()).transaction([&] {
    if (ZuGameManager* gm = ZuGameManager::instance.get()) {
      if (isRatePromptLevel(n)) {
        if (engine::GameObject* prompt = gm->RateUs_panel.get()) prompt->setActive(true);
      } else {
        gm->levelcomplete_fn();
      }
    }
    // Written whether or not the player ever leaves the rate prompt.
    playerRecord(engine()).setInt(keys::levelKey(keys::kGpBestTime, n), ConterTime::abc);
    if (auto* ghost = ghost::GhostRecorder::instance.get()) ghost->saveIfBest();
    return true;
  });
}

void triggercomplete::stopcelebration() {
  if (ZuGameManager* gm = ZuGameManager::instance.get())
    if (engine::GameObject* c = gm->celbrationpart.get()) c->setActive(false);
}

}  // namespace game
