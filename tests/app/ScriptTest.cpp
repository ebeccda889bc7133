// The QA script language: what it understands, and that its checks go
// through the same paths as a player and really fail when they should.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/script/Script.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/settings/PlayerSettings.h"
#include "tests/app/ScriptTestHost.h"
#include "tests/kit/TestGame.h"

using namespace engine::ui;
using engine::GameObject;
using engine::Scene;

using scripttest::Outcome;
using scripttest::runScript;
using scripttest::TestHost;

TEST(Script, ParseErrorsNameTheLine) {
  // The literal "\x01" "away" is in two pieces on purpose: a hex escape takes every hex digit that
  // follows, so "\x01away" would swallow the first a and give another byte. An empty error string
  // means that the script must be accepted.
  const std::pair<const char*, const char*> cases[] = {
      {"frames 1\nfly away\n", "line 2: unknown command \"fly away\""},
      {"# a comment\n\nwait\n", "line 3: \"wait\" takes 1 argument, got 0"},
      {"expect record levels\n", "line 1: \"expect record\" takes 2 arguments, got 1"},
      {"expect text HUD\n", ""},  // an empty TEXT is a text too
      {"dump now\n", "line 1: \"dump\" takes 0 arguments, got 1"},
      // A line echoed in a message is escaped: it cannot pass for a line of the game's output.
      {"fly\x01" "away\\now\n", "line 1: unknown command \"fly\\x01away\\\\now\""},
  };
  for (auto [text, error] : cases) EXPECT_EQ(app::script::parse(text).error, error) << text;
}

