// A run packed for the save and unpacked again: close to what was driven,
// small, and refused cleanly, with a reason, when its bytes are damaged.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "game/ghost/GhostCodec.h"

namespace {

using game::ghost::GhostRun;
using game::ghost::Pose;

// A minute of lively driving: curves, climbs, a roll and a respawn far back.
GhostRun lively(int seconds = 60) {
  GhostRun run;
  run.timeMs = seconds * 1000;
  run.splitsMs = {12345, game::ghost::kNotReached, 40000};
  for (int i = 0; i * 50 <= run.timeMs; ++i) {
    const float t = static_cast<float>(i) * 0.05f;
    glm::vec3 at(120.0f * std::sin(t * 0.3f), 20.0f + 8.0f * std::sin(t), 25.0f * t);
    if (t > 30.0f) at -= glm::vec3(0.0f, 0.0f, 600.0f);  // put back at a save point far behind
    const glm::quat turn = glm::angleAxis(t * 0.7f, glm::vec3(0, 1, 0)) * glm::angleAxis(std::sin(t) * 2.5f, glm::vec3(0, 0, 1));
    run.samples.push_back({at, glm::normalize(turn)});
  }
  return run;
}

float angleBetween(const glm::quat& a, const glm::quat& b) {
  return 2.0f * std::acos(std::fmin(1.0f, std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)))));
}

TEST(GhostCodec, AMinuteOfDrivingComesBackWithinACentimetreAndUnder20KB) {
  const GhostRun run = lively();
  const engine::GhostRow row = game::ghost::encode(7, run);
  EXPECT_LT(row.samples.size() + row.splits.size(), 20u * 1024u);
  GhostRun back;
  std::string error;
  ASSERT_TRUE(game::ghost::decode(row, back, error)) << error;
  EXPECT_EQ(back.timeMs, run.timeMs);
  EXPECT_EQ(back.splitsMs, run.splitsMs);
  ASSERT_EQ(back.samples.size(), run.samples.size());
  float worstMove = 0.0f, worstTurn = 0.0f;
  for (std::size_t i = 0; i < run.samples.size(); ++i) {
    worstMove = std::fmax(worstMove, glm::distance(back.samples[i].position, run.samples[i].position));
    worstTurn = std::fmax(worstTurn, angleBetween(back.samples[i].rotation, run.samples[i].rotation));
  }
  // The steps are taken from what the decoder holds, so the rounding never adds up.
  EXPECT_LT(worstMove, 0.01f);
  EXPECT_LT(worstTurn, 0.002f);  // radians: about a tenth of a degree
}

// Damage done to a sound row, and a word the refusal must carry.
struct Damage {
  const char* name;
  std::function<void(engine::GhostRow&)> damage;
  const char* says;
};

const Damage kDamage[] = {
    {"CutShort", [](engine::GhostRow& r) { r.samples.resize(r.samples.size() - 5); }, "cut short"},
    {"CutInTheHeader", [](engine::GhostRow& r) { r.samples.resize(5); }, "no samples"},
    {"Empty", [](engine::GhostRow& r) { r.samples.clear(); }, "no GH header"},
    {"ForeignBytes", [](engine::GhostRow& r) { r.samples[0] = 'X'; }, "no GH header"},
    {"NewerFormat", [](engine::GhostRow& r) { r.samples[2] = 9; }, "unknown format 9"},
    {"TrailingBytes", [](engine::GhostRow& r) { r.samples.push_back(0); }, "past its last sample"},
    {"CountBeyondTheTime", [](engine::GhostRow& r) { r.samples[6] = 0x7f; }, "more than its time"},
    // The second sample's head byte: the first takes 19 bytes after the header.
    {"BadSampleHeader", [](engine::GhostRow& r) { r.samples[7 + 19] = 0x44; }, "damaged at sample 1"},
    {"FirstSampleStepped", [](engine::GhostRow& r) { r.samples[7] &= 0x03; }, "damaged at sample 0"},
    {"NotARotation", [](engine::GhostRow& r) {
       // The first sample's three smallest components all at their largest.
       for (std::size_t b = 7 + 13; b < 7 + 19; ++b) r.samples[b] = b % 2 ? 0x7f : 0xff;
     }, "no rotation"},
    {"PositionOutOfThisWorld", [](engine::GhostRow& r) {
       r.samples[8] = 0; r.samples[9] = 0; r.samples[10] = 0x80; r.samples[11] = 0x7f;  // +infinity
     }, "out of this world"},
    {"SplitsOfAWrongLength", [](engine::GhostRow& r) { r.splits.push_back(1); }, "wrong length"},
    {"SplitAfterTheFinish", [](engine::GhostRow& r) { r.splits[0] = 0xff; r.splits[1] = 0xff; r.splits[2] = 0xff; r.splits[3] = 0x70; }, "outside its run"},
    {"NoTime", [](engine::GhostRow& r) { r.timeMs = 0; }, "no time"},
};

class DamagedGhost : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedGhost, IsRefusedWithAReasonAndLeavesNothing) {
  GhostRun run;
  run.timeMs = 2000;
  run.splitsMs = {900};
  for (int i = 0; i <= 40; ++i)
    run.samples.push_back({glm::vec3(1.0f, 2.0f, static_cast<float>(i)), glm::angleAxis(0.1f * i, glm::vec3(0, 1, 0))});
  engine::GhostRow row = game::ghost::encode(3, run);
  GetParam().damage(row);
  GhostRun back = run;
  std::string error;
  EXPECT_FALSE(game::ghost::decode(row, back, error));
  EXPECT_NE(error.find("level 3"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
  EXPECT_TRUE(back.samples.empty());
  EXPECT_TRUE(back.splitsMs.empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, DamagedGhost, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
