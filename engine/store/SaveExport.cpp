/*
 * Turns a save's record, settings and ghosts into one line-based text and reads such a text back.
 * writeText lays out a magic line, a format line, three counted sections, an end line and a CRC-32
 * of all that stands before it, with ghost data as base64. parseText first settles format and
 * checksum, then starts again at the top and takes each section's rows from the same Lines cursor,
 * asking the caller's checks what may come in. On an error it returns the reason and no rows, so a
 * caller gets a whole save or none.
 */
#include "engine/store/SaveExport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "engine/core/Log.h"

namespace engine::saveexport {
namespace {

// The writer and the reader share these names, so changing one would make saves already written
// fail as holding an unknown section.
constexpr std::string_view kRecordSection = "record";
constexpr std::string_view kGhostsSection = "ghosts";
constexpr std::string_view kSettingsSection = "settings";

// Each entry is what eight single-bit steps make of that byte value, so crc32 can take a byte in
// one lookup. The polynomial is the usual CRC-32 one with its bits reversed, hence the right
// shifts; entry 1 comes out as 0x77073096.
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
  // to_chars writes no leading zeros, while parseText insists on eight digits: 0x1a2b has to go
  // out as 00001a2b.
  std::string s(buf, p);
  return std::string(8 - s.size(), '0') + s;
}

// Reads the file a line at a time; a last line without its LF is cut short.
struct Lines {
  std::string_view text;
  std::size_t pos = 0;
  // After next() this is the 1-based number of the line just handed out, as the error messages
  // quote it.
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

// Takes the whole of s or fails. from_chars stops at the first character that does not fit, so the
// end pointer tells 12 from 12x; it skips no blanks, so a doubled space between fields fails too,
// as does a number too large for T.
template <typename T>
bool number(std::string_view s, T& out, int base = 10) {
  if (s.empty() || s[0] == '+') return false;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, base);
  return ec == std::errc() && p == s.data() + s.size();
}

// "WORD REST" split at the first space.
std::pair<std::string_view, std::string_view> split(std::string_view line) {
  const std::size_t sp = line.find(' ');
  // The empty second part is refused by number() and blobFrom, so a missing field is caught where
  // it is used.
  if (sp == std::string_view::npos) return {line, {}};
  return {line.substr(0, sp), line.substr(sp + 1)};
}

// --- The ghosts section -------------------------------------------------

std::string blobText(const std::vector<std::uint8_t>& bytes) { return bytes.empty() ? "-" : base64(bytes); }

bool blobFrom(std::string_view text, std::vector<std::uint8_t>& bytes) {
  // A lone dash stands for no bytes. Empty text has to be refused below because unbase64 accepts
  // it as zero bytes, and a line that ends after its time would then pass as a ghost.
  if (text == "-") return bytes.clear(), true;
  return !text.empty() && unbase64(text, bytes);
}

void writeGhosts(std::string& out, const Ghosts& ghosts) {
  out += "section " + std::string(kGhostsSection) + " " + std::to_string(ghosts.size()) + "\n";
  for (const GhostRow& g : ghosts)
    out += std::to_string(g.level) + " " + std::to_string(g.timeMs) + " " + blobText(g.splits) + " " +
           blobText(g.samples) + "\n";
}

// Reads count ghost lines; what is wrong with them, or empty.
std::string readGhosts(Lines& lines, std::size_t count, const GhostCheck& check, Ghosts& out) {
  std::string_view line;
  // The count comes from the file, so no memory is reserved by it; one that is too large just runs
  // out of lines.
  for (std::size_t i = 0; i < count; ++i) {
    if (!lines.next(line)) return "the ghosts section is cut short";
    const std::string where = "line " + std::to_string(lines.number);
    const auto [levelText, rest] = split(line);
    const auto [timeText, blobs] = split(rest);
    const auto [splitsText, samplesText] = split(blobs);
    GhostRow g;
    if (!number(levelText, g.level) || g.level < 1) return where + " does not begin with a level";
    if (!number(timeText, g.timeMs) || g.timeMs < 1) return where + " holds no time for the ghost of level " + safe(levelText);
    if (!blobFrom(splitsText, g.splits) || !blobFrom(samplesText, g.samples) || samplesText.find(' ') != std::string_view::npos)
      return where + " holds a ghost that is not base64";
    // Compares parsed levels rather than text, so 3 and 03 count as the same ghost.
    for (const GhostRow& seen : out)
      if (seen.level == g.level) return "it holds the ghost of level " + std::to_string(g.level) + " twice";
    if (check)
      if (std::string why = check(g); !why.empty()) return where + ": " + logSafe(why, 120);
    out.push_back(std::move(g));
  }
  return {};
}

}  // namespace

std::string base64(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    uint32_t v = static_cast<uint32_t>(bytes[i]) << 16;
    if (n > 1) v |= static_cast<uint32_t>(bytes[i + 1]) << 8;
    if (n > 2) v |= bytes[i + 2];
    // n bytes fill n + 1 characters and the rest is padding. The single byte 0x4D gives v =
    // 0x4D0000, whose first two six-bit groups are 19 and 16, so it is written TQ==.
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 0x3f] : '=';
  }
  return out;
}

