// The garage: browsing the twelve jeeps, their specs and prices, and buying them.
#include <cstddef>
#include <string>

#include "engine/core/Engine.h"
#include "game/ads/ShowToast.h"
#include "game/menu/MenuTables.h"
#include "game/menu/My_MenuScript.h"
#include "game/record/PlayerRecord.h"
#include "game/record/RecordKeys.h"
#include "game/rewards/GiftsAnimation.h"
#include "game/rewards/GiftsAnimation1.h"

namespace game {

namespace {
// Fills the bar from the jeep's entry; a list shorter than the garage (scene
// data) leaves the bar as it is.
void fill(const My_MenuScript::ImageRef& bar, const std::vector<float>& values, int jeep) {
  engine::ui::Image* image = bar.get();
  if (!image || jeep < 0 || static_cast<std::size_t>(jeep) >= values.size()) return;
  image->fillAmount = values[static_cast<std::size_t>(jeep)];
}
}  // namespace

// Jeep 0 counts as owned without a record entry. An index with no price is refused before the
// record is read; the others need exactly 1 under their unlock key, the value purchase writes.
bool My_MenuScript::owned(int jeep) {
  if (jeep == 0) return true;
  if (!jeepPrice(jeep)) return false;
  return playerRecord(engine()).getInt(keys::unlockKey(jeep)) == 1;
}

void My_MenuScript::showSelectedCar() {
  for (const ObjectRef& car : Cars) show(car, false);
  // A Cars list too short for the index leaves all jeeps hidden, yet the index is still stored
  // below.
  if (CurrentCar >= 0 && static_cast<std::size_t>(CurrentCar) < Cars.size())
    show(Cars[static_cast<std::size_t>(CurrentCar)], true);
  // This runs at menu start and at each browsing step, so the stored index can be that of a jeep
  // still locked.
  playerRecord(engine()).setInt(keys::kCar, CurrentCar);
}

void My_MenuScript::showPrices() {
  // Jeep 0 is free: its texts keep the last jeep's prices, its buy buttons are hidden.
  const auto price = jeepPrice(CurrentCar);
  if (!price) return;
  if (engine::ui::Text* t = pricetext.get()) t->text = std::to_string(price->coins) + " $";
  if (engine::ui::Text* t = pricediamondtext.get()) t->text = std::to_string(price->diamonds);
}

void My_MenuScript::applyButtonRule(bool fullForm) {
  const bool play = owned(CurrentCar);
  // Menu start and the main menu's "play" pass false: for a locked jeep the three buttons then
  // stay untouched.
  if (!play && !fullForm) return;
  show(playbutton, play);
  show(buybutton, !play);
  show(buybuttondiamond, !play);
}

void My_MenuScript::Showspecsvalues() {
  fill(Accelerationimage, accelerationvalue, CurrentCar);
  fill(Topspeedimage, topspeedvalue, CurrentCar);
  fill(Brakepowerimage, brakepowervalue, CurrentCar);
  fill(handlingimage, handlingvalue, CurrentCar);
}

void My_MenuScript::_NextCarButton() {
  // Stepping past the end wraps round: from 11, 12 > 11 gives 0, and a negative index also goes to
  // 0. The index has to change first, because the four calls below read it.
  CurrentCar = CurrentCar + 1 > kJeepCount - 1 || CurrentCar < 0 ? 0 : CurrentCar + 1;
  Showspecsvalues();
  showSelectedCar();
  showPrices();
  applyButtonRule(true);
}

void My_MenuScript::_Previouscarbutton() {
  // From 0, -1 < 0 gives 11; an index above 11 also lands on 11.
  CurrentCar = CurrentCar - 1 < 0 || CurrentCar > kJeepCount - 1 ? kJeepCount - 1 : CurrentCar - 1;
  Showspecsvalues();
  showSelectedCar();
  showPrices();
  applyButtonRule(true);
}

void My_MenuScript::PurchaseCar() { purchase(Currency::Coins); }
void My_MenuScript::PurchaseCartcoins() { purchase(Currency::Diamonds); }

void My_MenuScript::purchase(Currency currency) {
  engine::Engine& e = engine();
  engine::IntStore& record = playerRecord(e);
  const bool withCoins = currency == Currency::Coins;
  const std::string_view balanceKey = withCoins ? keys::kTotalCoins : keys::kDiamond;
  const int jeep = CurrentCar;
  // Jeep 0 has no price, so for it only the balance text is refreshed.
  if (const auto price = jeepPrice(jeep)) {
    const int cost = withCoins ? price->coins : price->diamonds;
    // Holding exactly the price is enough: 9000 coins buy jeep 1, 8999 do not.
    if (record.getInt(balanceKey) < cost) {
      ShowToast::showToastMessage(e, withCoins ? outOfCoinsToast(jeep) : kOutOfDiamondsToast);
      // Short of the price: the free-gifts panel opens, unless it already is.
      if (GiftsAnimation::instance && GiftsAnimation::instance->normalizedTime == 0.0f) {
        GiftsAnimation::instance->OpenCloseGifts();
        if (GiftsAnimation1::instance) GiftsAnimation1::instance->OpenCloseGifts();
      }
    } else {
      changeBalance(record, balanceKey, -cost);
      // Start uses this count of purchases as the index of the jeep shown first: after three
      // purchases the menu opens on jeep 3, whichever ones were bought.
      changeBalance(record, keys::kCarUnlocked, 1);
      record.setInt(keys::unlockKey(jeep), 1);
      show(playbutton, true);
      show(buybutton, false);
      show(buybuttondiamond, false);
      if (const JeepBonus* bonus = jeepBonus(jeep)) {
        changeBalance(record, bonus->key, bonus->amount);
        ShowToast::showToastMessage(e, bonus->toast);
      }
    }
  }
  // The balance is read again after cost and bonus: 120 diamonds spent on jeep 11 show as 120 -
  // 100 + 50 = 70.
  if (withCoins)
    setText(coins, record.getInt(keys::kTotalCoins));
  else
    updatediamonds();
}

}  // namespace game
