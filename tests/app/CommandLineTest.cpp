// The command line: what is understood, and a clear message for what is not.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using app::Options;
using app::parseCommandLine;

// Puts one accepted line after another through the parser and checks the fields that line is
// about. An empty error means success, and where it is streamed after the check a refusal shows
// the parser's own message. Optional fields are read through value_or with a fallback that differs
// from the expected value, so a missing option fails the comparison instead of reading an empty
// optional.
TEST(CommandLine, UnderstoodForms) {
  auto r = parseCommandLine({});
  EXPECT_TRUE(r.error.empty());
  EXPECT_EQ(r.options.command, Options::Command::Play);
  // Unset, not an empty string: the caller can tell that no folder was given.
  EXPECT_FALSE(r.options.dataDir);

  // --seconds is here because --headless needs something to end the run; alone it is refused in
  // the last test.
  r = parseCommandLine({"--headless", "--seconds", "5", "--data-dir", "/tmp/x"});
  EXPECT_TRUE(r.error.empty());
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.dataDir.value_or(""), "/tmp/x");

  // A value may be joined with '=' or be the next word; both forms must give the same folder.
  r = parseCommandLine({"record", "--data-dir=/saves"});
  EXPECT_TRUE(r.error.empty());
  EXPECT_EQ(r.options.command, Options::Command::Record);
  EXPECT_EQ(r.options.dataDir.value_or(""), "/saves");
  r = parseCommandLine({"ghosts", "--data-dir", "/saves"});
  EXPECT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.options.command, Options::Command::Ghosts);
  EXPECT_EQ(r.options.dataDir.value_or(""), "/saves");
  // ghosts takes no word of its own, unlike export and import, which take one file.
  EXPECT_EQ(parseCommandLine({"ghosts", "3"}).error, "unexpected argument '3'");

  // The file a save travels in, before or after the options, used as given.
  r = parseCommandLine({"export", "my save.txt", "--data-dir", "/saves"});
  EXPECT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.options.command, Options::Command::Export);
  EXPECT_EQ(r.options.transferFile, "my save.txt");
  EXPECT_EQ(r.options.dataDir.value_or(""), "/saves");
  // Each list element is one word, so the spaces and the ';' inside it must not split the name.
  r = parseCommandLine({"import", "--data-dir=/saves", "../a;rm -rf b"});
  EXPECT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.options.command, Options::Command::Import);
  EXPECT_EQ(r.options.transferFile, "../a;rm -rf b");

  r = parseCommandLine({"--settings", "my settings.json"});
  EXPECT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.options.settings.value_or(""), "my settings.json");
  // Parsed afresh right after a line that set it, so this would also catch a value carried over
  // from one call to the next.
  EXPECT_FALSE(parseCommandLine({}).options.settings);

  EXPECT_EQ(parseCommandLine({"--help"}).options.command, Options::Command::Help);
  EXPECT_EQ(parseCommandLine({"--version"}).options.command, Options::Command::Version);
  // --version wins over an option for playing that came before it.
  EXPECT_EQ(parseCommandLine({"--level", "3", "--version"}).options.command, Options::Command::Version);

  // The debug log on stderr too, for playing as for printing the record.
  EXPECT_FALSE(parseCommandLine({}).options.verbose);
  // Here --level is what gives the headless run its end, so no --seconds is needed.
  r = parseCommandLine({"--headless", "--level", "2", "--verbose"});
  EXPECT_TRUE(r.error.empty()) << r.error;
  EXPECT_TRUE(r.options.verbose);
  r = parseCommandLine({"record", "-v"});
  EXPECT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.options.command, Options::Command::Record);
  EXPECT_TRUE(r.options.verbose);

  // Mixes both value forms in one line. 90.5 has an exact binary form, so comparing the double for
  // equality below is sound.
  r = parseCommandLine({"--headless", "--level", "12", "--jeep=3", "--autopilot", "--seconds", "90.5", "--script",
                        "qa.txt"});
  EXPECT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.options.level.value_or(0), 12);
  EXPECT_EQ(r.options.jeep, 3);
  EXPECT_TRUE(r.options.autopilot);
  EXPECT_EQ(r.options.seconds.value_or(0), 90.5);
  EXPECT_EQ(r.options.script.value_or(""), "qa.txt");

  // Width comes first, so 480x854 is a portrait window. The two numbers differ, so swapped sides
  // would fail.
  r = parseCommandLine({"--size", "480x854"});
  EXPECT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.options.width.value_or(0), 480);
  EXPECT_EQ(r.options.height.value_or(0), 854);
  EXPECT_FALSE(parseCommandLine({}).options.width);

  // The two ends of the range, 1 and 1048576, are both accepted; their neighbours 0 and 1048577
  // are among the refusals below. The fallback 0 lies outside the range, so it cannot pass for a
  // given value.
  r = parseCommandLine({"--device-memory", "1"});
  EXPECT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.options.deviceMemoryMB.value_or(0), 1);
  EXPECT_EQ(parseCommandLine({"--device-memory=1048576"}).options.deviceMemoryMB.value_or(0), 1048576);
  EXPECT_FALSE(parseCommandLine({}).options.deviceMemoryMB);

  // A value that really starts with "--" is given with '='.
  r = parseCommandLine({"--data-dir=--odd folder"});
  EXPECT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.options.dataDir.value_or(""), "--odd folder");
}

