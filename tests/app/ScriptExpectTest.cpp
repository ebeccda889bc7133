// The QA script's checks of the interface's state and of what the game asked
// of the device (addresses, shares, quitting, screenshots): read when the
// script is read, passing on the right value and failing on a wrong one.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "app/script/Script.h"
#include "tests/app/ScriptTestHost.h"

using scripttest::Outcome;
using scripttest::runScript;
using scripttest::TestHost;

// Each script goes to parse() alone, with no host and no frame, so an error here shows that the
// refusal comes from reading the script. The whole message is compared, including the line number
// and the escaped form of the bad word.
TEST(ScriptExpect, NewVerbsRefuseBadArgumentsBeforeTheScriptRuns) {
  // The cases sit on the edges of each rule: nan and inf are refused although they read as
  // numbers, 1.0 is no whole texture limit, and 17 is one past the top. Verbs that take free text
  // say "at least 1" because the text may hold several words, while "expect quit" takes none.
  const std::pair<const char*, const char*> cases[] = {
      {"expect fill Canvas/Fuel\n", "line 1: \"expect fill\" takes 2 arguments, got 1"},
      {"expect fill Canvas/Fuel 1.5\n", "line 1: \"expect fill\" takes a value from 0 to 1, not '1.5'"},
      {"expect fill Canvas/Fuel nan\n", "line 1: \"expect fill\" takes a value from 0 to 1, not 'nan'"},
      {"expect fill Canvas/Fuel -0.1\n", "line 1: \"expect fill\" takes a value from 0 to 1, not '-0.1'"},
      {"expect scrollbar Canvas/Gear inf\n", "line 1: \"expect scrollbar\" takes a value from 0 to 1, not 'inf'"},
      {"expect scrollbar Canvas/Gear\n", "line 1: \"expect scrollbar\" takes 2 arguments, got 1"},
      {"expect interactable Canvas/Add true\n", "line 1: \"expect interactable\" takes yes or no, not 'true'"},
      {"expect audio off\n", "line 1: \"expect audio\" takes paused or playing, not 'off'"},
      {"expect audio\n", "line 1: \"expect audio\" takes 1 argument, got 0"},
      {"expect texture-limit 17\n", "line 1: \"expect texture-limit\" takes a texture limit from 0 to 16, not '17'"},
      {"expect texture-limit -1\n", "line 1: \"expect texture-limit\" takes a texture limit from 0 to 16, not '-1'"},
      {"expect texture-limit 1.0\n", "line 1: \"expect texture-limit\" takes a texture limit from 0 to 16, not '1.0'"},
      {"expect opened\n", "line 1: \"expect opened\" takes at least 1 arguments, got 0"},
      {"expect shared\n", "line 1: \"expect shared\" takes at least 1 arguments, got 0"},
      {"expect quit now\n", "line 1: \"expect quit\" takes 0 arguments, got 1"},
      {"expect quit\nframes 1\n", "line 2: nothing can follow \"expect quit\" (line 1): the game ends there"},
      {"screenshot shot.jpg\n", "line 1: \"screenshot\" takes a file ending in .png, not 'shot.jpg'"},
      {"screenshot .png\n", "line 1: \"screenshot\" takes a file ending in .png, not '.png'"},
      // Letter case is folded for the letters only: a control byte is no dot.
      {"screenshot shot\x0epng\n", "line 1: \"screenshot\" takes a file ending in .png, not 'shot\\x0epng'"},
      {"screenshot\n", "line 1: \"screenshot\" takes 1 argument, got 0"},
      {"expect fill Canvas/Fuel 0.5\x1b[2J\n", "line 1: \"expect fill\" takes a value from 0 to 1, not '0.5\\x1b[2J'"},
  };
  for (auto [text, error] : cases) EXPECT_EQ(app::script::parse(text).error, error) << text;
  // The accepted scripts hold the limits themselves, 0, 1 and 16, so the ranges include both ends.
  // An address may contain a space, the .png ending may be in capitals, and comments or blank
  // lines may follow "expect quit" because they are not commands.
  for (const char* fine : {"expect fill name:Fuel 0\n", "expect scrollbar Canvas/Gear 1\n",
                           "expect interactable Canvas/Add no\n", "expect audio playing\n", "expect texture-limit 16\n",
                           "expect opened https://example.com/a b\n", "screenshot out/Shot.PNG\n",
                           "frames 1\nexpect quit\n# the end\n\n"})
    EXPECT_EQ(app::script::parse(fine).error, "") << fine;
}

