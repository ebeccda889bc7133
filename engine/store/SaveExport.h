#pragma once
// The file a save travels in from one device to another: plain text, so a
// player can see what it holds, with a checksum so a damaged copy is caught
// before it replaces anything.
//
//   SKYJEEP-SAVE
//   format 1
//   section record 2
//   levels 12
//   totalcoins 4500
//   end
//   crc32 1a2b3c4d
//
// A section names a table of the save and says how many "KEY VALUE" lines
// follow; later tables (settings, ghosts) come as sections of their own under
// a new format number. The CRC-32 (the zlib/PNG one) covers every byte before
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
constexpr int kFormatVersion = 1;
// No real save comes near this (the record holds a few hundred keys); a
// bigger file is refused before it is read into memory.
constexpr std::size_t kMaxFileBytes = 1 << 20;

using Rows = std::vector<std::pair<std::string, int32_t>>;

uint32_t crc32(std::string_view bytes);

// The whole file for a record, keys in the order given.
std::string writeText(const Rows& record);

struct Parsed {
  Rows record;
  std::string error;  // empty when the file is sound; else what is wrong, one line, made safe
};

// Checks the whole file: magic, format, checksum, every section, every key
// one acceptsKey takes (and no key twice), every value a 32-bit integer.
Parsed parseText(std::string_view text, const std::function<bool(std::string_view)>& acceptsKey);

}  // namespace engine::saveexport
