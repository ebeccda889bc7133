/*
 * Maps level numbers to gameplay scenes and to positions inside them.
 */
#include "game/record/SceneMap.h"

#include <algorithm>
#include <cassert>

namespace game {

int sceneForLevel(int level) {
  assert(level >= 1 && level <= kLevelCount && "no scene holds this level");
  const int n = std::clamp(level, 1, kLevelCount);
  return kFirstGameplayScene + (n - 1) / kLevelsPerScene;
}

// Level 27 is in scene 4, so its index is 27 - 40 + 19 = 6.
int levelChildIndex(int level, int buildIndex) { return level - kLevelsPerScene * buildIndex + 19; }

}  // namespace game