TEST(ScriptExpect, ReadsTheInterfaceAndTheServicesAsTheyAre) {
  TestHost host;
  host.quality.textureLimit = 2;
  // The mark splits the list of opened addresses: with a mark of 1, the entry at index 0 counts as
  // opened before the script, and the one pushed next, at index 1, is the one that "expect opened"
  // can find.
  host.opened = {"https://before.example"};
  host.openedMark = 1;
  host.opened.push_back("https://store.example/app");
  host.shared.push_back("Skyjeep https://store.example/app");
  // A fill is compared with a small tolerance: the image holds 0.35, so both 0.35 and 0.3504 pass
  // here, while 0.352 fails in AWrongValueFailsWithWhatWasFound. A scrollbar such as Canvas/Gear
  // counts for "expect interactable" just as a button does.
  const Outcome o = runScript(host,
                              "expect fill Canvas/Fuel 0.35\n"
                              "expect fill name:Fuel 0.3504\n"
                              "expect scrollbar Canvas/Gear 1\n"
                              "expect interactable Canvas/Add yes\n"
                              "expect interactable name:Locked no\n"
                              "expect interactable Canvas/Gear yes\n"
                              "expect audio playing\n"
                              "expect texture-limit 2\n"
                              "expect opened https://store.example/app\n"
                              "expect shared Skyjeep https://store.example/app\n"
                              "expect text name:Score 0 coins\n");
  EXPECT_EQ(o.code, 0) << o.output;

  // The same host serves a second script, so the audio state is read when the command runs and not
  // remembered from the first run, which found it playing.
  host.audio.setPaused(true);
  EXPECT_EQ(runScript(host, "expect audio paused\n").code, 0);
}

// name: finds the first active object of that name, in the active scene
// first, then among the survivors; an inactive one is passed over.
TEST(ScriptExpect, NameFindsTheFirstActiveObjectOfThatName) {
  TestHost host;
  engine::Engine& e = host.game.engine();
  // The survivor is made first and is at this point the one object with that name, so the lookup
  // has to go on from the active scene to the persistent one.
  engine::GameObject& keeper = e.scenes().persistentScene().createObject("Keeper");
  keeper.addComponent<engine::ui::Text>().text = "survivor";
  EXPECT_EQ(runScript(host, "expect text name:Keeper survivor\n").code, 0);

  // The twin is created after the survivor yet wins, which shows that the active scene takes
  // precedence over the order of creation.
  engine::GameObject& twin = e.scenes().activeScene()->createObject("Keeper");
  twin.addComponent<engine::ui::Text>().text = "scene";
  EXPECT_EQ(runScript(host, "expect text name:Keeper scene\n").code, 0);
  // Switching the twin off, without destroying it, must let the search go on to the survivor
  // instead of stopping at an inactive match.
  twin.setActive(false);
  EXPECT_EQ(runScript(host, "expect text name:Keeper survivor\n").code, 0);
  // With both objects inactive nothing is left to match, and the failure reads the same as for a
  // name that does not exist.
  keeper.setActive(false);
  EXPECT_EQ(runScript(host, "expect text name:Keeper x\n").output,
            "script line 1: expected text \"x\" at name:Keeper, found no such object\n");
}

TEST(ScriptExpect, AWrongValueFailsWithWhatWasFound) {
  // An object that exists but lacks the needed component gets its own message, different from a
  // missing object. Values are printed with three decimals, so 0.352 against 0.350 still shows the
  // difference.
  const std::pair<const char*, const char*> cases[] = {
      {"expect fill Canvas/Fuel 0.352\n", "script line 1: expected fill 0.352 at Canvas/Fuel, found 0.350\n"},
      {"expect fill Canvas/Score 1\n", "script line 1: expected fill 1.000 at Canvas/Score, found an object without an image\n"},
      {"frames 1\nexpect scrollbar Canvas/Gear 0\n", "script line 2: expected scrollbar 0.000 at Canvas/Gear, found 1.000\n"},
      {"expect scrollbar Canvas/Fuel 0\n",
       "script line 1: expected scrollbar 0.000 at Canvas/Fuel, found an object without a scrollbar\n"},
      {"expect interactable Canvas/Locked yes\n", "script line 1: expected Canvas/Locked interactable yes, found no\n"},
      {"expect interactable Canvas/Add no\n", "script line 1: expected Canvas/Add interactable no, found yes\n"},
      {"expect interactable Canvas/Score yes\n",
       "script line 1: expected Canvas/Score interactable yes, found an object without a button, toggle or scrollbar\n"},
      {"expect interactable name:Nobody yes\n", "script line 1: expected name:Nobody interactable yes, found no such object\n"},
      {"expect audio paused\n", "script line 1: expected audio paused, found playing\n"},
      {"expect texture-limit 1\n", "script line 1: expected texture limit 1, found 0\n"},
      {"expect opened https://before.example\n",
       "script line 1: expected the address \"https://before.example\" opened, found none since the script began\n"},
      {"expect shared Skyjeep\n", "script line 1: expected \"Skyjeep\" shared, found none since the script began\n"},
      {"frames 2\nexpect quit\n", "script line 2: expected the game to have asked to quit, found it running\n"},
      {"screenshot shot.png\n",
       "script line 1: expected a screenshot, found the headless game (screenshot needs the window game)\n"},
  };
  // Every case gets a fresh host, so frames run or state changed by one script cannot alter what
  // the next one finds.
  for (auto [text, message] : cases) {
    TestHost host;
    host.opened = {"https://before.example"};
    // Both lists hold an entry and both marks equal the list's length, so "found none since the
    // script began" comes from the marks and not from empty lists.
    host.openedMark = 1;
    host.shared = {"Skyjeep https://store.example/app"};
    host.sharedMark = 1;
    const Outcome o = runScript(host, text);
    EXPECT_EQ(o.code, 1) << text;
    EXPECT_EQ(o.output, message) << text;
  }
}

