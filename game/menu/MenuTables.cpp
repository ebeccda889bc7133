/*
 * Answers the menu's questions from constant tables and clamps stored values before they are used
 * as indices or text. Prices are indexed directly by jeep, bonuses are searched by jeep, and
 * scroll positions are searched by upper bound. An input without an entry gives an empty result,
 * which callers take as "leave things as they are".
 */
#include "game/menu/MenuTables.h"

#include <algorithm>
#include <array>

#include "game/record/RecordKeys.h"

namespace game {

namespace {
// The position in the array is the jeep index. Row 0 only keeps the others aligned, since
// jeepPrice turns jeep 0 away before indexing.
constexpr std::array<JeepPrice, kJeepCount> kPrices = {{
    {0, 0},
    {9000, 15},
    {20000, 20},
    {25000, 25},
    {35000, 30},
    {50000, 35},
    {65000, 40},
    {80000, 50},
    {100000, 65},
    {150000, 70},
    {200000, 85},
    {300000, 100},
}};

struct BonusRow {
  int jeep;
  JeepBonus bonus;
};
constexpr std::array<BonusRow, 4> kBonuses = {{
    {1, {keys::kTotalCoins, 1000, "1000 Coins added!"}},
    {4, {keys::kDiamond, 10, "10 Diamond added!"}},
    {6, {keys::kExtraLives, 2, "02 lives added!"}},
    {11, {keys::kDiamond, 50, "50 Diamonds added!"}},
}};

// Scroll rows: the value for every "levels" up to and including `upTo`.
struct ScrollRow {
  int upTo;
  float value;
};
// Rows must stay in ascending order of upTo, because scrollFor takes the first one that fits.
constexpr std::array<ScrollRow, 10> kLevelListScroll = {{
    {4, 0.0f},
    {9, 0.1138721f},
    {14, 0.2237763f},
    {19, 0.3339261f},
    {24, 0.4433648f},
    {29, 0.5534784f},
    {34, 0.6641946f},
    {39, 0.7758091f},
    {44, 0.8831834f},
    {50, 0.9949031f},
}};
constexpr std::array<ScrollRow, 4> kShortListScroll = {{
    {7, 0.2472107f},
    {11, 0.4936869f},
    {15, 0.7544894f},
    {20, 1.0f},
}};

// With 12 levels the rows for 4 and 9 are passed over and the row up to 14 gives 0.2237763. There
// is no lower bound here: a negative count gets the first row.
template <std::size_t N>
std::optional<float> scrollFor(const std::array<ScrollRow, N>& rows, int levels) {
  for (const ScrollRow& r : rows)
    if (levels <= r.upTo) return r.value;
  return std::nullopt;
}
}  // namespace

std::optional<JeepPrice> jeepPrice(int jeep) {
  if (jeep < 1 || jeep >= kJeepCount) return std::nullopt;
  return kPrices[static_cast<std::size_t>(jeep)];
}

const JeepBonus* jeepBonus(int jeep) {
  for (const BonusRow& r : kBonuses)
    if (r.jeep == jeep) return &r.bonus;
  return nullptr;
}

std::string_view outOfCoinsToast(int jeep) {
  return jeep == keys::kLastJeep ? "Out of Coins Get Free Now" : "You Dont Have Enough Coins";
}

std::optional<float> levelListScroll(int levels) { return scrollFor(kLevelListScroll, levels); }

std::optional<float> shortLevelListScroll(int levels) {
  // The first row alone would also accept 0 to 3, so the lower bound is tested here: 3 gives no
  // value, 4 gives 0.2472107.
  if (levels < 4) return std::nullopt;
  return scrollFor(kShortListScroll, levels);
}

int shownLevels(int stored) { return std::clamp(stored, 0, 49); }

int firstShownJeep(int carunlocked) { return carunlocked < 0 || carunlocked > keys::kLastJeep ? 0 : carunlocked; }

int shownBalance(int stored) { return std::max(stored, 0); }

}  // namespace game
