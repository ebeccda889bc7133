#include "app/Settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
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

// Walks the document once before it is built, keeping the path of keys to
// where it is, so that what the parser refuses (a syntax error, a number past
// a double's range) is named by its line and its key rather than thrown.
class Scanner : public nlohmann::json_sax<json> {
 public:
  std::size_t errorAt = 0;  // byte offset of the refusal
  std::string errorPath;    // the key it was in ("ads.latencySeconds", "[0]", "" at the top)
  std::string what;         // why

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override {
    levels_.push_back({false, false, {}, 0});
    return true;
  }
  bool key(string_t& k) override {
    levels_.back().keyed = true;
    levels_.back().key = k;
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override {
    levels_.push_back({true, false, {}, 0});
    return true;
  }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) override {
    errorAt = position > 0 ? position - 1 : 0;
    errorPath = path();
    // 406: a number the parser read but a double cannot hold.
    what = e.id == 406 ? "number out of range ('" + engine::logSafe(token) + "')" : "not valid JSON";
    return false;
  }

 private:
  struct Level {
    bool array;
    bool keyed;         // in an object: a key was read
    std::string key;    // in an object: the key whose value is being read
    std::size_t index;  // in an array: the element being read
  };
  std::vector<Level> levels_;

  bool value() {
    if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
    return true;
  }
  bool close() {
    levels_.pop_back();
    return value();
  }
  std::string path() const {
    std::string p;
    for (const Level& l : levels_) {
      if (l.array) {
        p += "[" + std::to_string(l.index) + "]";
      } else if (l.keyed) {
        if (!p.empty()) p += ".";
        p += l.key;
      }
    }
    return p;
  }
};

// Past this many warnings (unknown keys, refused addresses) the rest are counted, not listed.
constexpr int kMaxWarnings = 10;

struct Reader {
  const std::string& text;
  const std::string& file;
  std::string error;     // the one fatal message
  std::string warnings;  // refused addresses, unknown keys
  int warned = 0;        // warnings given, the unlisted included

  // The file and the key come from outside the program: escaped and cut in the message.
  std::string where(const std::string& path, std::size_t offset) const {
    return engine::logSafe(file, 400) + " line " + std::to_string(lineAt(text, offset)) + ", key '" +
           engine::logSafe(path) + "'";
  }

  void warn(const std::string& path, const std::string& key, std::size_t base, const std::string& what) {
    if (++warned <= kMaxWarnings) warnings += where(path, keyOffset(text, key, base)) + ": " + what + "\n";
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
      warn(key, key, base,
           "refused '" + engine::logSafe(value) + "' (only http:// and https:// addresses are opened); keeping the default");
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
      if (!ok) warn(prefix + it.key(), it.key(), base, "unknown key, ignored");
    }
  }
};

}  // namespace

std::filesystem::path defaultSettingsPath() { return platform::userConfigDir() / "settings.json"; }

namespace {

// The reading proper; parseSettings keeps every exception of the JSON library inside.
SettingsLoad read(const std::string& text, const std::string& fileName) {
  SettingsLoad out;
  Scanner scan;
  if (!json::sax_parse(text, &scan)) {
    out.message = engine::logSafe(fileName, 400) + " line " + std::to_string(lineAt(text, scan.errorAt)) +
                  ", key '" + engine::logSafe(scan.errorPath) + "': " + scan.what +
                  "; starting on the default settings";
    return out;
  }
  // The scan found nothing the parser refuses, so this builds the document without throwing.
  const json doc = json::parse(text, nullptr, false);
  Reader r{text, fileName, {}, {}, 0};
  Settings s;
  auto fatal = [&] {
    out.message = r.error + "; starting on the default settings";
    return out;
  };
  if (doc.is_discarded() || !doc.is_object()) {
    r.error = r.where("", 0) + ": expected an object of settings";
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
  if (r.warned > kMaxWarnings)
    r.warnings += engine::logSafe(fileName, 400) + ": " + std::to_string(r.warned - kMaxWarnings) +
                  " more warnings not listed\n";
  if (!r.warnings.empty()) {
    r.warnings.pop_back();
    out.message = r.warnings;
  }
  return out;
}

}  // namespace

SettingsLoad parseSettings(const std::string& text, const std::string& fileName) {
  try {
    return read(text, fileName);
  } catch (const json::exception& e) {
    // Not expected after the scan; if the library still throws, the file is still only a bad file.
    SettingsLoad out;
    out.message = engine::logSafe(fileName, 400) + " line 1, key '': " + engine::logSafe(e.what()) +
                  "; starting on the default settings";
    return out;
  }
}

SettingsLoad loadSettings(const std::filesystem::path& file) {
  SettingsLoad out;
  const std::string name = engine::logSafe(file.string(), 400);
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    out.message = name + ": is a folder, not a settings file; starting on the default settings";
    return out;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (std::filesystem::exists(file, ec)) out.message = name + ": cannot be read; starting on the default settings";
    return out;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parseSettings(text.str(), file.string());
}

}  // namespace app
