#include "app/Settings.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/DataFolder.h"
#include "platform/UrlOpener.h"

namespace app {

namespace {

using nlohmann::json;

int lineAt(const std::string& text, std::size_t offset) {
  offset = std::min(offset, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// The line of a key: its first appearance as a key after `from` (JSON keeps
// no positions; settings keys are few and distinct, so this finds the one meant).
std::size_t keyOffset(const std::string& text, const std::string& key, std::size_t from) {
  const std::string quoted = "\"" + key + "\"";
  for (std::size_t at = text.find(quoted, from); at != std::string::npos; at = text.find(quoted, at + 1)) {
    std::size_t after = at + quoted.size();
    while (after < text.size() && std::isspace(static_cast<unsigned char>(text[after]))) ++after;
    if (after < text.size() && text[after] == ':') return at;
  }
  return from;
}

struct Reader {
  const std::string& text;
  const std::string& file;
  std::string error;     // the one fatal message
  std::string warnings;  // refused addresses, unknown keys

  std::string where(const std::string& path, std::size_t offset) const {
    return file + " line " + std::to_string(lineAt(text, offset)) + ", key '" + path + "'";
  }

  bool string(const json& obj, const std::string& key, const std::string& path, std::size_t base, std::string& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_string()) {
      error = where(path, keyOffset(text, key, base)) + ": expected text";
      return false;
    }
    out = it->get<std::string>();
    return true;
  }

  bool address(const json& obj, const std::string& key, std::size_t base, std::string& out) {
    std::string value = out;
    if (!string(obj, key, key, base, value)) return false;
    if (value == out) return true;
    if (!platform::isOpenableUrl(value)) {
      warnings += where(key, keyOffset(text, key, base)) + ": refused '" + value +
                  "' (only http:// and https:// addresses are opened); keeping the default\n";
      return true;
    }
    out = value;
    return true;
  }

  void unknownKeys(const json& obj, std::initializer_list<const char*> known, const std::string& prefix,
                   std::size_t base) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      bool ok = false;
      for (const char* k : known) ok = ok || it.key() == k;
      if (!ok) warnings += where(prefix + it.key(), keyOffset(text, it.key(), base)) + ": unknown key, ignored\n";
    }
  }
};

}  // namespace

std::filesystem::path defaultSettingsPath() { return platform::userConfigDir() / "settings.json"; }

SettingsLoad parseSettings(const std::string& text, const std::string& fileName) {
  SettingsLoad out;
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    const std::size_t at = e.byte > 0 ? e.byte - 1 : 0;
    out.message = fileName + " line " + std::to_string(lineAt(text, at)) +
                  ": not valid JSON; starting on the default settings";
    return out;
  }
  Reader r{text, fileName, {}, {}};
  Settings s;
  auto fatal = [&] {
    out.message = r.error + "; starting on the default settings";
    return out;
  };
  if (!doc.is_object()) {
    r.error = fileName + " line 1, key '': expected an object of settings";
    return fatal();
  }
  if (!r.address(doc, "storePageUrl", 0, s.game.storePageUrl)) return fatal();
  if (!r.string(doc, "shareTitle", "shareTitle", 0, s.game.shareTitle)) return fatal();
  if (!r.address(doc, "privacyPolicyUrl", 0, s.game.privacyPolicyUrl)) return fatal();
  r.unknownKeys(doc, {"storePageUrl", "shareTitle", "privacyPolicyUrl", "ads"}, "", 0);
  if (auto ads = doc.find("ads"); ads != doc.end()) {
    const std::size_t base = keyOffset(text, "ads", 0);
    if (!ads->is_object()) {
      r.error = r.where("ads", base) + ": expected an object";
      return fatal();
    }
    const json& a = *ads;
    struct Id {
      const char* key;
      std::string* field;
    };
    const Id ids[] = {{"bannerId", &s.game.bannerId},
                      {"rectBannerId", &s.game.rectBannerId},
                      {"interstitialId", &s.game.interstitialId},
                      {"secondaryGameId", &s.game.secondaryGameId},
                      {"rewardedVideoId", &s.game.primaryRewardedVideoId}};
    for (const Id& id : ids)
      if (!r.string(a, id.key, std::string("ads.") + id.key, base, *id.field)) return fatal();
    if (auto f = a.find("fill"); f != a.end()) {
      if (!f->is_boolean()) {
        r.error = r.where("ads.fill", keyOffset(text, "fill", base)) + ": expected true or false";
        return fatal();
      }
      s.ads.fill = f->get<bool>();
    }
    if (auto l = a.find("latencySeconds"); l != a.end()) {
      if (!l->is_number() || !std::isfinite(l->get<double>()) || l->get<double>() < 0.0 || l->get<double>() > 60.0) {
        r.error = r.where("ads.latencySeconds", keyOffset(text, "latencySeconds", base)) +
                  ": expected a number of seconds from 0 to 60";
        return fatal();
      }
      s.ads.latencySeconds = l->get<double>();
    }
    r.unknownKeys(a,
                  {"bannerId", "rectBannerId", "interstitialId", "secondaryGameId", "rewardedVideoId", "fill",
                   "latencySeconds"},
                  "ads.", base);
  }
  out.settings = s;
  if (!r.warnings.empty()) {
    r.warnings.pop_back();
    out.message = r.warnings;
  }
  return out;
}

SettingsLoad loadSettings(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    SettingsLoad out;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) out.message = file.string() + ": cannot be read; starting on the default settings";
    return out;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parseSettings(text.str(), file.string());
}

}  // namespace app
