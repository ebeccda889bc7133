/*
 * Answers questions about a level from constant tables, where level n is stored at index n - 1.
 * Each table lookup checks the range before indexing, but the fallbacks differ: coinValue gives
 * 50, while starLimits and skyForLevel give nothing. starsForTime builds on starLimits and turns
 * its missing row into 0 stars. Nothing here keeps state, so the functions can be called in any
 * order.
 */
#include "game/level/LevelTables.h"

#include <array>
#include <cstdio>

namespace game {

namespace {

// Levels 1 to 37; every other level pays 50 a coin.
constexpr std::array<int, 37> kCoinValues = {
    35,                              // 1
    40, 40,                          // 2, 3
    50, 50,                          // 4, 5
    30, 30, 30, 30, 30,              // 6 to 10
    35, 35, 35, 35, 35,              // 11 to 15
    40, 40, 40, 40,                  // 16 to 19
    45, 45, 45, 45, 45,              // 20 to 24
    50, 50, 50, 50, 50,              // 25 to 29
    45, 40, 50, 45, 50, 45, 50, 40,  // 30 to 37
};

// Levels 1 to 37; levels 38 to 50 share the last row below.
constexpr std::array<StarLimits, 37> kStarLimits = {{
    {80, 100},  {90, 110},  {130, 150}, {265, 290}, {195, 215}, {115, 135}, {220, 240}, {210, 230},
    {160, 180}, {115, 135}, {165, 185}, {365, 385}, {260, 280}, {190, 205}, {160, 175}, {290, 305},
    {160, 175}, {240, 260}, {265, 280}, {600, 640}, {100, 115}, {325, 340}, {395, 410}, {195, 210},
    {290, 310}, {175, 190}, {410, 425}, {410, 425}, {470, 485}, {400, 415}, {175, 190}, {410, 430},
    {225, 240}, {220, 240}, {185, 200}, {165, 180}, {260, 275},
}};
// With these limits a run of 550 s earns two stars.
constexpr StarLimits kLateLevels{540, 560};

// Material (0 = the first sky) and rotation for levels 1 to 50.
constexpr std::array<SkyChoice, 50> kSkies = {{
    {0, 181}, {5, 0},   {2, 303}, {3, 166}, {4, 242},  // 1-5
    {1, 226}, {2, 160}, {3, 284}, {0, 181}, {4, 0},    // 6-10
    {5, 346}, {2, 160}, {1, 226}, {3, 360}, {0, 181},  // 11-15
    {4, 0},   {1, 226}, {2, 360}, {5, 346}, {3, 360},  // 16-20
    {0, 181}, {1, 226}, {4, 0},   {2, 360}, {5, 268},  // 21-25
    {1, 73},  {2, 360}, {3, 103}, {0, 360}, {4, 0},    // 26-30
    {3, 103}, {5, 0},   {2, 0},   {1, 240}, {4, 98},   // 31-35
    {3, 70},  {0, 0},   {2, 0},   {1, 240}, {2, 0},    // 36-40
    {3, 70},  {5, 0},   {2, 0},   {0, 0},   {5, 0},    // 41-45
    {1, 240}, {2, 0},   {3, 70},  {0, 0},   {1, 240},  // 46-50
}};

}  // namespace

int coinValue(int level) {
  const int i = level - 1;
  // Level 1 pays 35 and level 37 pays 40; level 38, and also 0 or a negative number, falls through
  // to 50.
  return i >= 0 && i < static_cast<int>(kCoinValues.size()) ? kCoinValues[i] : 50;
}

std::optional<StarLimits> starLimits(int level) {
  if (level < 1 || level > 50) return std::nullopt;
  // Level 37 reads the last row, index 36. A level that gets past this line is 38 to 50, since the
  // check above has removed the rest.
  if (level <= static_cast<int>(kStarLimits.size())) return kStarLimits[level - 1];
  return kLateLevels;
}

int starsForTime(int level, float seconds) {
  const auto limits = starLimits(level);
  if (!limits) return 0;
  // Both limits are inclusive and tested from the tighter one down: on level 1 (80 and 100), 80 s
  // earns 3 stars, 80.5 s earns 2 and 100.5 s earns 1.
  if (seconds <= limits->threeStars) return 3;
  if (seconds <= limits->twoStars) return 2;
  return 1;
}

bool isRatePromptLevel(int level) {
  // The levels are listed one by one because their spacing is uneven: five apart, except for the
  // seven from 18 to 25.
  switch (level) {
    case 3: case 8: case 13: case 18: case 25: case 30: case 35: case 40: case 45:
      return true;
    default:
      return false;
  }
}

std::optional<SkyChoice> skyForLevel(int level) {
  // Keeps the index within the 50 rows: level 20 reads index 19, material 3 turned by 360. A table
  // of another length needs this bound changed too.
  if (level < 1 || level > 50) return std::nullopt;
  return kSkies[level - 1];
}

std::string minutesSeconds(int seconds) {
  char buf[32];
  // Minutes are not carried into hours: 3725 s gives "62:05".
  std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
  return buf;
}

}  // namespace game
