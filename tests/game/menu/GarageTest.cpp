// The garage: browsing wraps around the twelve jeeps, shows each one's specs
// and prices and the play or buy buttons; buying takes the price at exactly
// the balance, pays each bonus jeep's bonus, and a short balance says so.
#include <gtest/gtest.h>

#include "game/menu/MenuTables.h"
#include "game/record/RecordKeys.h"
#include "tests/game/menu/MenuFixture.h"

namespace {

using game::GiftsAnimation;
using game::GiftsAnimation1;
using game::My_MenuScript;
using menufixture::Menu;
using Strings = std::vector<std::string>;
namespace keys = game::keys;

// A menu opened on the garage with jeep `jeep` shown first.
Menu garageOn(int jeep, const std::function<void(engine::IntStore&)>& save = {}) {
  // The lambda holds references to jeep and save, so it is valid only while garageOn is still
  // running. The jeep is written before save is called, which lets a test's own save add to this
  // record or overwrite it.
  return Menu([&](engine::IntStore& r) {
    r.setInt(keys::kCarUnlocked, jeep);
    // An empty std::function throws when called, and the default argument is empty, so it is
    // tested first.
    if (save) save(r);
  });
}

// The state of the garage's three buttons as one value. The defaulted comparison lets a test check
// all three at once, so a play button left on beside the buy buttons fails as well as a missing
// one.
struct Buttons {
  bool play, buyCoins, buyDiamonds;
  bool operator==(const Buttons&) const = default;
};
// Takes each button object's own active flag. Tests call it before the garage has been opened as
// well as after, so it must not depend on a click having gone first.
Buttons buttons(Menu& g) {
  return {g.find("Canvas/Garage/PlayJeep")->activeSelf(), g.find("Canvas/Garage/BuyCoins")->activeSelf(),
          g.find("Canvas/Garage/BuyDiamonds")->activeSelf()};
}
constexpr Buttons kOwned{true, false, false};
constexpr Buttons kLocked{false, true, true};

// Starts on the last jeep so that one step forward crosses the end (11 to 0) and one step back
// crosses it again (0 to 11). Jeep 0 counts as owned although the save holds no unlock for it.
TEST(GarageBrowsing, NextAndPreviousWrapAroundTheTwelveJeeps) {
  Menu g = garageOn(11);
  g.click("Canvas/Main/OpenGarage");
  g.click("Canvas/Garage/Next");
  EXPECT_EQ(My_MenuScript::CurrentCar, 0);
  EXPECT_EQ(buttons(g), kOwned);
  // The saved car follows the jeep being shown, with no purchase or play click needed.
  EXPECT_EQ(g.record(keys::kCar), 0);
  g.click("Canvas/Garage/Previous");
  EXPECT_EQ(My_MenuScript::CurrentCar, 11);
  EXPECT_EQ(g.text("Canvas/Garage/Price"), "300000 $");
  EXPECT_EQ(g.text("Canvas/Garage/PriceDiamonds"), "100");
  EXPECT_EQ(buttons(g), kLocked);
}

// An empty save opens on jeep 0, so twelve clicks on Next visit jeeps 1 to 11 and end on jeep 0
// again.
TEST(GarageBrowsing, EachStepShowsOneJeepItsBarsAndWritesCar) {
  Menu g;
  g.click("Canvas/Main/OpenGarage");
  for (int step = 1; step <= menufixture::kJeeps; ++step) {
    g.click("Canvas/Garage/Next");
    // Step 11 gives jeep 11 and step 12 gives 12 % 12 = 0, the wrap.
    const int j = step % menufixture::kJeeps;
    SCOPED_TRACE(j);
    EXPECT_EQ(g.record(keys::kCar), j);
    // All twelve models are checked, not just the current one, so a previous jeep left visible
    // fails here.
    for (int k = 0; k < menufixture::kJeeps; ++k)
      EXPECT_EQ(g.find("Jeeps/Jeep" + std::to_string(k))->activeSelf(), k == j);
    for (int bar = 0; bar < 4; ++bar)
      EXPECT_FLOAT_EQ(g.find("Canvas/Garage/Bar" + std::to_string(bar))->getComponent<engine::ui::Image>()->fillAmount,
                      menufixture::specValue(j, bar));
    if (step == 2) {  // next, next from jeep 0
      EXPECT_EQ(g.text("Canvas/Garage/Price"), "20000 $");
    }
  }
}

// Jeep 0 has no entry in the price table, so stepping back to it from jeep 1 has nothing to write
// and the 9000 and 15 stay in the texts. The play button is what tells the player that it is
// owned.
TEST(GarageBrowsing, JeepZeroKeepsThePricesOfTheJeepBefore) {
  Menu g = garageOn(1);
  EXPECT_EQ(g.text("Canvas/Garage/Price"), "9000 $");
  EXPECT_EQ(g.text("Canvas/Garage/PriceDiamonds"), "15");
  g.click("Canvas/Main/OpenGarage");
  g.click("Canvas/Garage/Previous");
  EXPECT_EQ(My_MenuScript::CurrentCar, 0);
  EXPECT_EQ(g.text("Canvas/Garage/Price"), "9000 $");
  EXPECT_EQ(g.text("Canvas/Garage/PriceDiamonds"), "15");
}

TEST(GarageBrowsing, AtStartALockedJeepKeepsTheButtonsAsBuiltAndAnOwnedOneShowsPlay) {
  struct Case {
    const char* name;
    int jeep;
    bool ownedInSave;
    Buttons start;
  };
  // As built the play button is hidden and both buy buttons shown.
  for (const Case c : {Case{"locked", 3, false, kLocked}, Case{"owned", 3, true, kOwned},
                       Case{"jeep 0", 0, false, kOwned}}) {
    SCOPED_TRACE(c.name);
    Menu g = garageOn(c.jeep, [&](engine::IntStore& r) {
      // Ownership is one record per jeep. The unlocked counter that garageOn sets to 3 does not by
      // itself make jeep 3 owned, as the locked case shows.
      if (c.ownedInSave) r.setInt(keys::unlockKey(c.jeep), 1);
    });
    EXPECT_EQ(buttons(g), c.start);
    // Runs the start form a second time on the same jeep: it must give the same buttons as the
    // first run, for a locked jeep as for an owned one.
    g.click("Canvas/Main/Play");  // the start form again
    EXPECT_EQ(buttons(g), c.start);
  }
}

TEST(GarageBrowsing, ThePlayButtonStartFormLeavesALockedJeepsButtons) {
  Menu g;
  g.click("Canvas/Main/OpenGarage");
  g.click("Canvas/Garage/Next");  // jeep 1, locked: the full form shows the buy buttons
  ASSERT_EQ(buttons(g), kLocked);
  // Hidden by hand as a marker. The full form would show this button again for a locked jeep, so
  // finding it still hidden after Play proves that the start form ran and left the buttons alone.
  g.find("Canvas/Garage/BuyCoins")->setActive(false);
  g.click("Canvas/Garage/Home");
  g.click("Canvas/Main/Play");
  EXPECT_EQ(buttons(g), (Buttons{false, false, true}));
}

// One purchase attempt and the whole record expected after it. The after values include the bonus:
// jeep 1 bought with 9000 coins ends at 9000 - 9000 + 1000 = 1000 coins, and jeep 11 bought with
// 100 diamonds ends at 100 - 100 + 50 = 50 diamonds.
struct Buy {
  const char* name;
  int jeep;
  bool withCoins;
  int balance;  // of the paying currency
  bool bought;
  int coinsAfter, diamondsAfter, livesAfter;
  Strings toasts;
};

// Cases at the exact price and at one below it pin the comparison: a balance equal to the price
// buys, and one less takes nothing and pays no bonus.
TEST(Buying, ThePriceIsTakenAtExactlyTheBalanceAndEachBonusJeepPaysItsBonus) {
  const Buy cases[] = {
      {"jeep 1 for its coins", 1, true, 9000, true, 1000, 0, 0, {"1000 Coins added!"}},
      {"jeep 1 one coin short", 1, true, 8999, false, 8999, 0, 0, {"You Dont Have Enough Coins"}},
      {"jeep 2 for its coins: no bonus", 2, true, 20000, true, 0, 0, 0, {}},
      {"jeep 4 for its coins", 4, true, 35000, true, 0, 10, 0, {"10 Diamond added!"}},
      {"jeep 6 for its coins", 6, true, 65000, true, 0, 0, 2, {"02 lives added!"}},
      {"jeep 11 for its coins", 11, true, 300000, true, 0, 50, 0, {"50 Diamonds added!"}},
      {"jeep 11 one coin short", 11, true, 299999, false, 299999, 0, 0, {"Out of Coins Get Free Now"}},
      {"jeep 1 for its diamonds", 1, false, 15, true, 1000, 0, 0, {"1000 Coins added!"}},
      {"jeep 1 one diamond short", 1, false, 14, false, 0, 14, 0, {"Out of Diamonds Get Free Now"}},
      {"jeep 4 for its diamonds", 4, false, 30, true, 0, 10, 0, {"10 Diamond added!"}},
      {"jeep 6 for its diamonds", 6, false, 40, true, 0, 0, 2, {"02 lives added!"}},
      {"jeep 11 for its diamonds", 11, false, 100, true, 0, 50, 0, {"50 Diamonds added!"}},
      {"jeep 7 one diamond short", 7, false, 49, false, 0, 49, 0, {"Out of Diamonds Get Free Now"}},
  };
  for (const Buy& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string_view currency = c.withCoins ? keys::kTotalCoins : keys::kDiamond;
    // Only the paying currency is seeded. The other one starts at 0, so whatever it holds
    // afterwards came from the bonus.
    Menu g = garageOn(c.jeep, [&](engine::IntStore& r) { r.setInt(currency, c.balance); });
    g.click("Canvas/Main/OpenGarage");
    // The purchase means nothing unless the jeep starts locked. A failed ASSERT leaves the whole
    // test, so the cases after it do not run.
    ASSERT_EQ(buttons(g), kLocked);
    ASSERT_TRUE(g.click(c.withCoins ? "Canvas/Garage/BuyCoins" : "Canvas/Garage/BuyDiamonds"));
    EXPECT_EQ(g.record(keys::kTotalCoins), c.coinsAfter);
    EXPECT_EQ(g.record(keys::kDiamond), c.diamondsAfter);
    EXPECT_EQ(g.record(keys::kExtraLives), c.livesAfter);
    EXPECT_EQ(g.record(keys::unlockKey(c.jeep)), c.bought ? 1 : 0);
    // A purchase moves the counter one past the bought jeep, for example from 4 to 5, while the
    // jeep on show stays 4, as the CurrentCar check below confirms.
    EXPECT_EQ(g.record(keys::kCarUnlocked), c.jeep + (c.bought ? 1 : 0));
    EXPECT_EQ(buttons(g), c.bought ? kOwned : kLocked);
    EXPECT_EQ(g.toasts.shown, c.toasts);
    // Short of the price, the free-gifts panel opens (both its parts).
    EXPECT_EQ(GiftsAnimation::instance->normalizedTime, c.bought ? 0.0f : 1.0f);
    EXPECT_EQ(GiftsAnimation1::instance->normalizedTime, c.bought ? 0.0f : 1.0f);
    EXPECT_EQ(My_MenuScript::CurrentCar, c.jeep);
    // The charged currency's text shows the new balance at once.
    if (!c.withCoins) {
      EXPECT_EQ(g.text("Canvas/Main/Diamonds"), std::to_string(c.diamondsAfter));
    }
    // The coins text is compared after one more frame, unlike the diamonds text above, which must
    // already be right before it.
    g.frames(1);
    EXPECT_EQ(g.text("Canvas/Main/Coins"), std::to_string(c.coinsAfter));
  }
}

TEST(Buying, ASecondShortageLeavesTheOpenGiftsPanelOpen) {
  // With 10 coins and no diamonds both buttons of jeep 1 fall short: 10 against 9000, then 0
  // against 15.
  Menu g = garageOn(1, [](engine::IntStore& r) { r.setInt(keys::kTotalCoins, 10); });
  g.click("Canvas/Main/OpenGarage");
  g.click("Canvas/Garage/BuyCoins");
  ASSERT_EQ(GiftsAnimation::instance->normalizedTime, 1.0f);
  g.click("Canvas/Garage/BuyDiamonds");  // a toggle here would close it again
  EXPECT_EQ(GiftsAnimation::instance->normalizedTime, 1.0f);
  EXPECT_EQ(GiftsAnimation1::instance->normalizedTime, 1.0f);
}

// Jeep 6 costs 40 diamonds and pays two lives. The record has them at once, but the purchase
// refreshes just the text of the currency it charged, so the lives text stays at 0 until
// updatelives runs.
TEST(Buying, ABonusInAnotherCurrencyShowsAtItsNextRefresh) {
  Menu g = garageOn(6, [](engine::IntStore& r) { r.setInt(keys::kDiamond, 40); });
  g.click("Canvas/Main/OpenGarage");
  g.click("Canvas/Garage/BuyDiamonds");
  EXPECT_EQ(g.text("Canvas/Main/Lives"), "0");
  g.m().updatelives();
  EXPECT_EQ(g.text("Canvas/Main/Lives"), "2");
}

// Jeep 2 in between is still locked, which forces the buttons to change to the buy pair and back.
// The return to play therefore comes from jeep 1's own unlock record and not from buttons left
// over from the purchase.
TEST(Buying, ABoughtJeepShowsPlayWhenBrowsedBackTo) {
  Menu g = garageOn(1, [](engine::IntStore& r) { r.setInt(keys::kTotalCoins, 9000); });
  g.click("Canvas/Main/OpenGarage");
  g.click("Canvas/Garage/BuyCoins");
  g.click("Canvas/Garage/Next");
  EXPECT_EQ(buttons(g), kLocked);
  g.click("Canvas/Garage/Previous");
  EXPECT_EQ(buttons(g), kOwned);
}

// Both buy buttons are hidden on jeep 0, so the two methods are called directly. The balances are
// written after the menu has started, so the diamonds text can show 7 only if the call refreshes
// it.
TEST(Buying, OnJeepZeroEitherBuyOnlyRefreshesItsText) {
  Menu g;
  g.game.record().setInt(keys::kDiamond, 7);
  g.game.record().setInt(keys::kTotalCoins, 500000);
  // This is the call that refreshes the diamonds text, whatever its name suggests.
  g.m().PurchaseCartcoins();
  EXPECT_EQ(g.text("Canvas/Main/Diamonds"), "7");
  g.m().PurchaseCar();
  // 500000 coins would pay for even the dearest jeep at 300000, so an unchanged balance means that
  // no purchase took place, not that the money was short.
  EXPECT_EQ(g.record(keys::kTotalCoins), 500000);
  EXPECT_EQ(g.record(keys::kCarUnlocked), 0);
  EXPECT_TRUE(g.toasts.shown.empty());
}

// A balance of -20 is below the price of 15, so it takes the ordinary shortage path. The text
// shows 0 for it, but the record keeps -20: the floor applies to the display and does not repair
// the save.
TEST(Buying, ANegativeBalanceOfADamagedSaveBuysNothing) {
  Menu g = garageOn(1, [](engine::IntStore& r) { r.setInt(keys::kDiamond, -20); });
  g.click("Canvas/Main/OpenGarage");
  g.click("Canvas/Garage/BuyDiamonds");
  EXPECT_EQ(g.record(keys::kDiamond), -20);
  EXPECT_EQ(g.record(keys::unlockKey(1)), 0);
  EXPECT_EQ(g.text("Canvas/Main/Diamonds"), "0");
  EXPECT_EQ(g.toasts.shown, Strings{"Out of Diamonds Get Free Now"});
}

TEST(JeepTables, PricesAndBonusesCoverJeepsOneToEleven) {
  EXPECT_FALSE(game::jeepPrice(0));
  EXPECT_FALSE(game::jeepPrice(12));
  EXPECT_FALSE(game::jeepPrice(-1));
  // Starting from zero also makes the first jeep's prices prove themselves positive.
  int coins = 0, diamonds = 0;
  for (int j = 1; j <= 11; ++j) {  // dearer with every jeep
    // The price is dereferenced on the next lines, so a missing entry has to stop the test here.
    ASSERT_TRUE(game::jeepPrice(j));
    EXPECT_GT(game::jeepPrice(j)->coins, coins);
    EXPECT_GT(game::jeepPrice(j)->diamonds, diamonds);
    coins = game::jeepPrice(j)->coins;
    diamonds = game::jeepPrice(j)->diamonds;
  }
  // A jeep without a bonus gives a null pointer, so callers must test the result before using it.
  // The four jeeps listed are the ones whose bonus the purchase cases above check.
  for (int j = 0; j < 12; ++j) EXPECT_EQ(game::jeepBonus(j) != nullptr, j == 1 || j == 4 || j == 6 || j == 11) << j;
}

}  // namespace