// The run ends where the game asked to end: no frame more, and the script's
// next command must be expect quit.
TEST(ScriptExpect, AQuitEndsTheRunAtOnce) {
  {
    TestHost host;
    // The wait asks for far more than three frames, 600 at the 60 a second of the default host, so
    // a count of exactly 3 shows that the quit cut it short. "expect quit" then passes.
    host.quitter->frames = 3;
    const std::uint64_t before = host.game.engine().clock().frameCount();
    const Outcome o = runScript(host, "wait 10\nexpect quit\n");
    EXPECT_EQ(o.code, 0) << o.output;
    EXPECT_EQ(host.game.engine().clock().frameCount() - before, 3u);
  }
  {
    TestHost host;
    host.quitter->frames = 3;
    const Outcome o = runScript(host, "frames 5\nexpect text Canvas/Score 0 coins\nexpect quit\n");
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.output, "script line 2: expected \"expect text\" to run, found the game had asked to quit\n");
  }
  {
    // Asked for on the last frame of the script: the script still ran to its end.
    TestHost host;
    // The quit comes on the second of two frames, when no command is left to run, so a script need
    // not end with "expect quit" to pass.
    host.quitter->frames = 2;
    EXPECT_EQ(runScript(host, "frames 2\n").code, 0);
  }
}

TEST(ScriptExpect, TheWindowGameWaitsInRealTimeAndSavesScreenshots) {
  TestHost host;
  // Without a fixed delta the host stands for the window game: "wait" is measured on the real
  // clock instead of being turned into a set number of frames, and "screenshot" is allowed.
  host.delta.reset();
  const std::uint64_t before = host.game.engine().clock().frameCount();
  const auto start = std::chrono::steady_clock::now();
  const Outcome o = runScript(host, "wait 0.05\nscreenshot out.png\n");
  EXPECT_EQ(o.code, 0) << o.output;
  // Both the time and the frame count are lower bounds, since a slow machine may take longer and
  // the number of frames in 50 ms depends on its speed.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
  EXPECT_GE(host.game.engine().clock().frameCount() - before, 2u);
  EXPECT_EQ(host.screenshotFile, "out.png");
  EXPECT_TRUE(host.screenshotTaken);

  host.screenshotWrites = false;
  EXPECT_EQ(runScript(host, "screenshot nowhere/out.png\nframes 1\n").output,
            "script line 1: expected a screenshot saved, found it could not be written to 'nowhere/out.png'\n");
}

// The window closed under the script: what needs no frame still runs, a
// command owed frames fails.
TEST(ScriptExpect, AClosedWindowEndsTheScript) {
  TestHost host;
  host.delta.reset();
  const auto parsed = app::script::parse("frames 1\nexpect text Canvas/Score 0 coins\nwait 30\n");
  ASSERT_EQ(parsed.error, "");
  std::ostringstream out;
  // The session is driven by hand here, so that the window can close between two frames: step()
  // returns true while the script wants a frame, and the caller then runs that frame.
  app::script::Session s(parsed.commands, host, out);
  ASSERT_TRUE(s.step());
  host.game.frames(1);
  ASSERT_TRUE(s.step());  // the wait under way
  host.game.frames(1);
  s.stop("the window was closed");
  EXPECT_TRUE(s.over());
  EXPECT_EQ(s.result(), 1);
  EXPECT_EQ(out.str(), "script line 3: expected the script to run to its end, found the window was closed\n");

  const auto fine = app::script::parse("frames 1\nexpect text Canvas/Score 0 coins\n");
  std::ostringstream out2;
  app::script::Session t(fine.commands, host, out2);
  ASSERT_TRUE(t.step());
  host.game.frames(1);
  // The one frame asked for has run, but the text check has not been reached by a step(). stop()
  // has to run it, and since it needs no frame the script ends with success.
  t.stop("the window was closed");
  EXPECT_EQ(t.result(), 0) << out2.str();
}
