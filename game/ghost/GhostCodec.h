#pragma once
// A run packed for the save's ghosts table, and unpacked with every byte
// checked: a blob someone damaged or cut short is refused with a reason,
// never read past its end.
//
// Samples: "GH", format 1, a 32-bit sample count, then per sample one byte
// (bits 0-1 the rotation's dropped component, bit 7 set when the position
// follows whole), the position (whole: three 32-bit floats; else the step
// from the last one in centimetres, three 16-bit integers) and the rotation
// as its three smallest components in 16 bits each. All little-endian. About
// 13 bytes a sample: a minute of driving is some 16 KB.
// Splits: one 32-bit integer per save point, milliseconds or -1.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/store/GhostTable.h"
#include "game/ghost/GhostRun.h"

namespace game::ghost {

// The longest run kept: an hour at the sample rate.
inline constexpr std::size_t kMaxSamples = 72000;
// More save points than any track has.
inline constexpr std::size_t kMaxSplits = 64;

std::vector<std::uint8_t> encodeSamples(const std::vector<Pose>& samples);
std::vector<std::uint8_t> encodeSplits(const std::vector<int32_t>& splitsMs);
engine::GhostRow encode(int32_t level, const GhostRun& run);

// Unpacks a row into run; on a bad row returns false with what is wrong in
// error (one line) and leaves run empty.
bool decode(const engine::GhostRow& row, GhostRun& run, std::string& error);

// What keeps a row from being a level's ghost (no such level, a blob that
// does not unpack), or empty: how a save brought from elsewhere is judged.
std::string whyNotAGhost(const engine::GhostRow& row);

}  // namespace game::ghost