// Numbers are checked when the script is read, so a bad one stops the script
// before anything runs: no wait that wraps around to a few frames, runs
// nothing or runs for ever, no expectation that always passes.
TEST(Script, ArgumentsOutOfRangeStopTheScriptBeforeItRuns) {
  // The large wait is picked for its wrap: at 60 frames a second, 71582789 seconds are 4294967340
  // frames, which in 32 unsigned bits would leave just 44. The greatest frame count, 5184000, is
  // the same day as 86400 seconds, and 3000000000 does not fit a signed 32-bit integer. For "drag"
  // the path counts as an argument, so three or four are taken and five are refused, with the same
  // words as for too few.
  const std::pair<const char*, const char*> cases[] = {
      {"frames 1\nwait 71582789\n", "line 2: \"wait\" takes a number of seconds from 0 to 86400, not '71582789'"},
      {"wait inf\n", "line 1: \"wait\" takes a number of seconds from 0 to 86400, not 'inf'"},
      {"wait nan\n", "line 1: \"wait\" takes a number of seconds from 0 to 86400, not 'nan'"},
      {"wait 1e10\n", "line 1: \"wait\" takes a number of seconds from 0 to 86400, not '1e10'"},
      {"wait -0.5\n", "line 1: \"wait\" takes a number of seconds from 0 to 86400, not '-0.5'"},
      {"wait 1s\n", "line 1: \"wait\" takes a number of seconds from 0 to 86400, not '1s'"},
      {"frames 5184001\n", "line 1: \"frames\" takes a number of frames from 0 to 5184000, not '5184001'"},
      {"frames 99999999999\n", "line 1: \"frames\" takes a number of frames from 0 to 5184000, not '99999999999'"},
      {"frames -1\n", "line 1: \"frames\" takes a number of frames from 0 to 5184000, not '-1'"},
      {"expect timescale nan\n", "line 1: \"expect timescale\" takes a time scale of 0 or more, not 'nan'"},
      {"expect timescale -inf\n", "line 1: \"expect timescale\" takes a time scale of 0 or more, not '-inf'"},
      {"expect scene two\n", "line 1: \"expect scene\" takes a scene index, not 'two'"},
      {"record set coins 1.5\n", "line 1: \"record set\" takes a whole number, not '1.5'"},
      {"expect record coins 3000000000\n", "line 1: \"expect record\" takes a whole number, not '3000000000'"},
      {"key hyperdrive\n",
       "line 1: \"key\" takes a key name (back, down, up, left, right, space, enter, a-z, f1-f12), not 'hyperdrive'"},
      {"autopilot maybe\n", "line 1: \"autopilot\" takes on or off, not 'maybe'"},
      {"wait 1\x1b[2J\n", "line 1: \"wait\" takes a number of seconds from 0 to 86400, not '1\\x1b[2J'"},
      {"drag Canvas/Gear 10\n", "line 1: \"drag\" takes at least 3 arguments, got 2"},
      {"drag Canvas/Gear 10 0 5 more\n", "line 1: \"drag\" takes at least 3 arguments, got 5"},
      {"drag Canvas/Gear nan 0\n", "line 1: \"drag\" takes a distance in pixels from -10000 to 10000, not 'nan'"},
      {"drag Canvas/Gear 0 -inf\n", "line 1: \"drag\" takes a distance in pixels from -10000 to 10000, not '-inf'"},
      {"drag Canvas/Gear 10000.5 0\n",
       "line 1: \"drag\" takes a distance in pixels from -10000 to 10000, not '10000.5'"},
      {"drag Canvas/Gear 1e300 0\n", "line 1: \"drag\" takes a distance in pixels from -10000 to 10000, not '1e300'"},
      {"drag Canvas/Gear 5px 0\n", "line 1: \"drag\" takes a distance in pixels from -10000 to 10000, not '5px'"},
      {"drag Canvas/Gear 10 0 0\n", "line 1: \"drag\" takes a number of frames from 1 to 600, not '0'"},
      {"drag Canvas/Gear 10 0 601\n", "line 1: \"drag\" takes a number of frames from 1 to 600, not '601'"},
      {"drag Canvas/Gear 10 0 2.5\n", "line 1: \"drag\" takes a number of frames from 1 to 600, not '2.5'"},
      {"wheel Canvas/List\n", "line 1: \"wheel\" takes 2 arguments, got 1"},
      {"wheel Canvas/List 100.5\n", "line 1: \"wheel\" takes a number of notches from -100 to 100, not '100.5'"},
      {"wheel Canvas/List -inf\n", "line 1: \"wheel\" takes a number of notches from -100 to 100, not '-inf'"},
      {"wheel Canvas/List nan\n", "line 1: \"wheel\" takes a number of notches from -100 to 100, not 'nan'"},
      {"wheel Canvas/List up\n", "line 1: \"wheel\" takes a number of notches from -100 to 100, not 'up'"},
      {"setting leftHanded 2\n", "line 1: \"setting\" takes for leftHanded a value from 0 to 1, not '2'"},
      {"setting tiltSensitivity 49\n", "line 1: \"setting\" takes for tiltSensitivity a value from 50 to 200, not '49'"},
      {"setting tiltSensitivity 150%\n",
       "line 1: \"setting\" takes for tiltSensitivity a value from 50 to 200, not '150%'"},
      {"setting musicVolume\x07 3\n",
       "line 1: \"setting\" takes a setting (leftHanded, oneThumb, colourBlind, tiltSensitivity), not 'musicVolume\\x07'"},
      {"setting oneThumb\n", "line 1: \"setting\" takes 2 arguments, got 1"},
  };
  for (auto [text, error] : cases) EXPECT_EQ(app::script::parse(text).error, error) << text;
  // These are the other side of the limits above: both ends of a range are allowed, zero frames or
  // seconds is a valid wait, and distances and wheel notches may be fractions while frame counts
  // may not. The drag of 0 0 1 is the smallest one accepted, a press and release without movement.
  for (const char* fine : {"wait 0\n", "wait 86400\n", "wait 0.25\n", "frames 0\n", "frames 5184000\n",
                           "expect timescale 0\n", "key f12\n", "record set coins -7\n", "drag name:Gear -10000 10000\n",
                           "drag Canvas/Gear 0.5 -3 600\n", "drag Canvas/Gear 0 0 1\n", "wheel Canvas/List -100\n",
                           "wheel Canvas/List 0.25\n", "setting tiltSensitivity 200\n", "setting colourBlind 0\n"})
    EXPECT_EQ(app::script::parse(fine).error, "") << fine;
}

TEST(Script, WaitAndFramesRunTheFramesTheySay) {
  TestHost host;
  const auto& clock = host.game.engine().clock();
  // The count is taken as a difference, so frames that the host may have run while being set up do
  // not matter.
  const std::uint64_t before = clock.frameCount();
  EXPECT_EQ(runScript(host, "wait 0.5\nframes 7\nwait 0\n").code, 0);
  // At the host's fixed 60 frames a second, half a second is 30 frames; 7 more and none for "wait
  // 0" make 37. An extra frame per command would show here.
  EXPECT_EQ(clock.frameCount() - before, 37u);
}

