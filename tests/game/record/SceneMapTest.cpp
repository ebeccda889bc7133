// Where each level is played, and which child of the level container it is.
#include <gtest/gtest.h>

#include "game/record/SceneMap.h"

using namespace game;

TEST(SceneMap, LevelsMapToTheirSceneAndContainerChild) {
  struct Case {
    int level;
    int scene;
    int child;
  };
  // The pairs sit on both edges of the blocks of ten: level 10 is the last child of scene 2, level
  // 11 the first of scene 3. Level 35 falls inside a block: (35 - 1) % 10 = 4.
  const Case cases[] = {{1, 2, 0}, {10, 2, 9}, {11, 3, 0}, {20, 3, 9}, {21, 4, 0}, {35, 5, 4}, {41, 6, 0}, {50, 6, 9}};
  for (const Case& c : cases) {
    EXPECT_EQ(sceneForLevel(c.level), c.scene) << "level " << c.level;
    EXPECT_EQ(levelChildIndex(c.level, sceneForLevel(c.level)), c.child) << "level " << c.level;
  }
}

TEST(SceneMap, EveryLevelLandsInAGameplaySceneOnAValidChild) {
  for (int n = 1; n <= kLevelCount; ++n) {
    const int b = sceneForLevel(n);
    EXPECT_TRUE(isGameplayScene(b)) << n;
    // Levels count from 1 and children from 0, hence the n - 1.
    EXPECT_EQ(levelChildIndex(n, b), (n - 1) % 10) << n;
  }
  EXPECT_FALSE(isGameplayScene(kMenuScene));
  EXPECT_FALSE(isGameplayScene(kFirstLaunchScene));
}
