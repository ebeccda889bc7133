#pragma once
// The Player record's keys: the persistent format of the saved game. Every
// key the game reads or writes is named here and nowhere else. Keys are
// case-sensitive: note "firstt" beside "firsttime", "gpBestime" beside
// "MenuBesttime".
#include <string>
#include <string_view>

namespace game::keys {

inline constexpr std::string_view kFirstTime = "firsttime";   // privacy consent given: 1
inline constexpr std::string_view kFirstT = "firstt";         // gameplay help already shown: 1
inline constexpr std::string_view kSound = "Sound";           // 0 never chosen, 2 muted, 3 sound on
inline constexpr std::string_view kLevels = "levels";         // highest completed level, 0 to 49
inline constexpr std::string_view kTotalCoins = "totalcoins"; // coin balance
inline constexpr std::string_view kCoins = "coins";           // coins of the last completed level, not yet banked
inline constexpr std::string_view kDiamond = "diamond";       // diamond balance
inline constexpr std::string_view kExtraLives = "extralives"; // spare lives
inline constexpr std::string_view kCarUnlocked = "carunlocked"; // number of jeeps bought, 0 to 11
inline constexpr std::string_view kCar = "car";               // jeep last shown in the garage
inline constexpr std::string_view kGiveStars = "givestars";   // stars of the last completed level, 1 to 3

// "unlock1" to "unlock11": jeep N is owned (jeep 0 is always owned and has no key).
inline constexpr std::string_view kUnlockPrefix = "unlock";
inline constexpr int kFirstBuyableJeep = 1;
inline constexpr int kLastJeep = 11;

// Per-level families: the prefix immediately followed by the level number in decimal.
inline constexpr std::string_view kGpBestRate = "gpBestrate";     // stars of the last completed run
inline constexpr std::string_view kGpBestScore = "gpBestScore";   // coins of the last completed run
inline constexpr std::string_view kGpBestTime = "gpBestime";      // whole seconds of the last completed run
inline constexpr std::string_view kMenuBestRate = "MenuBestrate";   // best stars ever
inline constexpr std::string_view kMenuBestScore = "MenuBestScore"; // most coins ever
inline constexpr std::string_view kMenuBestTime = "MenuBesttime";   // shortest time, whole seconds

// Prefix followed by the level in decimal: no sign, no leading zeros, no separator.
std::string levelKey(std::string_view prefix, int level);
// Prefix followed by a suffix taken as it is (a level entry's object name).
std::string levelKey(std::string_view prefix, std::string_view suffix);
// "unlock" followed by the jeep index.
std::string unlockKey(int jeep);

// True for every key the game reads or writes: the fixed keys, "unlock1" to
// "unlock11", and each per-level prefix followed by a level from 1 to 50 in
// plain decimal. The save is opened with this as its filter: any other row
// in it is damage, not progress.
bool isRecordKey(std::string_view key);

}  // namespace game::keys