TEST(Script, AFolderOrAMissingFileIsNamed) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "skyjeep-script-file-test";
  // A run that was broken off may have left the folder behind with a file in it, so it is cleared
  // before use as well as at the end.
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string text, error;
  // A folder is told apart from a missing file, so someone who passes the wrong path learns which
  // mistake it was. The same text and error strings serve all the calls, so each failure must
  // replace the message before it.
  EXPECT_FALSE(app::script::readScriptFile(dir, text, error));
  EXPECT_EQ(error, "cannot read script '" + dir.string() + "': it is a folder");
  EXPECT_FALSE(app::script::readScriptFile(dir / "none.skj", text, error));
  EXPECT_EQ(error, "cannot read script '" + (dir / "none.skj").string() + "': no such file");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file. Held in a named variable, it could still have the text in its buffer when the script is
  // read back.
  std::ofstream(dir / "qa.skj") << "frames 2\n";
  EXPECT_TRUE(app::script::readScriptFile(dir / "qa.skj", text, error)) << error;
  EXPECT_EQ(text, "frames 2\n");
  fs::remove_all(dir);
}

// The free text keeps the spaces between its words, but those before it and at the end of the line
// are dropped: "35 coins" loses its two trailing spaces, and the run of spaces after "expect log"
// is not part of the text.
TEST(Script, TextKeepsItsSpacesToTheEndOfTheLine) {
  const auto p = app::script::parse("expect text Canvas/Score 35 coins  \nexpect log    IS THE GIVESTARS\n");
  // The size is asserted, not just expected, because the lines below index into the list and would
  // read past its end if a command had been refused.
  ASSERT_EQ(p.commands.size(), 2u);
  // A two-word command such as "expect text" is not itself in words: index 0 is its first
  // argument, the path, and rest is what follows that path. "expect log" has no path, so there
  // rest begins with the first word.
  EXPECT_EQ(p.commands[0].words[0], "Canvas/Score");
  EXPECT_EQ(p.commands[0].rest, "35 coins");
  EXPECT_EQ(p.commands[1].rest, "IS THE GIVESTARS");

  // Only spaces and tabs part words: a vertical tab or a carriage return inside
  // a line stays in its word, in the words and in the text alike.
  const auto q = app::script::parse("expect text Canvas/Score\v35 coins\nexpect text Canvas/Score \rcoins\r\n");
  ASSERT_EQ(q.commands.size(), 2u);
  // The vertical tab is no separator, so it glues "35" to the path and leaves "coins" alone as the
  // text.
  EXPECT_EQ(q.commands[0].words[0], "Canvas/Score\v35");
  EXPECT_EQ(q.commands[0].rest, "coins");
  // The carriage return before "coins" stays, while the one at the end of the line is dropped, so
  // a script saved with Windows line endings reads the same as one without.
  EXPECT_EQ(q.commands[1].words[1], "\rcoins");
  EXPECT_EQ(q.commands[1].rest, "\rcoins");
}

TEST(Script, ClicksKeysAndRecordGoThroughTheGame) {
  TestHost host;
  // One script mixes the ways to name an object, by path, tag: and component:, with commands that
  // change the game and checks that see the change. The score goes from 0 to 35 coins between two
  // checks with just the click in between, and a record key that was not set reads as 0.
  const Outcome o = runScript(host,
                              "expect text Canvas/Score 0 coins\n"
                              "click Canvas/Add\n"
                              "expect text Canvas/Score 35 coins\n"
                              "key back\n"
                              "record set totalcoins 3000\n"
                              "expect record totalcoins 3000\n"
                              "expect record diamond 0\n"
                              "expect visible tag:addButton\n"
                              "expect hidden Canvas/PausePanel\n"
                              "expect visible component:BackCounter\n"
                              "expect scene 2\n"
                              "expect timescale 1\n");
  EXPECT_EQ(o.code, 0) << o.output;
  // The results are also read straight from the host and the record, so a script that merely
  // agreed with itself would not pass.
  EXPECT_EQ(host.back->presses, 1);
  EXPECT_EQ(host.game.record().getInt("totalcoins"), 3000);
}

