// The gift controllers' requests and grants, and the table that tells the
// three scene controllers apart.
#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "game/ads/AdsManager.h"
#include "game/ads/ShowToast.h"
#include "game/level/OnCarObjects.h"
#include "game/menu/MenuTables.h"
#include "game/menu/My_MenuScript.h"
#include "game/record/PlayerRecord.h"
#include "game/rewards/ARFreegifts.h"
#include "game/rewards/Freegifts.h"
#include "game/rewards/GamePlayGifts.h"
#include "game/rewards/Gifts.h"
#include "game/rewards/GmRewardedManager.h"

namespace game {

namespace {

enum class Route { Primary, Secondary, Chooser };

// What sets one gift controller apart from the others.
struct ControllerRow {
  Route raRoute;    // the RACallforgift... requests
  Route callRoute;  // the Callforgift... requests
  // Entry i belongs to kGifts[i]: Start walks both with one index, so the two orders must stay the
  // same.
  std::array<RewardPlace, 3> places;  // coins, diamonds, lives in the dispatch's order
  // A direct secondary show with no video drops its requests (the other
  // controllers keep theirs for a later video).
  bool droppedWithoutVideo;
};

// The general template is a blank row. A controller without its own specialisation would still
// compile against it and take the zero values: the primary route and one and the same place for
// all three gifts.
template <class C>
constexpr ControllerRow kRow{};
template <>
constexpr ControllerRow kRow<Freegifts>{
    Route::Primary, Route::Secondary,
    {RewardPlace::MenuGiftCoins, RewardPlace::MenuGiftDiamonds, RewardPlace::MenuGiftLives}, true};
template <>
constexpr ControllerRow kRow<ARFreegifts>{
    Route::Chooser, Route::Chooser,
    {RewardPlace::MenuChooserGiftCoins, RewardPlace::MenuChooserGiftDiamonds, RewardPlace::MenuChooserGiftLives},
    false};
template <>
constexpr ControllerRow kRow<GamePlayGifts>{
    Route::Chooser, Route::Chooser,
    {RewardPlace::GameplayGiftCoins, RewardPlace::GameplayGiftDiamonds, RewardPlace::GameplayGiftLives}, false};

constexpr std::array<Gift, 3> kGifts = {Gift::Coins, Gift::Diamonds, Gift::Lives};

// The request's flag is already set when this runs, so without an AdsManager it stays set and only
// the log tells.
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

// Returns a reference to the flag itself, so grant can clear it and Start can put its address in
// the reward entry.
bool& flagOf(bool& iscoins, bool& isdaiamonds, bool& islives, Gift g) {
  return g == Gift::Coins ? iscoins : g == Gift::Diamonds ? isdaiamonds : islives;
}

void activate(const engine::Ref<engine::GameObject>& o) {
  if (engine::GameObject* g = o.get()) g->setActive(true);
}

void setText(const engine::Ref<engine::ui::Text>& t, int value) {
  if (engine::ui::Text* text = t.get()) text->text = std::to_string(value);
}

// The menu controllers' grants: the new balance shows in the menu's text at
// once (the animations end with a refresh of their own).
template <class C>
void pay(C& c, Gift g) {
  // The record is written before the animation object is shown or the menu text set, so both come
  // after the new balance. With 7 diamonds stored the gift makes 12, and 12 is what goes through
  // shownBalance. A missing menu skips only the text; the gift is already in the record.
  const GiftRow& row = giftRow(g);
  const int balance = changeBalance(playerRecord(c.engine()), row.key, row.amount);
  if (g == Gift::Diamonds) activate(c.diamondsanimation);
  if (g == Gift::Lives) activate(c.heratanimation);
  ShowToast::showToastMessage(c.engine(), row.toast);
  if (My_MenuScript* menu = My_MenuScript::instance.get()) {
    const auto& text = g == Gift::Coins ? menu->coins : g == Gift::Diamonds ? menu->diamond : menu->extralives;
    setText(text, shownBalance(balance));
  }
}

// The gameplay grants. The run read-outs keep showing the run's own
// counters: the gift is in the balance, not in what this run will bank.
void pay(GamePlayGifts& c, Gift g) {
  // Overload resolution prefers this function to the template for GamePlayGifts, which has no
  // animation objects to show. With no car instance the payment stands and only the screen refresh
  // is skipped.
  const int balance = grantGift(c.engine(), g);
  OnCarObjects* car = OnCarObjects::instance.get();
  if (!car) return;
  if (g == Gift::Coins) setText(car->levelcoins, car->coinscounter);
  if (g == Gift::Diamonds) setText(car->leveldaimond, car->_leveldaimond);
  if (g == Gift::Lives) setText(car->totalextralives, balance);
}

template <class C>
void request(C& c, Gift g, Route route) {
  // The flag is set before the video is asked for, so a reward that arrived during the show call
  // would already find its gift.
  requestGift(c.iscoins, c.isdaiamonds, c.islives, g);
  askForVideo(c.engine(), route);
}

template <class C>
void grant(C& c, Gift g) {
  // Cleared before paying, so the request no longer counts as pending while pay runs its screen
  // and toast calls.
  flagOf(c.iscoins, c.isdaiamonds, c.islives, g) = false;
  pay(c, g);
}

}  // namespace

template <class Self>
void GiftController<Self>::Start() {
  Self& self = static_cast<Self&>(*this);
  instance = &self;
  iscoins = isdaiamonds = islives = false;
  // Earlier entries leave first, so running Start again does not enter the same three grants
  // twice.
  tickets_.leaveAll();
  AdsManager* ads = AdsManager::Instance(this->engine());
  if (!ads) return;  // its requests log that no video can come
  constexpr ControllerRow row = kRow<Self>;
  for (std::size_t i = 0; i < kGifts.size(); ++i) {
    const Gift g = kGifts[i];
    bool& flag = flagOf(iscoins, isdaiamonds, islives, g);
    // The entry keeps the address of this object's flag and a reference to the object, so it must
    // not outlive them; OnDestroy leaves for that reason. Capturing the local references is valid
    // after the loop because they refer to the controller and its member, not to loop variables.
    RewardEntry entry{row.places[i], &flag, [&self, g] { grant(self, g); }, {}};
    // Only the Freegifts row asks for this; for the other two controllers cancel stays empty.
    if (row.droppedWithoutVideo) entry.cancel = [&flag] { flag = false; };
    tickets_.enter(ads->rewardRequests(), std::move(entry));
  }
}

template <class Self>
void GiftController<Self>::OnDestroy() {
  tickets_.leaveAll();
}

template <class Self>
void GiftController<Self>::RACallforgiftcoins() { request(static_cast<Self&>(*this), Gift::Coins, kRow<Self>.raRoute); }
template <class Self>
void GiftController<Self>::RACallforgiftdiamonds() {
  request(static_cast<Self&>(*this), Gift::Diamonds, kRow<Self>.raRoute);
}
template <class Self>
void GiftController<Self>::RACallforgiftlives() { request(static_cast<Self&>(*this), Gift::Lives, kRow<Self>.raRoute); }
template <class Self>
void GiftController<Self>::Callforgiftcoins() { request(static_cast<Self&>(*this), Gift::Coins, kRow<Self>.callRoute); }
template <class Self>
void GiftController<Self>::Callforgiftdiamonds() {
  request(static_cast<Self&>(*this), Gift::Diamonds, kRow<Self>.callRoute);
}
template <class Self>
void GiftController<Self>::Callforgiftlives() { request(static_cast<Self&>(*this), Gift::Lives, kRow<Self>.callRoute); }
template <class Self>
void GiftController<Self>::AssignCoinsgift() { grant(static_cast<Self&>(*this), Gift::Coins); }
template <class Self>
void GiftController<Self>::AssignDiamondsgift() { grant(static_cast<Self&>(*this), Gift::Diamonds); }
template <class Self>
void GiftController<Self>::AssignLivesgift() { grant(static_cast<Self&>(*this), Gift::Lives); }

// The member bodies are defined in this source file, so each controller has to be instantiated
// here for other source files to link. A new controller needs a line here as well as its own kRow.
template class GiftController<Freegifts>;
template class GiftController<ARFreegifts>;
template class GiftController<GamePlayGifts>;

void GmRewardedManager::Start() {
  // The flags are statics, so without this reset a request made in an earlier scene would still be
  // set.
  gpcoins = gpdiamonds = gplives = false;
  tickets_.leaveAll();
  AdsManager* ads = AdsManager::Instance(engine());
  if (!ads) return;
  // The grants are static and the callbacks capture only the engine, so paying does not touch this
  // object.
  engine::Engine& e = engine();
  RewardRequests& requests = ads->rewardRequests();
  tickets_.enter(requests, {RewardPlace::StandingGiftCoins, &gpcoins, [&e] { AssignCoinsgift(e); }, {}});
  tickets_.enter(requests, {RewardPlace::StandingGiftDiamonds, &gpdiamonds, [&e] { AssignDiamondsgift(e); }, {}});
  tickets_.enter(requests, {RewardPlace::StandingGiftLives, &gplives, [&e] { AssignLivesgift(e); }, {}});
}
void GmRewardedManager::OnDestroy() { tickets_.leaveAll(); }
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
// Each of these three grants clears just its own flag and ignores the balance grantGift returns,
// since there is no text to refresh.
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
