/*
 * Builds the saved game's numbered keys and decides which stored names count as its own. The
 * builders append a number or suffix to a prefix with no separator, while isRecordKey matches
 * fixed names in full and numbered ones by prefix and range. The two sides have to agree, or a key
 * that was built would fail the filter.
 */
#include "game/record/RecordKeys.h"

#include <cassert>

#include "game/record/SceneMap.h"

namespace game::keys {

std::string levelKey(std::string_view prefix, int level) {
  // A negative number would give a key such as unlock-1, which numberFrom refuses.
  assert(level >= 0 && "levels and jeeps are never negative");
  std::string key(prefix);
  key += std::to_string(level);
  return key;
}

std::string levelKey(std::string_view prefix, std::string_view suffix) {
  std::string key(prefix);
  key += suffix;
  return key;
}

std::string unlockKey(int jeep) { return levelKey(kUnlockPrefix, jeep); }

namespace {

constexpr std::string_view kFixedKeys[] = {kFirstTime, kFirstT,  kSound,      kLevels,      kTotalCoins, kCoins,
                                           kDiamond,   kExtraLives, kCarUnlocked, kCar, kGiveStars};
constexpr std::string_view kLevelPrefixes[] = {kGpBestRate,   kGpBestScore,   kGpBestTime,
                                               kMenuBestRate, kMenuBestScore, kMenuBestTime};

// digits is a number from lo to hi as the game writes it: decimal, with no
// sign, no leading zero and nothing after it.
bool numberFrom(std::string_view digits, int lo, int hi) {
  // Two digits cover both ranges in use, up to 11 and up to 50, and keep n at 99 or less. "07" is
  // refused here, so each number has one spelling.
  if (digits.empty() || digits.size() > 2 || digits[0] == '0') return false;
  int n = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  return n >= lo && n <= hi;
}

}  // namespace

bool isRecordKey(std::string_view key) {
  for (const std::string_view fixed : kFixedKeys)
    if (key == fixed) return true;
  if (key.starts_with(kUnlockPrefix) && numberFrom(key.substr(kUnlockPrefix.size()), kFirstBuyableJeep, kLastJeep))
    return true;
  for (const std::string_view prefix : kLevelPrefixes)
    if (key.starts_with(prefix) && numberFrom(key.substr(prefix.size()), 1, kLevelCount)) return true;
  return false;
}

}  // namespace game::keys
