// The QA script language: what it understands, and that its checks go
// through the same paths as a player and really fail when they should.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/script/Script.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/ScriptTestHost.h"
#include "tests/kit/TestGame.h"

using namespace engine::ui;
using engine::GameObject;
using engine::Scene;

using scripttest::Outcome;
using scripttest::runScript;
using scripttest::TestHost;

TEST(Script, ParseErrorsNameTheLine) {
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
  };
  for (auto [text, error] : cases) EXPECT_EQ(app::script::parse(text).error, error) << text;
  for (const char* fine : {"wait 0\n", "wait 86400\n", "wait 0.25\n", "frames 0\n", "frames 5184000\n",
                           "expect timescale 0\n", "key f12\n", "record set coins -7\n"})
    EXPECT_EQ(app::script::parse(fine).error, "") << fine;
}

TEST(Script, WaitAndFramesRunTheFramesTheySay) {
  TestHost host;
  const auto& clock = host.game.engine().clock();
  const std::uint64_t before = clock.frameCount();
  EXPECT_EQ(runScript(host, "wait 0.5\nframes 7\nwait 0\n").code, 0);
  EXPECT_EQ(clock.frameCount() - before, 37u);
}

TEST(Script, AFolderOrAMissingFileIsNamed) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "skyjeep-script-file-test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string text, error;
  EXPECT_FALSE(app::script::readScriptFile(dir, text, error));
  EXPECT_EQ(error, "cannot read script '" + dir.string() + "': it is a folder");
  EXPECT_FALSE(app::script::readScriptFile(dir / "none.skj", text, error));
  EXPECT_EQ(error, "cannot read script '" + (dir / "none.skj").string() + "': no such file");
  std::ofstream(dir / "qa.skj") << "frames 2\n";
  EXPECT_TRUE(app::script::readScriptFile(dir / "qa.skj", text, error)) << error;
  EXPECT_EQ(text, "frames 2\n");
  fs::remove_all(dir);
}

TEST(Script, TextKeepsItsSpacesToTheEndOfTheLine) {
  const auto p = app::script::parse("expect text Canvas/Score 35 coins  \nexpect log    IS THE GIVESTARS\n");
  ASSERT_EQ(p.commands.size(), 2u);
  EXPECT_EQ(p.commands[0].words[0], "Canvas/Score");
  EXPECT_EQ(p.commands[0].rest, "35 coins");
  EXPECT_EQ(p.commands[1].rest, "IS THE GIVESTARS");

  // Only spaces and tabs part words: a vertical tab or a carriage return inside
  // a line stays in its word, in the words and in the text alike.
  const auto q = app::script::parse("expect text Canvas/Score\v35 coins\nexpect text Canvas/Score \rcoins\r\n");
  ASSERT_EQ(q.commands.size(), 2u);
  EXPECT_EQ(q.commands[0].words[0], "Canvas/Score\v35");
  EXPECT_EQ(q.commands[0].rest, "coins");
  EXPECT_EQ(q.commands[1].words[1], "\rcoins");
  EXPECT_EQ(q.commands[1].rest, "\rcoins");
}

TEST(Script, ClicksKeysAndRecordGoThroughTheGame) {
  TestHost host;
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
  EXPECT_EQ(host.back->presses, 1);
  EXPECT_EQ(host.game.record().getInt("totalcoins"), 3000);
}

TEST(Script, AHiddenButtonTakesNoClick) {
  TestHost host;
  host.game.find("Canvas/Add")->setActive(false);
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
    host.game.engine().log().write("before the script");
    const Outcome o = runScript(host, text);
    EXPECT_EQ(o.code, 1) << text;
    EXPECT_EQ(o.output, message) << text;
  }
}

TEST(Script, TextsInAFailureAreEscaped) {
  TestHost host;
  host.game.find("Canvas/Score")->getComponent<Text>()->text = "two\nlines";
  const Outcome o = runScript(host, "expect text Canvas/Score two lines\n");
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.output, "script line 1: expected text \"two lines\" at Canvas/Score, found \"two\\nlines\"\n");
}

TEST(Script, StopsAtTheFirstFailure) {
  TestHost host;
  const Outcome o = runScript(host, "expect scene 5\nrecord set levels 9\n");
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(host.game.record().getInt("levels"), 0);
}

TEST(Script, DumpListsTheTreeAndTheRecord) {
  TestHost host;
  host.game.record().setInt("levels", 4);
  const Outcome o = runScript(host, "dump\n");
  EXPECT_NE(o.output.find("Canvas/Score text=\"0 coins\""), std::string::npos) << o.output;
  EXPECT_NE(o.output.find("Canvas/PausePanel [inactive]"), std::string::npos);
  EXPECT_NE(o.output.find("levels 4"), std::string::npos);
  EXPECT_NE(o.output.find("Canvas/Fuel fill=0.35\n"), std::string::npos);
  EXPECT_NE(o.output.find("Canvas/Gear scrollbar=1\n"), std::string::npos);
  EXPECT_NE(o.output.find("Canvas/Locked [not interactable]\n"), std::string::npos);
  EXPECT_NE(o.output.find("Canvas/Add\n"), std::string::npos);
}
