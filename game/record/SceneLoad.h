#pragma once
// The scene load with progress: the one waiting routine behind every scene
// change that shows a percentage (the menu's level load, the gameplay
// scene's next-level and menu loads, the first-launch scene's menu load).
//
//   1. wait one frame;
//   2. choose the target scene and start loading it with activation held;
//   3. in that same frame and then once per frame: show the whole percent of
//      the progress followed by "%", and allow activation once it reaches 0.9;
//   4. end when the load is done (the new scene then replaces the old one,
//      and this routine goes with it).
#include <functional>
#include <memory>

#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Graphic.h"

namespace game {

struct SceneLoadProgress {
  // Where the read-out goes; may be unset.
  engine::Ref<engine::ui::Text> text;
  // Receives the last shown percent, when set (the controller's own field).
  int* percent = nullptr;
  // Receives the load's handle, when set.
  std::shared_ptr<engine::AsyncOperation>* operation = nullptr;
};

// The percent text for a progress of 0 to 1: its whole part, then "%".
int progressPercent(float progress);

// Runs the load. chooseTarget runs at step 2 and returns the build index.
engine::Routine loadSceneWithProgress(engine::SceneManager& scenes, std::function<int()> chooseTarget,
                                      SceneLoadProgress readout);

}  // namespace game
