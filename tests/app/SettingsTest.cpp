// The settings file: values read, defaults kept, and bad input named by
// file, line and key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Settings.h"

namespace {

using app::parseSettings;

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
  EXPECT_EQ(g.bannerId + g.rectBannerId + g.interstitialId + g.secondaryGameId + g.primaryRewardedVideoId, "brisv");
  EXPECT_FALSE(r.settings.ads.fill);
  EXPECT_DOUBLE_EQ(r.settings.ads.latencySeconds, 1.5);
}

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
      {"{\n  \"shareTitle\": \"x\",\n  \"ads\": {\n}", "s.json line 4: not valid JSON; starting on the default settings"},
  };
  const app::Settings defaults;
  for (const Case& c : cases) {
    const auto r = parseSettings(c.text, "s.json");
    EXPECT_EQ(r.message, c.message) << c.text;
    EXPECT_EQ(r.settings.game.shareTitle, defaults.game.shareTitle);
    EXPECT_EQ(r.settings.ads.fill, defaults.ads.fill);
  }
}

TEST(Settings, AnAddressOtherThanHttpIsRefusedAndItsDefaultKept) {
  const auto r = parseSettings("{\n  \"shareTitle\": \"ok\",\n  \"storePageUrl\": \"file:///etc/passwd\"\n}", "s.json");
  EXPECT_EQ(r.message,
            "s.json line 3, key 'storePageUrl': refused 'file:///etc/passwd' (only http:// and https:// addresses are "
            "opened); keeping the default");
  EXPECT_EQ(r.settings.game.storePageUrl, app::Settings().game.storePageUrl);
  EXPECT_EQ(r.settings.game.shareTitle, "ok");
}

TEST(Settings, AMissingFileMeansTheDefaultsSilently) {
  const auto dir = std::filesystem::temp_directory_path() / "skyjeep-settings-test";
  std::filesystem::remove_all(dir);
  auto r = app::loadSettings(dir / "settings.json");
  EXPECT_EQ(r.message, "");
  EXPECT_EQ(r.settings.game.storePageUrl, app::Settings().game.storePageUrl);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "settings.json") << "{ \"shareTitle\": \"from the file\" }";
  r = app::loadSettings(dir / "settings.json");
  EXPECT_EQ(r.settings.game.shareTitle, "from the file");
  std::filesystem::remove_all(dir);
}

}  // namespace
