// The settings reader on any bytes: no exception, and what it promises the
// game holds whatever the file says.
#include <cmath>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Settings.h"
#include "platform/UrlOpener.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

constexpr const char* kFatal = "; starting on the default settings";

bool endsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool sameAsDefaults(const app::Settings& s) {
  const app::Settings d;
  const auto& g = s.game;
  const auto& h = d.game;
  return g.storePageUrl == h.storePageUrl && g.shareTitle == h.shareTitle && g.privacyPolicyUrl == h.privacyPolicyUrl &&
         g.bannerId == h.bannerId && g.rectBannerId == h.rectBannerId && g.interstitialId == h.interstitialId &&
         g.secondaryGameId == h.secondaryGameId && g.primaryRewardedVideoId == h.primaryRewardedVideoId &&
         s.ads.fill == d.ads.fill && s.ads.latencySeconds == d.ads.latencySeconds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const app::SettingsLoad r = fuzz::noThrow([&] { return app::parseSettings(text, "fuzz.json"); });

  // The stand-ins' latency is a real number of seconds from 0 to 60.
  const double latency = r.settings.ads.latencySeconds;
  fuzz::check(std::isfinite(latency) && latency >= 0.0 && latency <= 60.0, "the latency is from 0 to 60 s",
              std::to_string(latency));
  // Only an address the opener accepts replaces a default.
  const app::Settings defaults;
  fuzz::check(r.settings.game.storePageUrl == defaults.game.storePageUrl ||
                  platform::isOpenableUrl(r.settings.game.storePageUrl),
              "the store address is http(s) or the default", r.settings.game.storePageUrl);
  fuzz::check(r.settings.game.privacyPolicyUrl == defaults.game.privacyPolicyUrl ||
                  platform::isOpenableUrl(r.settings.game.privacyPolicyUrl),
              "the privacy address is http(s) or the default", r.settings.game.privacyPolicyUrl);

  // A file the JSON library refuses is reported, and the game starts on the defaults.
  const bool valid = nlohmann::json::accept(text);
  if (!valid) fuzz::check(endsWith(r.message, kFatal), "a file that is not JSON is reported", r.message);
  if (endsWith(r.message, kFatal)) fuzz::check(sameAsDefaults(r.settings), "a bad file means the defaults");
  if (r.message.empty()) fuzz::check(valid, "a file read without a word is valid JSON");

  // Each line of the message names the file and a line of it, and fits in one log line.
  const long lines = 1 + static_cast<long>(std::count(text.begin(), text.end(), '\n'));
  std::size_t count = 0;
  for (std::size_t at = 0; at < r.message.size();) {
    std::size_t nl = r.message.find('\n', at);
    if (nl == std::string::npos) nl = r.message.size();
    const std::string_view line = std::string_view(r.message).substr(at, nl - at);
    fuzz::checkLogLine(line);
    const long n = fuzz::numberAfter(line, "fuzz.json line ");
    const bool counted = line.substr(0, 11) == "fuzz.json: " && line.find(" more warnings not listed") != line.npos;
    fuzz::check(counted || (n >= 1 && n <= lines), "a message line names the file and a line of it", line);
    ++count;
    at = nl + 1;
  }
  fuzz::check(count <= 11, "at most ten warnings and a count of the rest", r.message.substr(0, 500));
  return 0;
}
