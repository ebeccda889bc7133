/*
 * Sorts what the jeep touches by its tag and turns each pickup into sound, feedback, counters and
 * HUD text. Coins and diamonds stay in this object's counters until coinscollected writes them at
 * the level's completion, whereas a heart goes into the player's record at once. The menu's level
 * number decides both a coin's value and the key the score is stored under. Start publishes the
 * shared instance, through which the finish and revival code reaches the counters and the lives
 * read-out.
 */
#include "game/level/OnCarObjects.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/ghost/GhostRecorder.h"
#include "game/level/LevelTables.h"
#include "game/level/SoundBank.h"
#include "game/level/ZuGameManager.h"
#include "game/menu/My_MenuScript.h"
#include "game/record/PlayerRecord.h"
#include "game/record/RecordKeys.h"

namespace game {

namespace {
void showText(const OnCarObjects::TextRef& t, int value) {
  if (engine::ui::Text* text = t.get()) text->text = std::to_string(value);
}
void activate(const OnCarObjects::ObjectRef& o) {
  if (engine::GameObject* g = o.get()) g->setActive(true);
}
}  // namespace

void OnCarObjects::Start() {
  instance = this;
  _noofcoinsint = 0;
  _leveldaimond = 0;
  showText(totalextralives, playerRecord(engine()).getInt(keys::kExtraLives));
}

// Places a copy of the effect one unit above the pickup, turned as the template is and not as the
// pickup. It reads the pickup's position, so callers run it before they destroy the pickup. The
// copy is activated last, once it is in place.
void OnCarObjects::copyEffect(const ObjectRef& effect, const engine::GameObject& at) {
  engine::GameObject* tmpl = effect.get();
  if (!tmpl) return;
  engine::GameObject& copy = engine().instantiate(*tmpl);
  copy.transform().setPosition(at.transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
  copy.transform().setRotation(tmpl->transform().rotation());
  copy.setActive(true);
}

void OnCarObjects::OnTriggerEnter(engine::GameObject& other) {
  engine::Engine& e = engine();
  // An object carries one tag, so one branch at most acts.
  if (other.compareTag("coin")) {
    playBankSound(e, kSoundCoin);
    activate(CoinsAnimation);
    // The value is added per coin: on level 1, at 35 a coin, three coins show 105 in levelcoins
    // and 3 in noofcoins.
    coinscounter += coinValue(My_MenuScript::lvlnumber);
    e.destroy(other);
    _noofcoinsint += 1;
    showText(levelcoins, coinscounter);
    showText(noofcoins, _noofcoinsint);
  }
  if (other.compareTag("checkpoint")) {
    // The bell of its own: the star's sparkle belongs to the award.
    playBankSound(e, kSoundStar);
    activate(CheckpointObject);
    e.destroy(other);
    invoke(&OnCarObjects::CheckpointOff, 5.0f);
  }
  if (other.compareTag("Diamond")) {
    playBankSound(e, kSoundDiamond);
    copyEffect(Diamondparticle, other);
    e.destroy(other);
    activate(diamondAnimation);
    _leveldaimond += 1;
    showText(leveldaimond, _leveldaimond);
  }
  if (other.compareTag("Heart")) {
    playBankSound(e, kSoundHeart);
    copyEffect(heartparticle, other);
    e.destroy(other);
    activate(lifeAnimation);
    // Hearts are kept at once: a spare life earned stays even if the level is then failed.
    showText(totalextralives, changeBalance(playerRecord(e), keys::kExtraLives, 1));
  }
  if (other.compareTag("savepoint")) {
    // The respawn point refers to the touched object itself, and a revival reads its position and
    // rotation later. That is why a save point is not destroyed as the other pickups are.
    if (ZuGameManager* gm = ZuGameManager::instance.get()) gm->lastrespawnPoint = &other;
    if (auto* ghost = ghost::GhostRecorder::instance.get()) ghost->savePointReached(other);
    // The new tag matches no branch here, so driving back over an old save point neither moves the
    // respawn point back nor reports it to the ghost again.
    other.setTag("done");
  }
}

void OnCarObjects::coinscollected() {
  engine::IntStore& record = playerRecord(engine());
  record.setInt(keys::kCoins, coinscounter);
  // Diamonds are added to the stored balance, while coins and score are overwritten with this
  // level's value. A second call would therefore count the diamonds twice and leave the other two
  // unchanged.
  changeBalance(record, keys::kDiamond, _leveldaimond);
  // This is the last run's score; BestScore merges it into the best when it is higher.
  record.setInt(keys::levelKey(keys::kGpBestScore, My_MenuScript::lvlnumber), coinscounter);
}

void OnCarObjects::CheckpointOff() {
  if (engine::GameObject* g = CheckpointObject.get()) g->setActive(false);
}

}  // namespace game