bool unbase64(std::string_view text, std::vector<std::uint8_t>& bytes) {
  // After a failure bytes may still hold the groups decoded so far, so go by the return value.
  bytes.clear();
  if (text.size() % 4 != 0) return false;
  const auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Padding counts only in the last group; anywhere else an equals sign has no value and fails.
    const std::size_t pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
    // Refuses an equals sign followed by something else: in TQ=A the third character alone makes
    // pad 1.
    if (pad == 1 && text[i + 2] == '=') return false;
    uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      // Padded places add zero bits, so v has its full 24 bits in a short group too: TQ== gives
      // 0x4D0000, of which only the top byte is kept.
      const int d = k >= 4 - pad ? 0 : value(text[i + k]);
      if (d < 0) return false;
      v = v << 6 | static_cast<uint32_t>(d);
    }
    bytes.push_back(static_cast<std::uint8_t>(v >> 16));
    if (pad < 2) bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    if (pad < 1) bytes.push_back(static_cast<std::uint8_t>(v));
  }
  return true;
}

uint32_t crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = crcTable();
  uint32_t c = 0xFFFFFFFFu;
  for (const char ch : bytes) c = table[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Keys go out unescaped, so they must hold no space or line feed: the reader splits a row at its
// first space.
std::string writeText(const Rows& record, const Rows& settings, const Ghosts& ghosts) {
  std::string out = std::string(kMagic) + "\nformat " + std::to_string(kFormatVersion) + "\n";
  out += "section " + std::string(kRecordSection) + " " + std::to_string(record.size()) + "\n";
  for (const auto& [key, value] : record) out += key + " " + std::to_string(value) + "\n";
  out += "section " + std::string(kSettingsSection) + " " + std::to_string(settings.size()) + "\n";
  for (const auto& [key, value] : settings) out += key + " " + std::to_string(value) + "\n";
  writeGhosts(out, ghosts);
  out += "end\n";
  // The sum is taken before this line is appended, so it covers everything through the line feed
  // after end, the same span parseText checks.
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
    // Wider than the stored type, so that 3000000000 is reported as out of range and not as
    // something other than a whole number.
    int64_t value = 0;
    if (key.empty()) return at + "a setting without a name";
    if (!number(valueText, value)) return "the value of the setting " + safe(key) + " is not a whole number";
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
      return "the value of the setting " + safe(key) + " is out of range (" + safe(valueText) + ")";
    // Comes after the range test, so the check never sees a value the cast below would change.
    // Without a check every setting is refused, whereas readGhosts without one lets every
    // well-formed ghost in.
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

// acceptsKey is called without testing that it is set, so it must be; the other two checks may be
// empty.
Parsed parseText(std::string_view text, const std::function<bool(std::string_view)>& acceptsKey,
                 const SettingCheck& checkSetting, const GhostCheck& checkGhost) {
  Parsed r;
  // Sections already read are emptied too, so an error never comes with half a save.
  auto fail = [&](std::string why) {
    r.record.clear();
    r.settings.clear();
    r.hasSettings = false;
    r.ghosts.clear();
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
  // Judged before the checksum, so a newer layout that ends differently is still reported as newer
  // and not as cut short.
  if (version > kFormatVersion)
    return fail("written by a newer Skyjeep (save format " + std::to_string(version) + "; this one reads format " +
                std::to_string(kFormatVersion) + ")");

  // The checksum line is the last; everything before it is what it covers.
  if (text.back() != '\n') return fail("cut short (its last line is incomplete)");
  // Starting at size - 2 steps over the final line feed to the one before the last line, which
  // exists because two full lines were read above. With a last line of crc32 0a1b2c3d, body ends
  // just after the previous line feed and split gets those 14 characters.
  const std::size_t lastStart = text.rfind('\n', text.size() - 2);
  const std::string_view body = text.substr(0, lastStart + 1);
  const auto [crcWord, crcHex] = split(text.substr(lastStart + 1, text.size() - lastStart - 2));
  uint32_t stored = 0;
  if (crcWord != "crc32" || crcHex.size() != 8 || !number(crcHex, stored, 16))
    return fail("cut short (no checksum at its end)");
  if (crc32(body) != stored) return fail("damaged (its checksum does not match its content)");

  // Starts over on the body alone, so the checksum line is not taken for content. The first two
  // lines are skipped through next() to keep the line numbers true to the file.
  lines = Lines{body};
  lines.next(line);
  lines.next(line);
  bool sawRecord = false, sawEnd = false, sawGhosts = false;
  while (lines.next(line)) {
    if (sawEnd) return fail("line " + std::to_string(lines.number) + " follows the end of the save");
    if (line == "end") {
      // Reading goes on, so that a line after the end is noticed and refused.
      sawEnd = true;
      continue;
    }
    const auto [sw, rest] = split(line);
    const auto [name, countText] = split(rest);
    std::size_t count = 0;
    // Rows are taken strictly by count. If it is one too low, the leftover row arrives here and
    // fails as a header; if it is one too high, the next header is read as a row.
    if (sw != "section" || !number(countText, count))
      return fail("line " + std::to_string(lines.number) + " is not a section header");
    // In a format 1 save this section falls through to the unknown-section error below.
    if (name == kGhostsSection && version >= 2) {
      if (sawGhosts) return fail("it holds the ghosts section twice");
      sawGhosts = true;
      if (std::string why = readGhosts(lines, count, checkGhost, r.ghosts); !why.empty()) return fail(why);
      continue;
    }
    if (name == kSettingsSection) {
      if (version < 2) return fail("it holds a settings section, which a format 1 save cannot");
      if (r.hasSettings) return fail("it holds the settings section twice");
      // Lets the caller tell an empty settings section from none at all.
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
  // Only the record is required; the settings and ghosts may be absent in any format.
  if (!sawRecord) return fail("it holds no record section");
  return r;
}

}  // namespace engine::saveexport
