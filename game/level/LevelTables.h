#pragma once
// The numbers that decide a level's rewards: coin values, star times, the
// levels that ask for a rating, and each level's sky.
#include <optional>
#include <string>

namespace game {

// Value one coin adds to the level's coin counter.
int coinValue(int level);

// Seconds within which a run earns three stars, and two stars.
struct StarLimits {
  float threeStars;
  float twoStars;
};
// The level's limits; levels 38 to 50 share one row. Null outside 1 to 50.
std::optional<StarLimits> starLimits(int level);
// Stars for a run of t seconds: 3 within the first limit, 2 within the second, else 1.
// 0 for a level outside 1 to 50 (nothing is awarded).
int starsForTime(int level, float seconds);

// Levels whose finish shows the rate prompt before the results.
bool isRatePromptLevel(int level);

// The level's sky: one of the six sky materials (0 to 5) and its turn in degrees.
struct SkyChoice {
  int material;
  float rotation;
};
std::optional<SkyChoice> skyForLevel(int level);

// Whole seconds as minutes and seconds, each at least two digits: 605 -> "10:05".
std::string minutesSeconds(int seconds);

}  // namespace game
