#pragma once
// Which scene holds what, and where a level lives.
//   0 first launch, 1 the menu ("MainMenu"), 2 to 6 gameplay, ten levels each.
#include <string_view>

namespace game {

inline constexpr int kFirstLaunchScene = 0;
inline constexpr int kMenuScene = 1;
inline constexpr std::string_view kMenuSceneName = "MainMenu";
inline constexpr int kFirstGameplayScene = 2;
inline constexpr int kLastGameplayScene = 6;
inline constexpr int kLevelCount = 50;
inline constexpr int kLevelsPerScene = 10;

// The gameplay scene of level n (1 to 50): 2 + (n - 1) / 10. A level outside
// 1 to 50 is a programmer mistake: it asserts and is clamped into range.
int sceneForLevel(int level);

// The child of a gameplay scene's level container that holds level n when the
// scene with build index b runs: n - 10 * b + 19, that is (n - 1) mod 10.
int levelChildIndex(int level, int buildIndex);

// True for the build indices of the gameplay scenes.
constexpr bool isGameplayScene(int buildIndex) {
  return buildIndex >= kFirstGameplayScene && buildIndex <= kLastGameplayScene;
}

}  // namespace game
