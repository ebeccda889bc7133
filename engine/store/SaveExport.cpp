#include "engine/store/SaveExport.h"

#include <array>
#include <charconv>
#include <limits>

#include "engine/core/Log.h"

namespace engine::saveexport {
namespace {

constexpr std::string_view kRecordSection = "record";
constexpr std::string_view kSettingsSection = "settings";

std::array<uint32_t, 256> crcTable() {
  std::array<uint32_t, 256> t{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[n] = c;
  }
  return t;
}

std::string hex8(uint32_t v) {
  char buf[9];
  const auto [p, ec] = std::to_chars(buf, buf + 8, v, 16);
  (void)ec;
  std::string s(buf, p);
  return std::string(8 - s.size(), '0') + s;
}

// Reads the file a line at a time; a last line without its LF is cut short.
struct Lines {
  std::string_view text;
  std::size_t pos = 0;
  int number = 0;
  bool next(std::string_view& line) {
    if (pos >= text.size()) return false;
    const std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) return false;
    line = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    return true;
  }
};

std::string safe(std::string_view s) { return "'" + logSafe(s, 60) + "'"; }

template <typename T>
bool number(std::string_view s, T& out, int base = 10) {
  if (s.empty() || s[0] == '+') return false;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, base);
  return ec == std::errc() && p == s.data() + s.size();
}

// "WORD REST" split at the first space.
std::pair<std::string_view, std::string_view> split(std::string_view line) {
  const std::size_t sp = line.find(' ');
  if (sp == std::string_view::npos) return {line, {}};
  return {line.substr(0, sp), line.substr(sp + 1)};
}

}  // namespace

uint32_t crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = crcTable();
  uint32_t c = 0xFFFFFFFFu;
  for (const char ch : bytes) c = table[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string writeText(const Rows& record, const Rows& settings) {
  std::string out = std::string(kMagic) + "\nformat " + std::to_string(kFormatVersion) + "\n";
  out += "section " + std::string(kRecordSection) + " " + std::to_string(record.size()) + "\n";
  for (const auto& [key, value] : record) out += key + " " + std::to_string(value) + "\n";
  out += "section " + std::string(kSettingsSection) + " " + std::to_string(settings.size()) + "\n";
  for (const auto& [key, value] : settings) out += key + " " + std::to_string(value) + "\n";
  out += "end\n";
  out += "crc32 " + hex8(crc32(out)) + "\n";
  return out;
}

namespace {

// The settings section's lines: each a "KEY VALUE" the check passes, no key
// twice. Returns what is wrong, or empty.
std::string readSettings(Lines& lines, std::size_t count, const SettingCheck& check, Rows& out) {
  std::string_view line;
  for (std::size_t i = 0; i < count; ++i) {
    if (!lines.next(line)) return "the settings section is cut short";
    const auto [key, valueText] = split(line);
    const std::string at = "line " + std::to_string(lines.number) + ": ";
    int64_t value = 0;
    if (key.empty()) return at + "a setting without a name";
    if (!number(valueText, value)) return "the value of the setting " + safe(key) + " is not a whole number";
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
      return "the value of the setting " + safe(key) + " is out of range (" + safe(valueText) + ")";
    std::string why = check ? check(key, value) : "it holds the setting " + safe(key) + ", which this Skyjeep does not have";
    // The check may quote the key as it stands in the file.
    if (!why.empty()) return at + logSafe(why, 200);
    for (const auto& [seen, v] : out)
      if (seen == key) return "it holds the setting " + safe(key) + " twice";
    out.emplace_back(std::string(key), static_cast<int32_t>(value));
  }
  return {};
}

}  // namespace

Parsed parseText(std::string_view text, const std::function<bool(std::string_view)>& acceptsKey,
                 const SettingCheck& checkSetting) {
  Parsed r;
  auto fail = [&](std::string why) {
    r.record.clear();
    r.settings.clear();
    r.hasSettings = false;
    r.error = std::move(why);
    return r;
  };
  if (text.empty()) return fail("the file is empty");
  Lines lines{text};
  std::string_view line;
  if (!lines.next(line) || line != kMagic) return fail("not a Skyjeep save (it does not begin with SKYJEEP-SAVE)");
  if (!lines.next(line)) return fail("cut short after its first line");
  const auto [word, ver] = split(line);
  int version = 0;
  if (word != "format" || !number(ver, version) || version < 1) return fail("line 2 is not a save format number");
  if (version > kFormatVersion)
    return fail("written by a newer Skyjeep (save format " + std::to_string(version) + "; this one reads format " +
                std::to_string(kFormatVersion) + ")");

  // The checksum line is the last; everything before it is what it covers.
  if (text.back() != '\n') return fail("cut short (its last line is incomplete)");
  const std::size_t lastStart = text.rfind('\n', text.size() - 2);
  const std::string_view body = text.substr(0, lastStart + 1);
  const auto [crcWord, crcHex] = split(text.substr(lastStart + 1, text.size() - lastStart - 2));
  uint32_t stored = 0;
  if (crcWord != "crc32" || crcHex.size() != 8 || !number(crcHex, stored, 16))
    return fail("cut short (no checksum at its end)");
  if (crc32(body) != stored) return fail("damaged (its checksum does not match its content)");

  lines = Lines{body};
  lines.next(line);
  lines.next(line);
  bool sawRecord = false, sawEnd = false;
  while (lines.next(line)) {
    if (sawEnd) return fail("line " + std::to_string(lines.number) + " follows the end of the save");
    if (line == "end") {
      sawEnd = true;
      continue;
    }
    const auto [sw, rest] = split(line);
    const auto [name, countText] = split(rest);
    std::size_t count = 0;
    if (sw != "section" || !number(countText, count))
      return fail("line " + std::to_string(lines.number) + " is not a section header");
    if (name == kSettingsSection) {
      if (version < 2) return fail("it holds a settings section, which a format 1 save cannot");
      if (r.hasSettings) return fail("it holds the settings section twice");
      r.hasSettings = true;
      if (std::string why = readSettings(lines, count, checkSetting, r.settings); !why.empty())
        return fail(std::move(why));
      continue;
    }
    if (name != kRecordSection) return fail("it holds a section " + safe(name) + " this Skyjeep does not know");
    if (sawRecord) return fail("it holds the record section twice");
    sawRecord = true;
    for (std::size_t i = 0; i < count; ++i) {
      if (!lines.next(line)) return fail("the record section is cut short");
      const auto [key, valueText] = split(line);
      if (key.empty() || !acceptsKey(key))
        return fail("line " + std::to_string(lines.number) + " holds the key " + safe(key) +
                    ", which the Player record does not use");
      int64_t value = 0;
      if (!number(valueText, value)) return fail("the value of " + safe(key) + " is not a whole number");
      if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return fail("the value of " + safe(key) + " is out of range (" + safe(valueText) + ")");
      for (const auto& [seen, v] : r.record)
        if (seen == key) return fail("it holds the key " + safe(key) + " twice");
      r.record.emplace_back(std::string(key), static_cast<int32_t>(value));
    }
  }
  if (!sawEnd) return fail("cut short (no end line)");
  if (!sawRecord) return fail("it holds no record section");
  return r;
}

}  // namespace engine::saveexport
