// Coin values, star limits, rate prompt levels, skies and the time read-out.
#include <gtest/gtest.h>

#include "game/level/LevelTables.h"

using namespace game;

// These tests pin the per-level tables at the edges of their bands and just outside levels 1 to
// 50. Out of that range the lookups differ: coinValue() still gives 50, starsForTime() gives 0 and
// skyForLevel() gives nothing.
TEST(LevelTables, CoinValuesFollowTheLevelBands) {
  const std::pair<int, int> cases[] = {{1, 35},  {2, 40},  {5, 50},  {6, 30},  {10, 30}, {11, 35}, {19, 40},
                                       {20, 45}, {29, 50}, {30, 45}, {31, 40}, {36, 50}, {37, 40}, {38, 50},
                                       {50, 50}, {0, 50},  {51, 50}};
  for (auto [level, value] : cases) EXPECT_EQ(coinValue(level), value) << "level " << level;
}

TEST(LevelTables, StarsComeFromTheLevelsTwoLimits) {
  struct Case {
    int level;
    float seconds;
    int stars;
  };
  // Both limits are inclusive. On level 1, 80 s still earns three stars and 100 s two, and a
  // hundredth more loses one each time. A slow run on a real level keeps one star.
  const Case cases[] = {
      {1, 80.0f, 3},  {1, 80.01f, 2}, {1, 100.0f, 2}, {1, 100.01f, 1}, {20, 600.0f, 3}, {20, 640.5f, 1},
      {37, 275.0f, 2}, {38, 540.0f, 3}, {45, 500.0f, 3}, {50, 561.0f, 1}, {0, 10.0f, 0},  {51, 10.0f, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(starsForTime(c.level, c.seconds), c.stars) << c.level << " @ " << c.seconds;
}

TEST(LevelTables, RatePromptComesOnTheListedLevelsOnly) {
  std::vector<int> prompted;
  // Every level is asked, so a prompt on an unlisted level fails as surely as a missing one.
  for (int n = 1; n <= 50; ++n)
    if (isRatePromptLevel(n)) prompted.push_back(n);
  EXPECT_EQ(prompted, (std::vector<int>{3, 8, 13, 18, 25, 30, 35, 40, 45}));
}

TEST(LevelTables, EveryLevelHasASky) {
  struct Case {
    int level;
    int material;
    float rotation;
  };
  const Case cases[] = {{1, 0, 181}, {29, 0, 360}, {33, 2, 0}, {47, 2, 0}, {26, 1, 73}, {25, 5, 268}, {50, 1, 240}};
  for (const Case& c : cases) {
    const auto sky = skyForLevel(c.level);
    // Stops before the empty result would be dereferenced.
    ASSERT_TRUE(sky) << c.level;
    EXPECT_EQ(sky->material, c.material) << c.level;
    EXPECT_EQ(sky->rotation, c.rotation) << c.level;
  }
  for (int n = 1; n <= 50; ++n) EXPECT_TRUE(skyForLevel(n)) << n;
  EXPECT_FALSE(skyForLevel(0));
  EXPECT_FALSE(skyForLevel(51));
}

TEST(LevelTables, TimeReadsAsMinutesAndSeconds) {
  // Minutes are padded to two digits but do not roll over into hours: 6000 s reads 100:00.
  const std::pair<int, const char*> cases[] = {{0, "00:00"}, {59, "00:59"}, {60, "01:00"}, {605, "10:05"}, {6000, "100:00"}};
  for (auto [s, text] : cases) EXPECT_EQ(minutesSeconds(s), text);
}
