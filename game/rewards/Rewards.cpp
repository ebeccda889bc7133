// The gift controllers' requests and grants.
#include <string>

#include "engine/core/Engine.h"
#include "game/ads/AdsManager.h"
#include "game/ads/ShowToast.h"
#include "game/record/PlayerRecord.h"
#include "game/level/OnCarObjects.h"
#include "game/rewards/ARFreegifts.h"
#include "game/rewards/Freegifts.h"
#include "game/rewards/GamePlayGifts.h"
#include "game/rewards/Gifts.h"
#include "game/rewards/GmRewardedManager.h"

namespace game {

namespace {

enum class Route { Primary, Secondary, Chooser };

void askForVideo(engine::Engine& e, Route route) {
  AdsManager* ads = AdsManager::Instance(e);
  if (!ads) {
    e.log().write("no AdsManager: the gift request waits for a video that cannot come");
    return;
  }
  switch (route) {
    case Route::Primary: ads->ShowRewardBasedVideo(); break;
    case Route::Secondary: ads->ShowRewardedSecondaryADS(); break;
    case Route::Chooser: ads->ShowSecondaryPrimaryRewardedVideo(); break;
  }
}

template <class C>
void request(C& c, Gift g, Route route) {
  requestGift(c.iscoins, c.isdaiamonds, c.islives, g);
  askForVideo(c.engine(), route);
}

void activate(const engine::Ref<engine::GameObject>& o) {
  if (engine::GameObject* g = o.get()) g->setActive(true);
}

void setText(const engine::Ref<engine::ui::Text>& t, int value) {
  if (engine::ui::Text* text = t.get()) text->text = std::to_string(value);
}

// The menu controllers' grants (the menu's balance texts are refreshed by the
// menu itself when it is built; the animations end with their own refresh).
template <class C>
void menuGrant(C& c, Gift g) {
  if (g == Gift::Coins) c.iscoins = false;
  if (g == Gift::Diamonds) c.isdaiamonds = false;
  if (g == Gift::Lives) c.islives = false;
  const GiftRow& row = giftRow(g);
  changeBalance(playerRecord(c.engine()), row.key, row.amount);
  if (g == Gift::Diamonds) activate(c.diamondsanimation);
  if (g == Gift::Lives) activate(c.heratanimation);
  ShowToast::showToastMessage(c.engine(), row.toast);
}

}  // namespace

void Freegifts::Start() {
  instance = this;
  iscoins = isdaiamonds = islives = false;
}
void Freegifts::RACallforgiftcoins() { request(*this, Gift::Coins, Route::Primary); }
void Freegifts::RACallforgiftdiamonds() { request(*this, Gift::Diamonds, Route::Primary); }
void Freegifts::RACallforgiftlives() { request(*this, Gift::Lives, Route::Primary); }
void Freegifts::Callforgiftcoins() { request(*this, Gift::Coins, Route::Secondary); }
void Freegifts::Callforgiftdiamonds() { request(*this, Gift::Diamonds, Route::Secondary); }
void Freegifts::Callforgiftlives() { request(*this, Gift::Lives, Route::Secondary); }
void Freegifts::AssignCoinsgift() { menuGrant(*this, Gift::Coins); }
void Freegifts::AssignDiamondsgift() { menuGrant(*this, Gift::Diamonds); }
void Freegifts::AssignLivesgift() { menuGrant(*this, Gift::Lives); }

void ARFreegifts::Start() {
  instance = this;
  iscoins = isdaiamonds = islives = false;
}
void ARFreegifts::RACallforgiftcoins() { request(*this, Gift::Coins, Route::Chooser); }
void ARFreegifts::RACallforgiftdiamonds() { request(*this, Gift::Diamonds, Route::Chooser); }
void ARFreegifts::RACallforgiftlives() { request(*this, Gift::Lives, Route::Chooser); }
void ARFreegifts::Callforgiftcoins() { request(*this, Gift::Coins, Route::Chooser); }
void ARFreegifts::Callforgiftdiamonds() { request(*this, Gift::Diamonds, Route::Chooser); }
void ARFreegifts::Callforgiftlives() { request(*this, Gift::Lives, Route::Chooser); }
void ARFreegifts::AssignCoinsgift() { menuGrant(*this, Gift::Coins); }
void ARFreegifts::AssignDiamondsgift() { menuGrant(*this, Gift::Diamonds); }
void ARFreegifts::AssignLivesgift() { menuGrant(*this, Gift::Lives); }

void GamePlayGifts::Start() {
  instance = this;
  iscoins = isdaiamonds = islives = false;
}
void GamePlayGifts::RACallforgiftcoins() { request(*this, Gift::Coins, Route::Chooser); }
void GamePlayGifts::RACallforgiftdiamonds() { request(*this, Gift::Diamonds, Route::Chooser); }
void GamePlayGifts::RACallforgiftlives() { request(*this, Gift::Lives, Route::Chooser); }
void GamePlayGifts::Callforgiftcoins() { request(*this, Gift::Coins, Route::Chooser); }
void GamePlayGifts::Callforgiftdiamonds() { request(*this, Gift::Diamonds, Route::Chooser); }
void GamePlayGifts::Callforgiftlives() { request(*this, Gift::Lives, Route::Chooser); }

// The run read-outs keep showing the run's own counters: the gift is in the
// balance, not in what this run will bank.
void GamePlayGifts::AssignCoinsgift() {
  iscoins = false;
  grantGift(engine(), Gift::Coins);
  if (OnCarObjects* car = OnCarObjects::instance.get()) setText(car->levelcoins, car->coinscounter);
}
void GamePlayGifts::AssignDiamondsgift() {
  isdaiamonds = false;
  grantGift(engine(), Gift::Diamonds);
  if (OnCarObjects* car = OnCarObjects::instance.get()) setText(car->leveldaimond, car->_leveldaimond);
}
void GamePlayGifts::AssignLivesgift() {
  islives = false;
  const int lives = grantGift(engine(), Gift::Lives);
  if (OnCarObjects* car = OnCarObjects::instance.get()) setText(car->totalextralives, lives);
}

void GmRewardedManager::Start() { gpcoins = gpdiamonds = gplives = false; }
void GmRewardedManager::Wvfcoins() {
  requestGift(gpcoins, gpdiamonds, gplives, Gift::Coins);
  askForVideo(engine(), Route::Chooser);
}
void GmRewardedManager::Wvfdiamonds() {
  requestGift(gpcoins, gpdiamonds, gplives, Gift::Diamonds);
  askForVideo(engine(), Route::Chooser);
}
void GmRewardedManager::Wvflives() {
  requestGift(gpcoins, gpdiamonds, gplives, Gift::Lives);
  askForVideo(engine(), Route::Chooser);
}
void GmRewardedManager::AssignCoinsgift(engine::Engine& e) {
  gpcoins = false;
  grantGift(e, Gift::Coins);
}
void GmRewardedManager::AssignDiamondsgift(engine::Engine& e) {
  gpdiamonds = false;
  grantGift(e, Gift::Diamonds);
}
void GmRewardedManager::AssignLivesgift(engine::Engine& e) {
  gplives = false;
  grantGift(e, Gift::Lives);
}

}  // namespace game
