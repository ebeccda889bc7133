#include "content/track/LevelTable.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "game/level/LevelTables.h"
#include "game/record/SceneMap.h"

namespace content::track {

namespace {

double lerp(double a, double b, double t) { return a + (b - a) * t; }

int perKm(double km, double rate) { return static_cast<int>(std::floor(km * rate + 0.5)); }

// Seeds are spread over the whole 64 bits so that neighbouring levels share
// nothing. To reroll one level, give it a different seed here.
std::uint64_t seedOf(int level) {
  return 0x5EEDC0DE2B1D7A3Full ^ (static_cast<std::uint64_t>(level) * 0x9E3779B97F4A7C15ull);
}

// Share of the difficulty that comes from the level's place in its block.
constexpr double kBlockShare = 0.2;

}  // namespace

double difficultyOf(int level) {
  const double overall = (level - kFirstLevel) / double(kLastLevel - kFirstLevel);
  const double inBlock = ((level - kFirstLevel) % 10) / 9.0;
  return (1.0 - kBlockShare) * overall + kBlockShare * inBlock;
}

double cleanSpeed(int level) {
  return lerp(kAutopilotPace.cleanSpeedEasy, kAutopilotPace.cleanSpeedHard, difficultyOf(level));
}

LevelSpec levelSpec(int level) {
  assert(level >= kFirstLevel && level <= kLastLevel);
  level = std::clamp(level, kFirstLevel, kLastLevel);
  const double d = difficultyOf(level);

  LevelSpec s;
  s.level = level;
  s.seed = seedOf(level);
  s.difficulty = d;
  const double threeStars = game::starLimits(level)->threeStars;
  s.targetLength = std::min(threeStars * cleanSpeed(level) * kThreeStarShare, kLengthCap);

  // Per kilometre, the hard pieces grow from a sprinkle to a track of them.
  // The first three levels teach one thing each: curves, then ramps and
  // jumps, then planks; the fourth brings everything.
  const double km = s.targetLength / 1000.0;
  if (level == 2) {
    s.counts.ramps = std::max(2, perKm(km, 1.5));
    s.counts.jumps = std::max(2, perKm(km, 1.5));
  } else if (level == 3) {
    s.counts.ramps = perKm(km, 1.0);
    s.counts.planks = std::max(3, perKm(km, 2.0));
  } else if (level > 3) {
    s.counts.ramps = std::max(1, perKm(km, 1.0 + 1.8 * d));
    s.counts.bankedTurns = perKm(km, 0.8 + 2.6 * d);
    s.counts.jumps = std::max(1, perKm(km, 0.6 + 2.4 * d));
    s.counts.bumps = perKm(km, 0.5 + 2.5 * d);
    s.counts.planks = std::max(1, perKm(km, 0.5 + 2.8 * d));
    // Big jumps take a climb, a long run-up and a long hill each: a few to a track.
    s.counts.bigJumps = std::max(1, perKm(km, 0.1 + 0.2 * d));
  }
  s.straightShare = lerp(0.45, 0.2, d);
  s.deckWidth = lerp(9.5, 8.5, d);
  s.plankWidth = lerp(5.0, 3.5, d);
  s.startHeight = lerp(25.0, 60.0, d);
  s.coinDensity = lerp(4.5, 6.5, d);
  s.theme = game::sceneForLevel(level) - game::kFirstGameplayScene;

  s.minCurveRadius = level == kFirstLevel ? 50.0 : lerp(40.0, 25.0, d);
  s.maxSlopeDeg = level == kFirstLevel ? 6.0 : lerp(10.0, 14.0, d);
  s.maxBankDeg = lerp(14.0, 28.0, d);  // from a lean to a wall
  s.maxGap = lerp(6.0, 14.0, d);
  s.chicaneShare = level <= 3 ? 0.0 : std::clamp(1.2 * d, 0.0, 0.8);
  s.maxChicaneDeg = lerp(11.0, 17.0, d);
  s.dropShare = level <= 10 ? 0.0 : std::clamp(0.6 * d, 0.0, 0.5);
  s.maxBumpAmplitude = lerp(0.4, 0.8, d);
  s.jumpSpeed = lerp(kAutopilotPace.jumpSpeedEasy, kAutopilotPace.jumpSpeedHard, d);
  return s;
}

}  // namespace content::track
