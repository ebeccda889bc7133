#include "game/record/RecordKeys.h"

#include <cassert>

namespace game::keys {

std::string levelKey(std::string_view prefix, int level) {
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

}  // namespace game::keys