// The device's events go to the game's listeners as the platform posts them,
// in the script's order and before any frame; the unplugged pad is the one in use.
TEST(Script, DeviceEventsReachTheGameAtOnceAsThePlatformPostsThem) {
  TestHost host;
  engine::Engine& e = host.game.engine();
  std::vector<std::string> heard;
  // The listener notes the state of the input at the moment of each event, not after the script,
  // so the test can tell whether the pad was already marked as unplugged when the game heard of
  // it.
  e.appEvents().listen([&](engine::AppEvent ev) {
    heard.push_back(std::string(engine::appEventName(ev)) + (e.input().gamepad().connected ? " (pad in)" : "") +
                    (e.input().lastKind() == engine::InputKind::Gamepad ? " (pad last)" : ""));
  });
  // A pad must be plugged in first; otherwise the disconnection would change nothing that the
  // notes could show.
  engine::GamepadState pad;
  pad.connected = true;
  e.input().setGamepad(pad);
  const std::uint64_t before = e.clock().frameCount();
  const Outcome o = runScript(host, "focus lost\nfocus gained\nbackground\nforeground\ngamepad disconnected\n");
  EXPECT_EQ(o.code, 0) << o.output;
  // No frame has passed, so the events were delivered while the commands ran and were not queued
  // for a later update.
  EXPECT_EQ(e.clock().frameCount(), before);
  // The pad is still in for the first four events. On the last it is no longer connected but is
  // the last kind of input used, which is what a game sees when the pad in the player's hands
  // drops out.
  EXPECT_EQ(heard, (std::vector<std::string>{"focus lost (pad in)", "focus gained (pad in)", "background (pad in)",
                                             "foreground (pad in)", "gamepad disconnected (pad last)"}));
  for (const char* text : {"focus lost now\n", "background 10\n", "gamepad disconnected 1\n"})
    EXPECT_NE(app::script::parse(text).error.find("takes 0 arguments"), std::string::npos) << text;
  // These commands are known by both words together, so "focus" alone is an unknown command and
  // not one with an argument missing.
  EXPECT_EQ(app::script::parse("focus\n").error, "line 1: unknown command \"focus\"");
}

TEST(Script, ADragPressesMovesAndReleasesOverItsFrames) {
  // Down, the moves, then up: FRAMES moves between a frame for each end (ten unless told).
  const auto p = app::script::parse("drag Canvas/Gear 5 -7.5\ndrag Canvas/Gear 0 0 3\n");
  ASSERT_EQ(p.commands.size(), 2u);
  // The distances can be compared exactly, since 5 and -7.5 have exact binary values.
  EXPECT_EQ(p.commands[0].dx, 5.0);
  EXPECT_EQ(p.commands[0].dy, -7.5);
  // The frame count ends up in number whether written or not: 10 when left out, 3 when given.
  EXPECT_EQ(p.commands[0].number, 10.0);
  EXPECT_EQ(p.commands[1].number, 3.0);
  TestHost host;
  const std::uint64_t before = host.game.engine().clock().frameCount();
  EXPECT_EQ(runScript(host, "drag Canvas/Gear 0 0 3\n").code, 0);
  // Three moves plus one frame for the press and one for the release make 5, so the default of ten
  // moves takes 12 frames.
  EXPECT_EQ(host.game.engine().clock().frameCount() - before, 5u);
}