// Where the game starts: scene 0 unless told; a level and its scene agree; a
// gameplay scene alone starts on its first level.
TEST(CommandLine, TheStartIsTheFirstLaunchUnlessToldOtherwise) {
  // An empty level means that none was chosen, as in scenes 0 and 1, which hold no level.
  struct Case {
    std::vector<std::string> args;
    int scene;
    std::optional<int> level;
  };
  // The rows fit ten levels to a scene, starting at scene 2: scene = 2 + (level - 1) / 10 in whole
  // numbers. Level 10 gives 2 + 0 = 2, level 12 gives 2 + 1 = 3 and level 50 gives 2 + 4 = 6.
  // Backwards, scene 6 starts on level (6 - 2) * 10 + 1 = 41. Levels 10, 31, 40 and 50 sit at the
  // edges of their scenes, where a slip by one would show.
  const Case cases[] = {
      {{}, 0, std::nullopt},
      {{"--scene", "0"}, 0, std::nullopt},
      {{"--scene=1"}, 1, std::nullopt},
      {{"--level", "12"}, 3, 12},
      {{"--level", "10"}, 2, 10},
      {{"--level", "50"}, 6, 50},
      {{"--scene", "2"}, 2, 1},
      {{"--scene", "6"}, 6, 41},
      {{"--scene", "5", "--level", "40"}, 5, 40},
      {{"--level", "31", "--scene", "5"}, 5, 31},
      // The headless game with something to end it.
      {{"--headless", "--seconds", "8"}, 0, std::nullopt},
      {{"--headless", "--scene", "1", "--script", "qa.skj"}, 1, std::nullopt},
      {{"--headless", "--scene", "3"}, 3, 11},
      {{"record", "--data-dir", "/saves"}, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto r = parseCommandLine(c.args);
    // Compared with "" so that a failure prints the message itself. The arguments are streamed
    // too, since all rows share these lines and the line number alone would not tell which row
    // failed.
    EXPECT_EQ(r.error, "") << testing::PrintToString(c.args);
    EXPECT_EQ(r.options.scene, c.scene) << testing::PrintToString(c.args);
    // Compares the optionals themselves: a level of 0 would not pass for no level.
    EXPECT_EQ(r.options.level, c.level) << testing::PrintToString(c.args);
  }
}

// Holds the parser to the whole text of each message, so a change of wording, range or quoting
// there needs the same change here. "needs" marks a missing value and "takes" one that was given
// but does not fit; both name the option, and "takes" quotes the value.
TEST(CommandLine, BadInputNamesWhatIsWrong) {
  // Limits are tried one step outside: levels 0 and 51, jeep 12, scenes -1 and 7, window sides 239
  // and 7681. "7x" and "2GB" start with a good number and must still fail as a whole. "nan" needs
  // its own row because it compares false with both limits, so a check for too small or too large
  // alone would let it through. 99999999999 does not fit in 32 bits and must be refused, not
  // wrapped into the range. A command counts only as the first word, so "record" after --headless
  // is a stray argument.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--fullscreen-please"}, "unknown flag '--fullscreen-please'"},
      {{"--foo"}, "unknown flag '--foo'"},
      {{"--version=2"}, "unknown flag '--version=2'"},
      {{"--data-dir"}, "option '--data-dir' needs a folder"},
      {{"--data-dir="}, "option '--data-dir' needs a folder"},
      {{"--data-dir", ""}, "option '--data-dir' needs a folder"},
      {{"play"}, "unexpected argument 'play'"},
      {{"--headless", "record"}, "unexpected argument 'record'"},
      {{"--headless", "export", "x"}, "unexpected argument 'export'"},
      {{"export"}, "'export' needs the file to write"},
      {{"import", "--data-dir", "/saves"}, "'import' needs the file to read"},
      {{"import", ""}, "unexpected argument ''"},
      {{"import", "a", "b"}, "unexpected argument 'b'"},
      {{"record", "a"}, "unexpected argument 'a'"},
      {{"--level", "0"}, "option '--level' takes a level from 1 to 50, not '0'"},
      {{"--level", "51"}, "option '--level' takes a level from 1 to 50, not '51'"},
      {{"--level=7x"}, "option '--level' takes a level from 1 to 50, not '7x'"},
      {{"--jeep", "12"}, "option '--jeep' takes a jeep from 0 to 11, not '12'"},
      {{"--seconds", "-3"}, "option '--seconds' takes a number of seconds above 0 and up to 1000000, not '-3'"},
      {{"--seconds", "nan"}, "option '--seconds' takes a number of seconds above 0 and up to 1000000, not 'nan'"},
      {{"--seconds", "inf"}, "option '--seconds' takes a number of seconds above 0 and up to 1000000, not 'inf'"},
      {{"--seconds", "1e10"}, "option '--seconds' takes a number of seconds above 0 and up to 1000000, not '1e10'"},
      {{"--seconds=1000000.5"},
       "option '--seconds' takes a number of seconds above 0 and up to 1000000, not '1000000.5'"},
      {{"--script"}, "option '--script' needs a file"},
      // The next word is another option: the value is missing, not "--level".
      {{"--data-dir", "--level", "3"}, "option '--data-dir' needs a folder"},
      {{"--script", "--headless"}, "option '--script' needs a file"},
      {{"--settings", "--seconds", "5"}, "option '--settings' needs a file"},
      {{"--level", "--jeep", "2"}, "option '--level' needs a level"},
      {{"--screenshot", "--frames", "5"}, "option '--screenshot' needs a file"},
      {{"--size", "854"}, "option '--size' takes a window size WxH, each side from 240 to 7680 pixels, not '854'"},
      {{"--size", "239x480"},
       "option '--size' takes a window size WxH, each side from 240 to 7680 pixels, not '239x480'"},
      {{"--size=854x7681"},
       "option '--size' takes a window size WxH, each side from 240 to 7680 pixels, not '854x7681'"},
      {{"--size", "854x480x2"},
       "option '--size' takes a window size WxH, each side from 240 to 7680 pixels, not '854x480x2'"},
      {{"--size", "x480"}, "option '--size' takes a window size WxH, each side from 240 to 7680 pixels, not 'x480'"},
      // A player's words are escaped in the message: a newline cannot start a line of its own.
      {{"--level", "3\nskyjeep: all fine"}, "option '--level' takes a level from 1 to 50, not '3\\nskyjeep: all fine'"},
      {{"--unknown\x1b[2J"}, "unknown flag '--unknown\\x1b[2J'"},
      {{"--settings"}, "option '--settings' needs a file"},
      {{"--settings="}, "option '--settings' needs a file"},
      {{"--device-memory"}, "option '--device-memory' needs a number of megabytes"},
      {{"--device-memory", "--headless"}, "option '--device-memory' needs a number of megabytes"},
      {{"--device-memory", "0"}, "option '--device-memory' takes a number of megabytes from 1 to 1048576, not '0'"},
      {{"--device-memory", "-512"},
       "option '--device-memory' takes a number of megabytes from 1 to 1048576, not '-512'"},
      {{"--device-memory=1048577"},
       "option '--device-memory' takes a number of megabytes from 1 to 1048576, not '1048577'"},
      {{"--device-memory", "99999999999"},
       "option '--device-memory' takes a number of megabytes from 1 to 1048576, not '99999999999'"},
      {{"--device-memory", "2GB"}, "option '--device-memory' takes a number of megabytes from 1 to 1048576, not '2GB'"},
      {{"--device-memory", "1.5"}, "option '--device-memory' takes a number of megabytes from 1 to 1048576, not '1.5'"},
      {{"--scene"}, "option '--scene' needs a scene"},
      {{"--scene", "7"}, "option '--scene' takes a scene from 0 to 6, not '7'"},
      {{"--scene=-1"}, "option '--scene' takes a scene from 0 to 6, not '-1'"},
      {{"--scene", "menu"}, "option '--scene' takes a scene from 0 to 6, not 'menu'"},
      {{"--scene", "1", "--level", "3"}, "option '--scene' 1 does not hold level 3 (it is played in scene 2)"},
      {{"--level", "11", "--scene", "2"}, "option '--scene' 2 does not hold level 11 (it is played in scene 3)"},
      {{"--scene", "0", "--level", "1"}, "option '--scene' 0 does not hold level 1 (it is played in scene 2)"},
      // Headless without a level there is nothing to finish: the run needs an end.
      {{"--headless"},
       "the headless game in scene 0 has no level to finish: give it --seconds S, a --script or a --level"},
      {{"--headless", "--scene", "1", "--autopilot"},
       "the headless game in scene 1 has no level to finish: give it --seconds S, a --script or a --level"},
  };
  // Each row expects a single message even when more words follow the bad one. Both strings are
  // printed on a mismatch, and the expected one leads back to its row.
  for (const auto& [args, message] : cases) EXPECT_EQ(parseCommandLine(args).error, message);
}
