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
// A section names a table of the save and says how many lines follow: the
// record's are "KEY VALUE". Format 2 adds the ghosts, one line a level:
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

// The whole file for a record (keys in the order given) and its ghosts.
std::string writeText(const Rows& record, const Ghosts& ghosts = {});

struct Parsed {
  Rows record;
  Ghosts ghosts;
  std::string error;  // empty when the file is sound; else what is wrong, one line, made safe
};

// Checks the whole file: magic, format, checksum, every section, every key
// one acceptsKey takes (and no key twice), every value a 32-bit integer,
// every ghost checkGhost passes (when given; and no level twice).
Parsed parseText(std::string_view text, const std::function<bool(std::string_view)>& acceptsKey,
                 const GhostCheck& checkGhost = {});

// Base64 (RFC 4648, with padding), as the ghosts' blobs travel.
std::string base64(const std::vector<std::uint8_t>& bytes);
// False when text is not base64 of whole bytes.
bool unbase64(std::string_view text, std::vector<std::uint8_t>& bytes);

}  // namespace engine::saveexport
