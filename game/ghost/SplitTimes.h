#pragma once
// Comparing a run with the best one: at a save point, and at the finish.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game::ghost {

// The gap to the best run at save point `index` (its place along the track),
// in milliseconds: below 0 ahead of it, above 0 behind. Nothing when the best
// run never reached that save point (or there is none).
std::optional<int32_t> splitGapMs(const std::vector<int32_t>& bestSplitsMs, std::size_t index, int32_t nowMs);

// A gap as the HUD shows it: signed seconds to a hundredth, "-1.24" or "+0.56".
std::string gapText(int32_t gapMs);

// What the level-complete panel says of the run against the best one before
// it: "NEW BEST TIME!" the first time, "NEW BEST  -2.31 s" when faster,
// "BEST +1.20 s" (how far off it the run was) otherwise.
struct FinishComparison {
  std::optional<int32_t> previousBestMs;  // nothing: the level had no best run yet
  int32_t runMs = 0;
  bool newBest() const { return !previousBestMs || runMs < *previousBestMs; }
  std::string text() const;
};

}  // namespace game::ghost
