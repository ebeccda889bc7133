/*
 * Works out how far a run is from the best one in milliseconds, and words that gap for the save
 * points and the finish.
 */
#include "game/ghost/SplitTimes.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/ghost/GhostRun.h"

namespace game::ghost {

std::optional<int32_t> splitGapMs(const std::vector<int32_t>& bestSplitsMs, std::size_t index, int32_t nowMs) {
  // An index past the stored splits is treated like a save point that was not reached.
  if (index >= bestSplitsMs.size() || bestSplitsMs[index] == kNotReached) return std::nullopt;
  return nowMs - bestSplitsMs[index];
}

std::string gapText(int32_t gapMs) {
  // Rounded on the magnitude, so a gap just under zero still reads as ahead.
  const long hundredths = std::lround(std::abs(static_cast<double>(gapMs)) / 10.0);
  char text[32];
  // The sign comes from gapMs and the digits from its magnitude: -1236 gives 124 hundredths and
  // "-1.24", while -4 gives "-0.00".
  std::snprintf(text, sizeof text, "%c%ld.%02ld", gapMs < 0 ? '-' : '+', hundredths / 100, hundredths % 100);
  return text;
}

std::string FinishComparison::text() const {
  if (!previousBestMs) return "NEW BEST TIME!";
  const int32_t gap = runMs - *previousBestMs;
  // Equalling the best is not a new best: a gap of 0 reads "BEST +0.00 s".
  return (newBest() ? "NEW BEST  " : "BEST ") + gapText(gap) + " s";
}

}  // namespace game::ghost
