// The level table: every track can be driven clean within its 3-star time,
// and the levels harden from a gentle first one.
#include <gtest/gtest.h>

#include <set>

#include "content/track/LevelTable.h"
#include "game/level/LevelTables.h"

using namespace content::track;

TEST(LevelTable, EveryTrackTakesItsShareOfTheThreeStarTimeUpToTheLengthCap) {
  std::set<std::uint64_t> seeds;
  int capped = 0;
  for (int level = kFirstLevel; level <= kLastLevel; ++level) {
    SCOPED_TRACE(level);
    const LevelSpec s = levelSpec(level);
    const double threeStars = game::starLimits(level)->threeStars;
    // A clean run at the calibrated pace takes the share of the 3-star time, unless the track is capped.
    EXPECT_NEAR(s.targetLength, std::min(threeStars * cleanSpeed(level) * kThreeStarShare, kLengthCap), 1e-6);
    EXPECT_LE(s.targetLength / cleanSpeed(level), kThreeStarShare * threeStars + 1e-9);
    capped += s.targetLength == kLengthCap;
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
  EXPECT_DOUBLE_EQ(levelSpec(1).targetLength, 80.0 * kAutopilotPace.cleanSpeedEasy * kThreeStarShare);
  // Only the ten-minute level reaches the cap.
  EXPECT_EQ(capped, 1);
  EXPECT_DOUBLE_EQ(levelSpec(20).targetLength, kLengthCap);
}

// Each block of ten starts a little easier than the last one ended and
// hardens to its tenth level; a level is harder than its place in the block
// was in the block before.
TEST(LevelTable, DifficultyRisesThroughTheLevelsAndWithinEachBlock) {
  EXPECT_DOUBLE_EQ(difficultyOf(1), 0.0);
  EXPECT_DOUBLE_EQ(difficultyOf(50), 1.0);
  for (int level = kFirstLevel; level <= kLastLevel; ++level) {
    SCOPED_TRACE(level);
    EXPECT_DOUBLE_EQ(levelSpec(level).difficulty, difficultyOf(level));
    if (level % 10 != 0) {
      EXPECT_LT(difficultyOf(level), difficultyOf(level + 1));
    }
    if (level > 10) {
      EXPECT_GT(difficultyOf(level), difficultyOf(level - 10));
    }
  }
  EXPECT_GT(difficultyOf(10), difficultyOf(11));
  EXPECT_LT(cleanSpeed(50), cleanSpeed(1));
}

// The first three levels teach one thing each: curves, then ramps and jumps, then planks.
TEST(LevelTable, TheFirstThreeLevelsTeachOneThingEach) {
  const PieceCounts first = levelSpec(1).counts, second = levelSpec(2).counts, third = levelSpec(3).counts;
  EXPECT_EQ(first.ramps + first.jumps + first.planks + first.bankedTurns + first.bumps, 0);
  EXPECT_GE(second.ramps, 2);
  EXPECT_GE(second.jumps, 2);
  EXPECT_EQ(second.planks + second.bankedTurns + second.bumps, 0);
  EXPECT_GE(third.planks, 3);
  EXPECT_EQ(third.jumps + third.bankedTurns + third.bumps, 0);
  const PieceCounts fourth = levelSpec(4).counts;
  for (int n : {fourth.ramps, fourth.jumps, fourth.planks, fourth.bankedTurns, fourth.bumps}) EXPECT_GT(n, 0);
}

TEST(LevelTable, TheFirstLevelIsGentleAndTheLastAreHard) {
  const LevelSpec first = levelSpec(1);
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
