#include "game/record/SceneLoad.h"

#include <string>

namespace game {

int progressPercent(float progress) {
  // Float arithmetic on purpose: 0.9f * 100.0f is exactly 90, while the same
  // product in double is 89.99999... and would truncate to 89.
  return static_cast<int>(progress * 100.0f);
}

engine::Routine loadSceneWithProgress(engine::SceneManager& scenes, std::function<int()> chooseTarget,
                                      SceneLoadProgress readout) {
  co_await engine::NextFrame{};
  const int target = chooseTarget();
  std::shared_ptr<engine::AsyncOperation> op = scenes.loadSceneAsync(target);
  if (readout.operation) *readout.operation = op;
  if (!op) co_return;  // unknown scene: logged by the scene manager
  op->setAllowSceneActivation(false);
  while (!op->isDone()) {
    const float p = op->progress();
    const int percent = progressPercent(p);
    if (readout.percent) *readout.percent = percent;
    if (engine::ui::Text* t = readout.text.get()) t->text = std::to_string(percent) + "%";
    if (p >= 0.9f) op->setAllowSceneActivation(true);
    co_await engine::NextFrame{};
  }
}

}  // namespace game