TEST(Script, ADragGoesThroughThePointerRouting) {
  struct Case {
    const char* script;
    const char* expect;
  };
  // The bar's numbers: 40 wide with a handle of a fifth, 8, leaves 32 of travel, so the handle's
  // middle runs from -16 to 16. A drag to -16 gives 0, and one to 30 goes past the end and is held
  // at 1, with the 40 pixels sideways of the bar making no difference. For the list, 100 of 400
  // units gives 0.25.
  const Case cases[] = {
      // The scrollbar's handle follows the pointer to where it is let go: the bar
      // is 40 wide with a handle of a fifth, so its ends are 16 pixels from the centre.
      {"drag Canvas/Gear -16 0\n", "expect scrollbar Canvas/Gear 0\n"},
      {"drag Canvas/Gear -16 0 1\ndrag Canvas/Gear 30 40 4\n", "expect scrollbar Canvas/Gear 1\n"},
      // A short drag on a button is still a click; one that leaves it is not.
      {"drag Canvas/Add 5 5\n", "expect text Canvas/Score 35 coins\n"},
      {"drag Canvas/Add 300 0\n", "expect text Canvas/Score 0 coins\n"},
      // Dragging the list pulls it along (it scrolls in canvas units, as many as
      // the screen's pixels at this size): 100 up is a quarter of its travel.
      {"drag Canvas/List 0 -100\n", "expect scrollbar Canvas/ListBar 0.25\n"},
  };
  // Each case starts from a new host, with the scrollbar back at 1 and the score at 0. Otherwise
  // the case that expects no click would see the 35 coins of the one before it.
  for (const Case& c : cases) {
    TestHost host;
    // The pixel distances match canvas units at this screen size, so with another size the cases
    // would fail for a reason that has nothing to do with dragging.
    ASSERT_EQ(host.game.engine().screenHeight(), 720) << "the cases are measured at 1280 by 720";
    // The check is joined to the drag as the next command of one script, so it runs after the
    // release has had its frame.
    const Outcome o = runScript(host, std::string(c.script) + c.expect);
    EXPECT_EQ(o.code, 0) << c.script << o.output;
  }
  // A hidden object is not pressed.
  TestHost host;
  // Dragging a hidden object is no error for the script, just as a player may press where nothing
  // is shown. The proof is in the value: the same drag on a visible bar leaves 0, and here it
  // stays at its starting 1.
  host.game.find("Canvas/Gear")->setActive(false);
  EXPECT_EQ(runScript(host, "drag Canvas/Gear -16 0\n").code, 0);
  host.game.find("Canvas/Gear")->setActive(true);
  EXPECT_EQ(runScript(host, "expect scrollbar Canvas/Gear 1\n").code, 0);
}

TEST(Script, TheWheelTurnsWhatIsUnderThePointer) {
  // The steps build on one another within one host: two notches down are 160 of 400, or 0.4; half
  // a notch up takes off 40, or 0.1, giving 0.3; turning the wheel over the button leaves the list
  // alone; and 100 notches, 8000 units, stop at the end, 1.
  TestHost host;
  // 80 units a notch over 400 of travel; toward the player (negative) scrolls down the list.
  Outcome o = runScript(host,
                        "wheel Canvas/List -2\n"
                        "expect scrollbar Canvas/ListBar 0.4\n"
                        "wheel Canvas/List 0.5\n"
                        "expect scrollbar Canvas/ListBar 0.3\n"
                        "wheel Canvas/Add -3\n"
                        "expect scrollbar Canvas/ListBar 0.3\n"
                        "wheel Canvas/List -100\n"
                        "expect scrollbar Canvas/ListBar 1\n");
  EXPECT_EQ(o.code, 0) << o.output;
  host.game.find("Canvas/List")->setActive(false);
  o = runScript(host, "wheel Canvas/List 1\nwheel Canvas/Nowhere 1\n");
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.output, "script line 2: expected an object at Canvas/Nowhere, found none\n");
  // The list was left at its end, so a notch upward that had got through would have lowered the
  // bar to 0.8.
  EXPECT_EQ(host.game.find("Canvas/ListBar")->getComponent<Scrollbar>()->value(), 1.0f);
}

TEST(Script, AHiddenButtonTakesNoClick) {
  TestHost host;
  host.game.find("Canvas/Add")->setActive(false);
  // The click on the hidden button does not fail the script, so the unchanged score is what shows
  // that it had no effect. A visible button would have given 35 coins.
  EXPECT_EQ(runScript(host, "click Canvas/Add\nexpect text Canvas/Score 0 coins\n").code, 0);
}

TEST(Script, FailedExpectationsSayWhereWhatAndWhatWasFound) {
  const std::pair<const char*, const char*> cases[] = {
      {"frames 2\nexpect text Canvas/Score 35 coins\n",
       "script line 2: expected text \"35 coins\" at Canvas/Score, found \"0 coins\"\n"},
      {"expect visible Canvas/PausePanel\n", "script line 1: expected Canvas/PausePanel visible, found hidden\n"},
      {"expect hidden Canvas/Nowhere\n", "script line 1: expected Canvas/Nowhere hidden, found no such object\n"},
      {"expect record levels 1\n", "script line 1: expected record levels = 1, found 0\n"},
      {"expect scene 1\n", "script line 1: expected scene 1, found scene 2\n"},
      {"expect log before the script\n",
       "script line 1: expected a log line containing \"before the script\", found none since the script began\n"},
      {"autopilot on\n", "script line 1: expected a jeep for the autopilot, found no jeep in this scene\n"},
  };
  for (auto [text, message] : cases) {
    TestHost host;
    // This line is in the log before the script starts, so "expect log" has to skip it. It is
    // written for every case but matters to just that one.
    host.game.engine().log().write("before the script");
    const Outcome o = runScript(host, text);
    EXPECT_EQ(o.code, 1) << text;
    EXPECT_EQ(o.output, message) << text;
  }
}

