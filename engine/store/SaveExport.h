#pragma once
// The file a save travels in from one device to another: plain text, so a
// player can see what it holds, with a checksum so a damaged copy is caught
// before it replaces anything.
//
//   SKYJEEP-SAVE
//   format 2
//   section record 2
//   levels 12
//   totalcoins 4500
//   section settings 1
//   music_volume 60
//   end
//   crc32 1a2b3c4d
//
// A section names a table of the save and says how many lines follow: the
// record's and the settings' are "KEY VALUE". Format 1 held the record alone,
// and still imports (the settings and ghosts are then left as they are);
// format 2 adds the settings and the ghosts, one line a level:
//   section ghosts 1
//   3 41250 AAAAAA== R0gBAQAAAI...
// (level, time in milliseconds, then the split times and the samples in
// base64, "-" when empty). The CRC-32 (the zlib/PNG one) covers every byte
// before the crc32 line. Lines end in a single LF.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store/GhostTable.h"

namespace engine::saveexport {

constexpr const char* kMagic = "SKYJEEP-SAVE";
// The newest format this build writes and reads.
constexpr int kFormatVersion = 2;
// No real save comes near this (the record holds a few hundred keys, a
// level's ghost some tens of kilobytes); a bigger file is refused before it
// is read into memory.
constexpr std::size_t kMaxFileBytes = 16 << 20;

using Rows = std::vector<std::pair<std::string, int32_t>>;

uint32_t crc32(std::string_view bytes);

using Ghosts = std::vector<GhostRow>;
// Judges a ghost the file holds: what is wrong with it, or empty. The store
// cannot look inside the blobs; the game can.
using GhostCheck = std::function<std::string(const GhostRow&)>;

// The whole file for a record and the settings (keys in the order given) and the ghosts.
std::string writeText(const Rows& record, const Rows& settings = {}, const Ghosts& ghosts = {});

struct Parsed {
  Rows record;
  Rows settings;
  bool hasSettings = false;  // the file carried a settings section (an older one may not)
  Ghosts ghosts;
  std::string error;  // empty when the file is sound; else what is wrong, one line, made safe
};

// Why a settings row cannot be taken as it stands (an unknown key, a value
// out of its range), one line; empty when it can.
using SettingCheck = std::function<std::string(std::string_view key, int64_t value)>;

// Checks the whole file: magic, format, checksum, every section, every key
// one acceptsKey takes (and no key twice), every value a 32-bit integer,
// every setting one checkSetting passes (without one, no setting does), and
// every ghost checkGhost passes (when given; and no level twice).
Parsed parseText(std::string_view text, const std::function<bool(std::string_view)>& acceptsKey,
                 const SettingCheck& checkSetting = {}, const GhostCheck& checkGhost = {});

// Base64 (RFC 4648, with padding), as the ghosts' blobs travel.
std::string base64(const std::vector<std::uint8_t>& bytes);
// False when text is not base64 of whole bytes.
bool unbase64(std::string_view text, std::vector<std::uint8_t>& bytes);

}  // namespace engine::saveexport
