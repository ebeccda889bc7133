// The settings file: values read, defaults kept, and bad input named by
// file, line and key.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/Settings.h"

namespace {

using app::parseSettings;

// An empty message is how parseSettings says it had nothing to complain about, so it is checked
// alongside the values.
TEST(Settings, ReadsEveryValue) {
  const auto r = parseSettings(R"({
  "storePageUrl": "https://store.example/skyjeep",
  "shareTitle": "Jump!",
  "privacyPolicyUrl": "http://example.org/privacy",
  "ads": {
    "bannerId": "b", "rectBannerId": "r", "interstitialId": "i",
    "secondaryGameId": "s", "rewardedVideoId": "v",
    "fill": false, "latencySeconds": 1.5
  }
})",
                                "settings.json");
  EXPECT_EQ(r.message, "");
  const auto& g = r.settings.game;
  EXPECT_EQ(g.storePageUrl, "https://store.example/skyjeep");
  EXPECT_EQ(g.shareTitle, "Jump!");
  EXPECT_EQ(g.privacyPolicyUrl, "http://example.org/privacy");
  // Each id is one distinct letter, so joining them checks five fields at once: two swapped ids
  // would spell something other than "brisv". The file's rewardedVideoId arrives in
  // primaryRewardedVideoId.
  EXPECT_EQ(g.bannerId + g.rectBannerId + g.interstitialId + g.secondaryGameId + g.primaryRewardedVideoId, "brisv");
  EXPECT_FALSE(r.settings.ads.fill);
  EXPECT_DOUBLE_EQ(r.settings.ads.latencySeconds, 1.5);
}

// Errors of this kind give up the whole file: the message is compared in full, and the settings
// must be the defaults even where a valid value came before the bad one.
TEST(Settings, BadInputGetsOneMessageNamingFileLineAndKeyAndTheDefaults) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"{\n  \"shareTitle\": \"x\",\n  \"ads\": { \"fill\": \"yes\" }\n}",
       "s.json line 3, key 'ads.fill': expected true or false; starting on the default settings"},
      {"{\n  \"shareTitle\": 7\n}", "s.json line 2, key 'shareTitle': expected text; starting on the default settings"},
      {"{\n\"ads\": {\n  \"latencySeconds\": -1\n}}",
       "s.json line 3, key 'ads.latencySeconds': expected a number of seconds from 0 to 60; starting on the default "
       "settings"},
      {"{\n  \"ads\": {\n    \"rewardedVideoId\": [1]\n  }\n}",
       "s.json line 3, key 'ads.rewardedVideoId': expected text; starting on the default settings"},
      {"{\n  \"shareTitle\": \"x\",\n  \"ads\": {\n}",
       "s.json line 4, key 'ads': not valid JSON; starting on the default settings"},
      {"", "s.json line 1, key '': not valid JSON; starting on the default settings"},
      {"[\"a\",\n \"b\" \"c\"]", "s.json line 2, key '[2]': not valid JSON; starting on the default settings"},
      {"7", "s.json line 1, key '': expected an object of settings; starting on the default settings"},
      // Numbers past a double's range: the parser refuses them, anywhere in the file.
      {"{\n\"ads\": {\n  \"fill\": true,\n  \"latencySeconds\": 1e400\n}}",
       "s.json line 4, key 'ads.latencySeconds': number out of range ('1e400'); starting on the default settings"},
      {"{\n  \"shareTitle\": 1e309\n}",
       "s.json line 2, key 'shareTitle': number out of range ('1e309'); starting on the default settings"},
      {"[1e400]", "s.json line 1, key '[0]': number out of range ('1e400'); starting on the default settings"},
      {"{\"ads\": {\"x\": [0, {\"y\":\n -1E+400}]}}",
       "s.json line 2, key 'ads.x[1].y': number out of range ('-1E+400'); starting on the default settings"},
      {"{\n  \"shareTitle\": \"x\",\n  \"somethingNew\": 1E+400\n}",
       "s.json line 3, key 'somethingNew': number out of range ('1E+400'); starting on the default settings"},
  };
  // Taken from a default-constructed object, so the test keeps working when a default changes.
  const app::Settings defaults;
  for (const Case& c : cases) {
    const auto r = parseSettings(c.text, "s.json");
    EXPECT_EQ(r.message, c.message) << c.text;
    // The first case sets shareTitle to "x" before the bad "fill"; getting the default here shows
    // that the good value was dropped too.
    EXPECT_EQ(r.settings.game.shareTitle, defaults.game.shareTitle);
    EXPECT_EQ(r.settings.ads.fill, defaults.ads.fill);
  }
}

// A refused address is milder than a value of the wrong type: that one key falls back to its
// default, and the rest of the file still applies.
TEST(Settings, AnAddressOtherThanHttpIsRefusedAndItsDefaultKept) {
  const auto r = parseSettings("{\n  \"shareTitle\": \"ok\",\n  \"storePageUrl\": \"file:///etc/passwd\"\n}", "s.json");
  EXPECT_EQ(r.message,
            "s.json line 3, key 'storePageUrl': refused 'file:///etc/passwd' (only http:// and https:// addresses are "
            "opened); keeping the default");
  EXPECT_EQ(r.settings.game.storePageUrl, app::Settings().game.storePageUrl);
  EXPECT_EQ(r.settings.game.shareTitle, "ok");
}

