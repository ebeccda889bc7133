// The menu scene's start and frame: the balances, the sound choice, the panel
// the last scene asked for, the coins of a completed level banked once, the
// first jeep shown, and how a save the game never wrote is shown.
#include <gtest/gtest.h>

#include "game/level/ZuGameManager.h"
#include "game/record/RecordKeys.h"
#include "tests/game/menu/MenuFixture.h"

namespace {

using game::My_MenuScript;
using game::ZuGameManager;
using menufixture::Menu;
namespace keys = game::keys;

// The fixture builds the scene in a different state: balances read "-", the garage's play button
// is hidden, its buy buttons are shown and every level entry is disabled. These checks therefore
// pass only if the menu's start sets each of them from the empty record.
TEST(MenuStart, AFreshInstallShowsNothingOwnedButJeepZeroAndLevelOne) {
  Menu g;
  EXPECT_EQ(g.text("Canvas/Main/Coins"), "0");
  EXPECT_EQ(g.text("Canvas/Main/Diamonds"), "0");
  EXPECT_EQ(g.text("Canvas/Main/Lives"), "0");
  EXPECT_TRUE(g.find("Canvas/Main2/SoundOn")->activeSelf());
  EXPECT_FALSE(g.find("Canvas/Main2/SoundOff")->activeSelf());
  EXPECT_FALSE(g.audio.paused());
  EXPECT_EQ(My_MenuScript::CurrentCar, 0);
  EXPECT_TRUE(g.find("Jeeps/Jeep0")->activeSelf());
  EXPECT_TRUE(g.find("Canvas/Garage/PlayJeep")->activeSelf());
  EXPECT_FALSE(g.find("Canvas/Garage/BuyCoins")->activeSelf());
  EXPECT_FALSE(g.find("Canvas/Garage/BuyDiamonds")->activeSelf());
  EXPECT_TRUE(g.levelUsable(1));
  EXPECT_FALSE(g.levelUsable(2));
  EXPECT_EQ(g.panels(), "Main Main2");
  EXPECT_EQ(g.game.engine().clock().timeScale(), 1.0f);
  EXPECT_TRUE(g.game.logged("0level"));
}

TEST(MenuStart, TheSoundChoiceShowsItsImageAndHoldsThePauseEveryFrame) {
  struct Case {
    int sound;
    // True only for 2; every other value shows the sound-on image.
    bool offImage;
    bool pausedBefore;  // the pause as the frame finds it
    bool pausedAfter;
  };
  // 2 pauses, 3 plays, 0 (never chosen) and 1 leave the pause as it is.
  for (const Case c : {Case{2, true, false, true}, Case{3, false, true, false}, Case{0, false, true, true},
                       Case{0, false, false, false}, Case{1, false, true, true}}) {
    SCOPED_TRACE(testing::Message() << "Sound " << c.sound << ", paused before " << c.pausedBefore);
    Menu g([&](engine::IntStore& r) { r.setInt(keys::kSound, c.sound); });
    EXPECT_EQ(g.find("Canvas/Main2/SoundOff")->activeSelf(), c.offImage);
    EXPECT_EQ(g.find("Canvas/Main2/SoundOn")->activeSelf(), !c.offImage);
    // The pause is put back to pausedBefore ahead of each frame, so a menu that applied the choice
    // only at its start would fail. The two rows for 0 begin from opposite states to show that the
    // frame leaves the pause alone.
    for (int frame = 0; frame < 2; ++frame) {
      g.audio.setPaused(c.pausedBefore);
      g.frames(1);
      EXPECT_EQ(g.audio.paused(), c.pausedAfter);
    }
  }
}

TEST(MenuStart, ACompletedLevelsCoinsAreBankedOnce) {
  Menu g([](engine::IntStore& r) {
    r.setInt(keys::kCoins, 350);
    r.setInt(keys::kTotalCoins, 1000);
  });
  EXPECT_EQ(g.text("Canvas/Main/Coins"), "1000");  // no level was just completed
  // Set by hand in place of a finished level; the next start adds the 350 "coins" to the 1000 in
  // the total.
  ZuGameManager::lvlcomplete = true;
  g.startMenu();
  EXPECT_EQ(g.record(keys::kTotalCoins), 1350);
  EXPECT_EQ(g.text("Canvas/Main/Coins"), "1350");
  EXPECT_FALSE(ZuGameManager::lvlcomplete);
  // The logged text is "here 8" followed by the total before banking, 1000; the next is "here 9"
  // followed by the total after it, 1350.
  EXPECT_TRUE(g.game.logged("here 81000"));
  EXPECT_TRUE(g.game.logged("here 91350"));
  g.startMenu();
  // The flag was cleared by the start before, so this one adds nothing; banking again would give
  // 1700.
  EXPECT_EQ(g.record(keys::kTotalCoins), 1350);
}

TEST(MenuStart, TheLastScenesMessageOpensItsPanelOnceAndIsCleared) {
  struct Case {
    bool* flag;
    const char* panels;
  };
  for (const Case c : {Case{&ZuGameManager::GotoLevelSelection, "Levels"}, Case{&ZuGameManager::next, "Garage"}}) {
    SCOPED_TRACE(c.panels);
    // Built before the flag is set, because the constructor already starts the menu once and the
    // flag would not last until the start under test.
    Menu g;
    *c.flag = true;
    g.startMenu();
    EXPECT_EQ(g.panels(), c.panels);
    EXPECT_FALSE(*c.flag);
    // With the flag cleared, another start falls back to the main menu.
    g.startMenu();
    EXPECT_EQ(g.panels(), "Main Main2");
  }
}

TEST(MenuStart, TheJeepsBoughtSoFarChooseTheFirstJeepShown) {
  struct Case {
    int carunlocked;
    int shown;
  };
  // The count is used as an index; past the last jeep, or below 0 in a
  // damaged save, jeep 0.
  for (const Case c : {Case{0, 0}, Case{3, 3}, Case{11, 11}, Case{12, 0}, Case{40, 0}, Case{-2, 0}}) {
    SCOPED_TRACE(testing::Message() << "carunlocked " << c.carunlocked);
    Menu g([&](engine::IntStore& r) { r.setInt(keys::kCarUnlocked, c.carunlocked); });
    EXPECT_EQ(My_MenuScript::CurrentCar, c.shown);
    // The start also writes the jeep it chose to the record.
    EXPECT_EQ(g.record(keys::kCar), c.shown);
    // Checks all twelve jeeps, so a second one left visible fails too.
    for (int j = 0; j < menufixture::kJeeps; ++j)
      EXPECT_EQ(g.find("Jeeps/Jeep" + std::to_string(j))->activeSelf(), j == c.shown) << "jeep " << j;
  }
}

TEST(MenuStart, NegativeBalancesOfADamagedSaveShowAsZeroAndStayInTheSave) {
  Menu g([](engine::IntStore& r) {
    r.setInt(keys::kTotalCoins, -50);
    r.setInt(keys::kDiamond, -3);
    r.setInt(keys::kExtraLives, -1);
    r.setInt(keys::kCoins, -500);
  });
  EXPECT_EQ(g.text("Canvas/Main/Coins"), "0");
  EXPECT_EQ(g.text("Canvas/Main/Diamonds"), "0");
  EXPECT_EQ(g.text("Canvas/Main/Lives"), "0");
  // Zero is only what the text shows; the stored debt is not corrected.
  EXPECT_EQ(g.record(keys::kTotalCoins), -50);
  ZuGameManager::lvlcomplete = true;  // a negative "coins" banks nothing
  g.startMenu();
  // Adding the -500 would have left -550.
  EXPECT_EQ(g.record(keys::kTotalCoins), -50);
}

TEST(MenuStart, EachFrameShowsTheCoinBalanceAsStored) {
  Menu g;
  // Written straight to the record, past the menu, so only a fresh read can show the new values.
  // Coins are read again every frame; diamonds wait for updatediamonds.
  g.game.record().setInt(keys::kTotalCoins, 4321);
  g.game.record().setInt(keys::kDiamond, 9);
  g.frames(1);
  EXPECT_EQ(g.text("Canvas/Main/Coins"), "4321");
  EXPECT_EQ(g.text("Canvas/Main/Diamonds"), "0");  // until updatediamonds
  g.m().updatediamonds();
  EXPECT_EQ(g.text("Canvas/Main/Diamonds"), "9");
}

}  // namespace