TEST(Script, TextsInAFailureAreEscaped) {
  TestHost host;
  // The newline is put into the text directly, as no script line could hold one. It has to differ
  // from the space in the expected text, and it is shown as a backslash and n so that the failure
  // stays on one line of output.
  host.game.find("Canvas/Score")->getComponent<Text>()->text = "two\nlines";
  const Outcome o = runScript(host, "expect text Canvas/Score two lines\n");
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.output, "script line 1: expected text \"two lines\" at Canvas/Score, found \"two\\nlines\"\n");
}

TEST(Script, StopsAtTheFirstFailure) {
  TestHost host;
  const Outcome o = runScript(host, "expect scene 5\nrecord set levels 9\n");
  EXPECT_EQ(o.code, 1);
  // The record still reads 0 and not 9, so the command after the failed check did not run. A
  // failed script therefore leaves behind just the changes made before its failure.
  EXPECT_EQ(host.game.record().getInt("levels"), 0);
}

TEST(Script, DumpListsTheTreeAndTheRecord) {
  TestHost host;
  // The value is set on the record itself, so the dump has to read the game's current record and
  // not something the script wrote.
  host.game.record().setInt("levels", 4);
  const Outcome o = runScript(host, "dump\n");
  EXPECT_NE(o.output.find("Canvas/Score text=\"0 coins\""), std::string::npos) << o.output;
  EXPECT_NE(o.output.find("Canvas/PausePanel [inactive]"), std::string::npos);
  EXPECT_NE(o.output.find("levels 4"), std::string::npos);
  // The newline in the searched text pins the end of the line: nothing may follow the value. In
  // the same way Canvas/Add must stand bare, since a button that can be used gets no mark, while
  // the locked one does.
  EXPECT_NE(o.output.find("Canvas/Fuel fill=0.35\n"), std::string::npos);
  EXPECT_NE(o.output.find("Canvas/Gear scrollbar=1\n"), std::string::npos);
  EXPECT_NE(o.output.find("Canvas/Locked [not interactable]\n"), std::string::npos);
  EXPECT_NE(o.output.find("Canvas/Add\n"), std::string::npos);
}

TEST(Script, ASettingChangesThePlayersSettingsAsThePanelWould) {
  TestHost host;
  game::PlayerSettings settings;
  // The engine is handed the address of this local object, so the script's changes can be read
  // from it below. It is declared after the host and so is destroyed before it, which is one more
  // reason to keep this pointer from being used later.
  host.game.engine().provide(&settings);
  const Outcome o = runScript(host,
                              "setting leftHanded 1\n"
                              "setting oneThumb 1\n"
                              "setting colourBlind 1\n"
                              "setting tiltSensitivity 175\n"
                              "setting oneThumb 0\n");
  EXPECT_EQ(o.code, 0) << o.output;
  EXPECT_TRUE(settings.leftHanded);
  // The script sets oneThumb to 1 and later to 0, so the last command wins, and a setting can be
  // switched off as well as on.
  EXPECT_FALSE(settings.oneThumb);
  EXPECT_TRUE(settings.colourBlind);
  EXPECT_EQ(settings.tiltSensitivity, 175);

  // Passing null takes the settings away again. The type has to be spelled out, because it cannot
  // be deduced from nullptr.
  host.game.engine().provide<game::PlayerSettings>(nullptr);
  const Outcome none = runScript(host, "setting leftHanded 0\n");
  // With no settings provided the command must fail, not pass without effect. Only a part of the
  // message is compared, so the rest of its wording may change.
  EXPECT_NE(none.code, 0);
  EXPECT_NE(none.output.find("the player's settings"), std::string::npos) << none.output;
}
