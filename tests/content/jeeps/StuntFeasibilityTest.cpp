// What the drive model does with stunts steeper than the levels' banked turns
// (which stop at 28 degrees), each garage jeep built and driven as in a level
// by a line-follower that steers for the deck's centre ahead and knows nothing
// else. The rows are what was measured; a change of the drive model, the
// physics' rate or a jeep's figures that moves any of them shows here first,
// and is the moment to look again at which of these stunts the levels can
// carry:
// - a wall banked 45 degrees round a 40 m half turn, taken at the speed the
//   bank alone holds the jeep on (71 km/h): every jeep comes round it;
// - the same at 60 degrees (94 km/h, or the jeep's top speed): most slide
//   off the wall, roll or leave the deck;
// - a 7 m vertical loop laid the way a coaster's is (its bend growing evenly
//   from the run-in to the top), entered flat out after a long straight or
//   at 80 km/h: eight of the twelve come through flat out and nine at
//   80 km/h, but not the same ones, and several of those only just, nearly
//   stalled at the top with their wheels off the deck; the rest bottom out
//   on the way up (the press there is many times the jeep's weight), lose
//   the line and fall. A loop only some of the garage can take, and none
//   cleanly at every entry speed, is not fair, so the levels have none.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/content/jeeps/StuntCourse.h"

namespace {

constexpr double kWallRadius = 40.0;
constexpr double kDeckWidth = 8.5;  // the late levels' deck
constexpr double kRunIn = 150.0;
constexpr double kRunOut = 50.0;
constexpr float kStartKmh = 40.0f;

// The speed at which the bank alone turns the jeep round the wall, no side grip asked of the tyres.
float designKmh(double bankDeg) {
  return static_cast<float>(3.6 * std::sqrt(9.81 * kWallRadius * std::tan(bankDeg * stunt::kPi / 180.0)));
}

stunt::Run wall(int jeep, double bankDeg) {
  const stunt::Course c = stunt::bankedTurn(kWallRadius, bankDeg, 20.0, kDeckWidth, kRunIn, kRunOut);
  return stunt::drive(c, jeep, kStartKmh, designKmh(bankDeg), true);
}

stunt::Run loop(int jeep, float capKmh) {
  constexpr double r = 7.0;
  // The bend grows over the whole way to the top: a teardrop of two eases.
  const stunt::Course c = stunt::loop(r, 2.0 * stunt::kPi * r, 1.15 * kDeckWidth, kDeckWidth, kRunIn, kRunOut);
  return stunt::drive(c, jeep, kStartKmh, capKmh);
}

bool cameThrough(const stunt::Run& r) { return r.through && r.upright; }

struct Outcome {
  bool wall60;     // came round the 60 degree wall upright on the deck
  bool loopFlat;   // came through the loop, entered flat out
  bool loop80;     // and entered at 80 km/h
};

// clang-format off
const Outcome kMeasured[content::jeeps::kJeepCount] = {
    {false, true,  true },  // jeep 0
    {false, false, true },  // jeep 1
    {false, true,  true },  // jeep 2
    {false, true,  false},  // jeep 3
    {false, true,  true },  // jeep 4
    {false, false, false},  // jeep 5
    {false, false, true },  // jeep 6
    {false, true,  false},  // jeep 7
    {false, true,  true },  // jeep 8
    {false, true,  true },  // jeep 9
    {false, false, true },  // jeep 10
    {true,  true,  true },  // jeep 11
};
// clang-format on

class Stunts : public ::testing::TestWithParam<int> {};

TEST_P(Stunts, EveryJeepComesRoundAWallBanked45Degrees) {
  const stunt::Run r = wall(GetParam(), 45.0);
  EXPECT_TRUE(cameThrough(r)) << "through " << r.through << ", upright " << r.upright;
  EXPECT_GT(r.steepestDeg, 44.0f) << "it rode the wall at its full lean";
  EXPECT_LT(r.offCentre, 1.0f) << "metres off the centreline";
  EXPECT_GT(r.slowestKmh, 0.85f * designKmh(45.0)) << "it kept its pace round the wall";
}

TEST_P(Stunts, SteeperWallsAndTheLoopGoAsMeasured) {
  const int j = GetParam();
  const Outcome& want = kMeasured[j];
  const stunt::Run w = wall(j, 60.0), flat = loop(j, 1e9f), at80 = loop(j, 80.0f);
  EXPECT_EQ(cameThrough(w), want.wall60) << "60 degree wall: entered at " << w.entryKmh << " km/h, leaned "
                                         << w.steepestDeg << " degrees, strayed " << w.offCentre << " m";
  EXPECT_EQ(cameThrough(flat), want.loopFlat) << "loop flat out: entered at " << flat.entryKmh << " km/h, "
                                              << flat.slowestKmh << " km/h at the slowest, strayed "
                                              << flat.offCentre << " m";
  EXPECT_EQ(cameThrough(at80), want.loop80) << "loop at 80 km/h: " << at80.slowestKmh
                                            << " km/h at the slowest, strayed " << at80.offCentre << " m";
}

INSTANTIATE_TEST_SUITE_P(Garage, Stunts, ::testing::Range(0, content::jeeps::kJeepCount),
                         [](const ::testing::TestParamInfo<int>& i) { return "Jeep" + std::to_string(i.param); });

}  // namespace
