// The menu's buttons, pressed through the pointer: the panels they switch,
// the back key in every panel, the device services, the sound switch, the
// pop-ups that close the control just pressed, and the menu's free gifts.
#include <gtest/gtest.h>

#include "game/record/RecordKeys.h"
#include "tests/game/menu/MenuFixture.h"

namespace {

using game::My_MenuScript;
using menufixture::Menu;
using Strings = std::vector<std::string>;
namespace keys = game::keys;

// One menu is walked from row to row, so each row's panels depend on the rows before it, and
// adding or moving a row changes what the later ones should expect. "Play" hides only Main, so
// Main2 stays up beside the garage, while OpenGarage hides both parts and Home has to bring both
// back.
TEST(MenuButtons, EachButtonSwitchesThePanelsItNames) {
  struct Step {
    const char* click;
    const char* panels;
  };
  // "play" and the garage's back button leave the second main-menu part as it is.
  const Step walk[] = {
      {"Canvas/Main/Play", "Main2 Garage"},
      {"Canvas/Garage/Back", "Main Main2"},
      {"Canvas/Main/QuitButton", "Quit"},
      {"Canvas/Quit/No", "Main Main2"},
      {"Canvas/Main/OpenGarage", "Garage"},
      {"Canvas/Garage/PlayJeep", "Levels"},
      {"Canvas/Levels/LevelsBack", "Garage"},
      {"Canvas/Garage/Home", "Main Main2"},
      {"Canvas/Main/More", "Main Main2"},
  };
  Menu g;
  for (const Step& s : walk) {
    SCOPED_TRACE(s.click);
    // Stops at a button that isn't found, since the later rows would start from the wrong panels.
    ASSERT_TRUE(g.click(s.click));
    EXPECT_EQ(g.panels(), s.panels);
  }
  // Neither "more" nor answering No may open a page or ask to quit.
  EXPECT_TRUE(g.device.opened.empty());
  EXPECT_EQ(g.device.quits, 0);
}

// Each case gets a fresh menu, is brought to its panel by reach, and then gets a single Escape.
// Where after equals the panels already shown, the key must be ignored.
TEST(MenuButtons, TheBackKeyTogglesMainMenuAndQuitAndNothingElse) {
  struct Case {
    const char* name;
    std::function<void(Menu&)> reach;
    const char* after;
  };
  const Case cases[] = {
      {"main menu", [](Menu&) {}, "Quit"},
      {"quit confirmation", [](Menu& g) { g.click("Canvas/Main/QuitButton"); }, "Main Main2"},
      {"garage", [](Menu& g) { g.click("Canvas/Main/OpenGarage"); }, "Garage"},
      {"garage by play", [](Menu& g) { g.click("Canvas/Main/Play"); }, "Main2 Garage"},
      {"level list",
       [](Menu& g) {
         g.click("Canvas/Main/OpenGarage");
         g.click("Canvas/Garage/PlayJeep");
       },
       "Levels"},
      {"loading",
       [](Menu& g) {
         g.click("Canvas/Main/OpenGarage");
         g.click("Canvas/Garage/PlayJeep");
         // Level 1 is open even in an empty save, so this press starts loading. The loading panel
         // covers the level list without hiding it, hence "Levels Loading".
         g.click(g.entry(1));
       },
       "Levels Loading"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Menu g;
    c.reach(g);
    g.game.press(engine::Key::Escape);
    EXPECT_EQ(g.panels(), c.after);
  }
}

TEST(MenuButtons, TheBackKeyPressedTwiceComesBackToTheMainMenu) {
  Menu g;
  // Android's back key must act as Escape does in the test above.
  g.game.press(engine::Key::AndroidBack);
  g.frames(1);
  EXPECT_EQ(g.panels(), "Quit");
  g.game.press(engine::Key::AndroidBack);
  EXPECT_EQ(g.panels(), "Main Main2");
}

TEST(MenuButtons, TheSoundSwitchStartsInLineWithTheChoice) {
  struct Case {
    int sound;
    bool on;
  };
  // Only 2 (muted) puts the switch on; a choice never made (0) and sound on (3) leave it off.
  for (const Case c : {Case{0, false}, Case{2, true}, Case{3, false}}) {
    SCOPED_TRACE(c.sound);
    // The choice is stored before the menu scene loads, because the switch is lined up during the
    // menu's start.
    Menu g([&](engine::IntStore& r) { r.setInt(keys::kSound, c.sound); });
    EXPECT_EQ(g.soundToggle->isOn(), c.on);
    EXPECT_EQ(g.record(keys::kSound), c.sound);  // lining it up writes nothing
  }
}

TEST(MenuButtons, RateShareAndYesReachTheDevice) {
  Menu g;
  // Set after the menu has started, so the buttons must use the settings as they are when pressed.
  g.settings.storePageUrl = "https://example.test/store";
  g.settings.shareTitle = "Jeeps!";
  g.click("Canvas/Main/Rate");
  EXPECT_EQ(g.device.opened, Strings{"https://example.test/store"});
  g.click("Canvas/Main/Share");
  EXPECT_EQ(g.device.shared, Strings{"Jeeps!|https://example.test/store"});
  g.click("Canvas/Main/QuitButton");
  g.click("Canvas/Quit/Yes");
  EXPECT_EQ(g.device.quits, 1);
}

TEST(MenuButtons, UnknownAndMiscasedNamesDoNothing) {
  Menu g;
  // The dispatcher needs an exact match: "Play" differs from "play" in case, "play " by a trailing
  // space, and "sounds" only begins with a known name.
  for (const char* name : {"Play", "play ", "", "QUIT", "sounds"}) {
    SCOPED_TRACE(name);
    g.m().MM_Buttons(name);
    EXPECT_EQ(g.panels(), "Main Main2");
    EXPECT_EQ(g.record(keys::kSound), 0);
  }
}

TEST(MenuButtons, TheSoundSwitchWritesItsChoiceAndSwapsTheImages) {
  Menu g;
  EXPECT_FALSE(g.soundToggle->isOn());  // in line with the choice: never chosen plays
  struct Step {
    int sound;
    bool offImage;
    bool paused;
  };
  // Switched on: muted (2); switched off: sound on (3).
  for (const Step s : {Step{2, true, true}, Step{3, false, false}, Step{2, true, true}}) {
    SCOPED_TRACE(s.sound);
    // The press flips the switch, whose change handler passes "sound" to the dispatcher. The third
    // press repeats the first row, showing that the choice goes back and forth between 2 and 3.
    g.click("Canvas/Main2/Sound");
    EXPECT_EQ(g.record(keys::kSound), s.sound);
    EXPECT_EQ(g.find("Canvas/Main2/SoundOff")->activeSelf(), s.offImage);
    EXPECT_EQ(g.find("Canvas/Main2/SoundOn")->activeSelf(), !s.offImage);
    EXPECT_EQ(g.audio.paused(), s.paused);
  }
}

// The close handlers hide the control pressed last, not a fixed object. A pop-up closes itself
// only because it is the button that was pressed.
TEST(MenuButtons, APopUpsCloseHidesTheControlJustPressed) {
  Menu g;
  g.click("Canvas/Error");
  EXPECT_FALSE(g.find("Canvas/Error")->activeSelf());
  EXPECT_TRUE(g.find("Canvas/Sorry")->activeSelf());
  g.click("Canvas/Sorry");
  EXPECT_FALSE(g.find("Canvas/Sorry")->activeSelf());
  // Called by anything else, they hide whatever was pressed last.
  g.click("Canvas/Main/More");
  g.m().closeerror();
  // Only the More button is hidden; the panel it sits on stays up.
  EXPECT_FALSE(g.find("Canvas/Main/More")->activeSelf());
  EXPECT_EQ(g.panels(), "Main Main2");
}

TEST(MenuButtons, APopUpsCloseWithNothingPressedHidesNothing) {
  Menu g;
  // Called directly on a fresh menu, so there is no last pressed control to hide.
  g.m().closesorrypanle();
  EXPECT_EQ(g.panels(), "Main Main2");
  EXPECT_TRUE(g.find("Canvas/Error")->activeSelf());
  EXPECT_TRUE(g.find("Canvas/Sorry")->activeSelf());
}

// The flag is static and outlives the scene's controller, so the menu's start has to clear it.
TEST(MenuButtons, WatchRewardedRaisesItsFlagUntilTheMenuStartsAgain) {
  Menu g;
  EXPECT_FALSE(My_MenuScript::rewardcoins_bool);
  g.click("Canvas/Main2/Watch");
  EXPECT_TRUE(My_MenuScript::rewardcoins_bool);
  g.startMenu();
  EXPECT_FALSE(My_MenuScript::rewardcoins_bool);
}

TEST(MenuGifts, AGrantShowsTheNewBalanceInTheMenusText) {
  struct Case {
    const char* button;
    std::string_view key;
    const char* text;
    int before, after;
    const char* toast;
  };
  const Case cases[] = {
      {"Canvas/Main2/GiftCoins", keys::kTotalCoins, "Canvas/Main/Coins", 500, 3500, "3000 Coins Added!"},
      {"Canvas/Main2/GiftDiamonds", keys::kDiamond, "Canvas/Main/Diamonds", 0, 5, "05 Diamonds Added!"},
      {"Canvas/Main2/GiftLives", keys::kExtraLives, "Canvas/Main/Lives", 4, 6, "02 Lives Added!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toast);
    // Storing the starting balance first shows that a gift adds to it: 500 coins become 3500, and
    // 4 lives become 6.
    Menu g([&](engine::IntStore& r) { r.setInt(c.key, c.before); });
    ASSERT_TRUE(g.click(c.button));
    g.frames(4);  // shown, rewarded, closed
    EXPECT_EQ(g.record(c.key), c.after);
    // The diamond text isn't refreshed by ordinary frames, so the grant itself must update it.
    EXPECT_EQ(g.text(c.text), std::to_string(c.after));
    // Comparing the whole list also proves that the gift was announced just once.
    EXPECT_EQ(g.toasts.shown, Strings{c.toast});
  }
}

}  // namespace
