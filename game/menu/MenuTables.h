#pragma once
// The numbers that decide the menu: the jeeps' prices and bonuses, the level
// list's scroll positions, and how the menu reads a save that holds values
// the game never writes (a hand-edited or damaged file).
#include <optional>
#include <string_view>

namespace game {

inline constexpr int kJeepCount = 12;  // jeep indices 0 to 11; jeep 0 is free

// The price of jeep 1 to 11 in each currency; null for jeep 0 and outside 0 to 11.
struct JeepPrice {
  int coins;
  int diamonds;
};
std::optional<JeepPrice> jeepPrice(int jeep);

// What buying a jeep adds besides the jeep, whatever it was paid with.
struct JeepBonus {
  std::string_view key;  // Player record key
  int amount;
  std::string_view toast;
};
// Jeeps 1, 4, 6 and 11 have one; null for the others.
const JeepBonus* jeepBonus(int jeep);

// The toasts of a balance short of the price.
std::string_view outOfCoinsToast(int jeep);
inline constexpr std::string_view kOutOfDiamondsToast = "Out of Diamonds Get Free Now";

// The level list's scroll value for "levels": each five completed levels move
// it about a ninth of the way. Null (leave it) above 50.
std::optional<float> levelListScroll(int levels);
// The same for the short list of twenty levels: null (leave it) below 4 and above 20.
std::optional<float> shortLevelListScroll(int levels);

// A stored "levels" as the level list uses it: 0 to 49. Outside that range
// the save was edited or damaged; clamped, it can name only one of the fifty
// entries, and the first level is always playable.
int shownLevels(int stored);
// The jeep a stored "carunlocked" shows first: the count of jeeps bought,
// used as an index; above 11 (and, in a damaged save, below 0) jeep 0.
int firstShownJeep(int carunlocked);
// A balance as its text shows it: never below 0. A negative stored balance
// (never written by the game) is left in the save; it buys nothing.
int shownBalance(int stored);

}  // namespace game
