// The level table: every track can be driven clean within its 3-star time,
// and the levels harden from a gentle first one.
#include <gtest/gtest.h>

#include <set>

#include "content/track/LevelTable.h"
#include "game/level/LevelTables.h"

using namespace content::track;

TEST(LevelTable, EveryTrackFitsItsThreeStarTimeAndTheLengthCap) {
  std::set<std::uint64_t> seeds;
  for (int level = kFirstLevel; level <= kLastLevel; ++level) {
    SCOPED_TRACE(level);
    const LevelSpec s = levelSpec(level);
    const double threeStars = game::starLimits(level)->threeStars;
    // A clean run at the assumed speed uses at most three quarters of the time...
    EXPECT_LE(s.targetLength / cleanSpeed(level), kThreeStarShare * threeStars + 1e-9);
    // ... and the track is as long as that allows, up to the cap.
    const double cap = kShortestCap + (kLongestCap - kShortestCap) * (level - 1) / 49.0;
    EXPECT_NEAR(s.targetLength, std::min(threeStars * cleanSpeed(level) * kThreeStarShare, cap), 1e-6);
    EXPECT_GE(s.startHeight, 25.0);
    EXPECT_LE(s.startHeight, 60.0);
    EXPECT_NEAR(s.deckWidth, 9.0, 0.6);
    EXPECT_GE(s.plankWidth, 3.5);
    EXPECT_LE(s.plankWidth, 5.0);
    EXPECT_EQ(s.theme, (level - 1) / 10);
    EXPECT_GT(s.coinDensity, 0.0);
    EXPECT_GE(s.jumpSpeed, kAutopilotPace.jumpSpeedEasy);
    EXPECT_LE(s.jumpSpeed, kAutopilotPace.jumpSpeedHard);
    EXPECT_LE(s.maxSlopeDeg, 14.0);
    EXPECT_LE(s.maxGap, 14.0);
    seeds.insert(s.seed);
  }
  EXPECT_EQ(seeds.size(), 50u);
  EXPECT_DOUBLE_EQ(levelSpec(1).targetLength, 80.0 * 14.0 * 0.75);
  EXPECT_DOUBLE_EQ(levelSpec(50).targetLength, kLongestCap);
}

TEST(LevelTable, TheFirstLevelIsGentleAndTheLastAreHard) {
  const LevelSpec first = levelSpec(1);
  EXPECT_EQ(first.counts.ramps, 1);
  EXPECT_EQ(first.counts.jumps + first.counts.planks + first.counts.bankedTurns + first.counts.bumps, 0);
  EXPECT_GE(first.minCurveRadius, 50.0);
  EXPECT_LE(first.maxSlopeDeg, 10.0);

  PieceCounts early, late;
  for (int level = 1; level <= 10; ++level) {
    const PieceCounts c = levelSpec(level).counts, d = levelSpec(level + 40).counts;
    early.jumps += c.jumps, early.planks += c.planks, early.bankedTurns += c.bankedTurns, early.bumps += c.bumps;
    late.jumps += d.jumps, late.planks += d.planks, late.bankedTurns += d.bankedTurns, late.bumps += d.bumps;
  }
  EXPECT_GT(late.jumps, 3 * early.jumps);
  EXPECT_GT(late.planks, 3 * early.planks);
  EXPECT_GT(late.bankedTurns, 3 * early.bankedTurns);
  EXPECT_GT(late.bumps, 3 * early.bumps);
  EXPECT_GT(levelSpec(50).maxSlopeDeg, levelSpec(2).maxSlopeDeg);
  EXPECT_GT(levelSpec(50).maxGap, levelSpec(2).maxGap);
  EXPECT_LT(levelSpec(50).plankWidth, levelSpec(3).plankWidth);
}