TEST(Settings, ValuesFromTheFileAreEscapedAndCutInTheMessage) {
  // A newline in an address cannot forge a log line of its own; a NUL cannot cut the message short.
  auto r = parseSettings("{\"storePageUrl\": \"ftp://x\\nskyjeep: settings fine\\u0000 and more\"}", "s.json");
  // The doubled backslashes mean the message holds a backslash and a letter where the input had a
  // control character: newline becomes \n and NUL becomes \x00.
  EXPECT_EQ(r.message,
            "s.json line 1, key 'storePageUrl': refused 'ftp://x\\nskyjeep: settings fine\\x00 and more' (only "
            "http:// and https:// addresses are opened); keeping the default");

  // A refused megabyte of address is not logged in full.
  r = parseSettings("{\"privacyPolicyUrl\": \"javascript:" + std::string(1 << 20, 'a') + "\"}", "s.json");
  EXPECT_EQ(r.message.find('\n'), std::string::npos);
  EXPECT_LT(r.message.size(), 400u) << r.message.substr(0, 400);
  // The size reported is that of the full address, not of the shortened text: 11 bytes of
  // "javascript:" plus 1048576 letters make 1048587.
  EXPECT_NE(r.message.find("(1048587 bytes)"), std::string::npos) << r.message.substr(0, 400);

  // An unknown key and the file's own name are outside input too.
  r = parseSettings("{\"a\\nb\\u001b[2J\": 1}", "my\nsettings.json");
  // An unknown key is a warning, so the message ends in "ignored" and does not mention starting on
  // the defaults.
  EXPECT_EQ(r.message, "my\\nsettings.json line 1, key 'a\\nb\\x1b[2J': unknown key, ignored");
  // The same file name now goes through the error message rather than the warning, and must be
  // escaped there as well.
  r = parseSettings("{\"shareTitle\": true}", "my\nsettings.json");
  EXPECT_EQ(r.message, "my\\nsettings.json line 1, key 'shareTitle': expected text; starting on the default settings");
}

// Ten warnings are listed and the remainder is summed up in one closing line, so a file full of
// unknown keys cannot flood the log.
TEST(Settings, ManyWarningsAreCountedNotListed) {
  std::string text = "{";
  for (int i = 0; i < 5000; ++i) text += "\"unknown" + std::to_string(i) + "\": 1,\n";
  // The one known key comes last, which shows that reading goes on after the warnings stop being
  // listed.
  text += "\"shareTitle\": \"still read\"}";
  const auto r = parseSettings(text, "s.json");
  EXPECT_EQ(r.settings.game.shareTitle, "still read");
  // Each of the ten listed warnings ends in a newline and the closing count does not, giving ten
  // newlines; 5000 less 10 leaves the 4990 it names.
  EXPECT_EQ(std::count(r.message.begin(), r.message.end(), '\n'), 10) << r.message;
  EXPECT_NE(r.message.find("s.json line 1, key 'unknown0': unknown key, ignored\n"), std::string::npos) << r.message;
  EXPECT_NE(r.message.find("\ns.json: 4990 more warnings not listed"), std::string::npos) << r.message;
}

TEST(Settings, AMissingFileMeansTheDefaultsSilently) {
  const auto dir = std::filesystem::temp_directory_path() / "skyjeep-settings-test";
  // Clears what an interrupted earlier run may have left, or the file might exist when the test
  // needs it missing.
  std::filesystem::remove_all(dir);
  auto r = app::loadSettings(dir / "settings.json");
  EXPECT_EQ(r.message, "");
  EXPECT_EQ(r.settings.game.storePageUrl, app::Settings().game.storePageUrl);
  std::filesystem::create_directories(dir);
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // loadSettings reads it. The folder has to exist by now, because a file stream does not create
  // one.
  std::ofstream(dir / "settings.json") << "{ \"shareTitle\": \"from the file\" }";
  r = app::loadSettings(dir / "settings.json");
  EXPECT_EQ(r.settings.game.shareTitle, "from the file");
  std::filesystem::remove_all(dir);
}

// Unlike a missing file, a folder at the settings path is reported. The message gives no line or
// key, as there was no text to parse.
TEST(Settings, AFolderIsNamedAsOneAndTheDefaultsKept) {
  const auto dir = std::filesystem::temp_directory_path() / "skyjeep-settings-folder";
  std::filesystem::create_directories(dir);
  const auto r = app::loadSettings(dir);
  EXPECT_EQ(r.message, dir.string() + ": is a folder, not a settings file; starting on the default settings");
  EXPECT_EQ(r.settings.game.shareTitle, app::Settings().game.shareTitle);
  std::filesystem::remove_all(dir);
}

}  // namespace
