/*
 * Turns a run into the two blobs of a ghost row and back. Encoding walks the samples once, keeping
 * the position the decoder will have reached, and stores each rotation without its largest
 * component. Decoding checks the time first, since the bounds on split values and sample count
 * derive from it, then reads both blobs through a bounds-checked reader and stops at the first
 * fault with the run emptied. The writing and reading sides must change together, along with the
 * format number.
 */
#include "game/ghost/GhostCodec.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "game/record/SceneMap.h"

namespace game::ghost {
namespace {

constexpr std::uint8_t kFormat = 1;
constexpr std::uint8_t kWholePosition = 0x80;
constexpr float kCentimetre = 0.01f;
// This stretches that range over 16 bits: 0.7071 becomes about 32767 and 0.5 becomes 23170.
constexpr float kRotationScale = 32767.0f * 1.41421356f;  // components of the smallest three lie within 1/sqrt(2)
// A position beyond this is no place on any track.
constexpr float kFarthest = 1.0e6f;

struct Writer {
  std::vector<std::uint8_t>& out;
  void u8(std::uint8_t v) { out.push_back(v); }
  void u16(std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  void u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void i16(int16_t v) { u16(static_cast<std::uint16_t>(v)); }
  void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
};

// Once a read would run past the end, ok stays false and later reads give 0 without moving pos, so
// a caller may read several values and check ok once.
struct Reader {
  const std::vector<std::uint8_t>& in;
  std::size_t pos = 0;
  bool ok = true;
  bool need(std::size_t n) {
    ok = ok && in.size() - pos >= n && pos <= in.size();
    return ok;
  }
  std::uint8_t u8() { return need(1) ? in[pos++] : 0; }
  std::uint16_t u16() {
    if (!need(2)) return 0;
    const auto v = static_cast<std::uint16_t>(in[pos] | (in[pos + 1] << 8));
    pos += 2;
    return v;
  }
  std::uint32_t u32() {
    if (!need(4)) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in[pos + static_cast<std::size_t>(i)]) << (8 * i);
    pos += 4;
    return v;
  }
  int16_t i16() { return static_cast<int16_t>(u16()); }
  float f32() { return std::bit_cast<float>(u32()); }
};

int16_t toI16(float v) {
  return static_cast<int16_t>(std::lround(std::fmax(std::fmin(v, 32767.0f), -32767.0f)));
}

// The step from `from` to `to` in whole centimetres, if each axis fits.
bool step(glm::vec3 from, glm::vec3 to, int16_t (&cm)[3]) {
  for (int a = 0; a < 3; ++a) {
    const float d = (to[a] - from[a]) / kCentimetre;
    // Written as a negated comparison so that a NaN fails as well. The limit of 320 m per axis
    // stays under the 32767 that 16 bits hold.
    if (!(std::fabs(d) < 32000.0f)) return false;
    cm[a] = static_cast<int16_t>(std::lround(d));
  }
  return true;
}

// The encoder and the decoder both rebuild a stepped position this way, so
// rounding never drifts: each step is taken from what the decoder will hold.
glm::vec3 applyStep(glm::vec3 from, const int16_t (&cm)[3]) {
  return from + glm::vec3(cm[0], cm[1], cm[2]) * kCentimetre;
}

}  // namespace

std::vector<std::uint8_t> encodeSamples(const std::vector<Pose>& samples) {
  std::vector<std::uint8_t> out;
  // Seven header bytes, then 1 + 6 + 6 for a stepped sample. A whole position makes it 19, so this
  // is an estimate and the vector may still grow.
  out.reserve(7 + samples.size() * 13);
  Writer w{out};
  w.u8('G');
  w.u8('H');
  w.u8(kFormat);
  w.u32(static_cast<std::uint32_t>(samples.size()));
  glm::vec3 held{0.0f};
  for (std::size_t i = 0; i < samples.size(); ++i) {
    glm::quat q = glm::normalize(samples[i].rotation);
    const float c[4] = {q.x, q.y, q.z, q.w};
    int largest = 0;
    for (int k = 1; k < 4; ++k)
      if (std::fabs(c[k]) > std::fabs(c[largest])) largest = k;
    // The dropped component must not be negative, since the decoder takes the positive root for
    // it; a negative one flips the other three.
    const float sign = c[largest] < 0.0f ? -1.0f : 1.0f;  // q and -q are the same turn
    int16_t cm[3];
    const bool whole = i == 0 || !step(held, samples[i].position, cm);
    w.u8(static_cast<std::uint8_t>(largest | (whole ? kWholePosition : 0)));
    if (whole) {
      held = samples[i].position;
      for (int a = 0; a < 3; ++a) w.f32(held[a]);
    } else {
      // With x at 0, 0.014 and 0.028 m the steps are 1 and 2 cm: the second is measured from the
      // held 0.01, not from 0.014, and lands on 0.03.
      held = applyStep(held, cm);
      for (int16_t v : cm) w.i16(v);
    }
    for (int k = 0; k < 4; ++k)
      if (k != largest) w.i16(toI16(c[k] * sign * kRotationScale));
  }
  return out;
}

std::vector<std::uint8_t> encodeSplits(const std::vector<int32_t>& splitsMs) {
  std::vector<std::uint8_t> out;
  Writer w{out};
  for (int32_t ms : splitsMs) w.u32(static_cast<std::uint32_t>(ms));
  return out;
}

engine::GhostRow encode(int32_t level, const GhostRun& run) {
  return {level, run.timeMs, encodeSplits(run.splitsMs), encodeSamples(run.samples)};
}

bool decode(const engine::GhostRow& row, GhostRun& run, std::string& error) {
  run = {};
  const auto fail = [&](std::string why) {
    run = {};
    error = "the ghost of level " + std::to_string(row.level) + " " + why;
    return false;
  };
  if (row.timeMs <= 0) return fail("has no time");
  if (row.splits.size() % 4 != 0 || row.splits.size() / 4 > kMaxSplits)
    return fail("holds split times of a wrong length (" + std::to_string(row.splits.size()) + " bytes)");
  Reader splits{row.splits};
  for (std::size_t i = 0; i < row.splits.size() / 4; ++i) {
    const auto ms = static_cast<int32_t>(splits.u32());
    if (ms != kNotReached && (ms < 0 || ms > row.timeMs))
      return fail("holds a split time outside its run (" + std::to_string(ms) + " ms)");
    run.splitsMs.push_back(ms);
  }

  Reader r{row.samples};
  if (r.u8() != 'G' || r.u8() != 'H' || !r.ok) return fail("holds no samples it can read (no GH header)");
  if (const std::uint8_t f = r.u8(); f != kFormat) return fail("holds samples of an unknown format " + std::to_string(f));
  const std::uint32_t count = r.u32();
  if (!r.ok || count == 0) return fail("holds no samples");
  // As many samples as the time allows, give or take the one at the finish.
  const std::uint64_t most = static_cast<std::uint64_t>(row.timeMs) * 20 / 1000 + 2;
  // Checked before the reserve, so a damaged count cannot ask for a huge allocation. A run of
  // 60000 ms may hold 60000 * 20 / 1000 + 2 = 1202 samples.
  if (count > kMaxSamples || count > most)
    return fail("holds " + std::to_string(count) + " samples, more than its time of " + std::to_string(row.timeMs) +
                " ms can hold");
  run.samples.reserve(count);
  glm::vec3 held{0.0f};
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint8_t head = r.u8();
    const bool whole = head & kWholePosition;
    const int dropped = head & 0x3;
    // Bits 2 to 6 carry nothing and must be zero, and the first sample has no earlier position to
    // step from.
    if ((head & ~(kWholePosition | 0x3)) != 0 || (i == 0 && !whole)) return fail("is damaged at sample " + std::to_string(i));
    if (whole) {
      for (int a = 0; a < 3; ++a) held[a] = r.f32();
      for (int a = 0; a < 3; ++a)
        if (!(std::fabs(held[a]) < kFarthest)) return fail("puts sample " + std::to_string(i) + " out of this world");
    } else {
      int16_t cm[3];
      for (int16_t& v : cm) v = r.i16();
      held = applyStep(held, cm);
    }
    float c[4];
    float sum = 0.0f;
    for (int k = 0; k < 4; ++k) {
      if (k == dropped) continue;
      c[k] = static_cast<float>(r.i16()) / kRotationScale;
      sum += c[k] * c[k];
    }
    // One check covers all of this sample's reads, before the zeros a short blob yields can be
    // stored.
    if (!r.ok) return fail("is cut short at sample " + std::to_string(i) + " of " + std::to_string(count));
    // Three squares of a unit quaternion add up to 1 at most; the small excess allows for
    // rounding, and the fmax below keeps it from reaching the root as a negative.
    if (sum > 1.0001f) return fail("holds no rotation at sample " + std::to_string(i));
    c[dropped] = std::sqrt(std::fmax(0.0f, 1.0f - sum));
    // glm's constructor takes w first, while c holds x, y, z, w.
    run.samples.push_back({held, glm::normalize(glm::quat(c[3], c[0], c[1], c[2]))});
  }
  if (r.pos != row.samples.size())
    return fail("has " + std::to_string(row.samples.size() - r.pos) + " bytes past its last sample");
  run.timeMs = row.timeMs;
  return true;
}

std::string whyNotAGhost(const engine::GhostRow& row) {
  // decode uses the level only in its messages, so the range is checked here.
  if (row.level < 1 || row.level > kLevelCount)
    return "the ghost of level " + std::to_string(row.level) + " is for no level of the game";
  GhostRun run;
  std::string error;
  return decode(row, run, error) ? std::string() : error;
}

}  // namespace game::ghost
