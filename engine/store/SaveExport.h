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
// A section names a table of the save and says how many "KEY VALUE" lines
// follow; later tables come as sections of their own under a new format
// number. Format 1 held the record alone, and still imports (the settings
// are then left as they are); from format 2 the settings table travels too. The CRC-32 (the zlib/PNG one) covers every byte before
// the crc32 line. Lines end in a single LF.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::saveexport {

constexpr const char* kMagic = "SKYJEEP-SAVE";
// The newest format this build writes and reads.
constexpr int kFormatVersion = 2;
// No real save comes near this (the record holds a few hundred keys); a
// bigger file is refused before it is read into memory.
constexpr std::size_t kMaxFileBytes = 1 << 20;

using Rows = std::vector<std::pair<std::string, int32_t>>;

uint32_t crc32(std::string_view bytes);

// The whole file for a record and the settings, keys in the order given.
std::string writeText(const Rows& record, const Rows& settings = {});

struct Parsed {
  Rows record;
  Rows settings;
  bool hasSettings = false;  // the file carried a settings section (an older one may not)
  std::string error;  // empty when the file is sound; else what is wrong, one line, made safe
};

// Why a settings row cannot be taken as it stands (an unknown key, a value
// out of its range), one line; empty when it can.
using SettingCheck = std::function<std::string(std::string_view key, int64_t value)>;

// Checks the whole file: magic, format, checksum, every section, every key
// one acceptsKey takes (and no key twice), every value a 32-bit integer, and
// every setting one checkSetting passes (without one, no setting does).
Parsed parseText(std::string_view text, const std::function<bool(std::string_view)>& acceptsKey,
                 const SettingCheck& checkSetting = {});

}  // namespace engine::saveexport
