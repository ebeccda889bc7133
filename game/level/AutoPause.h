#pragma once
// Pauses the level when the player's attention is taken away from it: the
// window loses the focus, the app goes to the background, or the gamepad the
// player drives with is unplugged. It presses the pause button as the back
// key does, and only when that could be pressed: behind any other panel, or
// from the finish on, nothing changes. Coming back resumes nothing: the player
// presses RESUME when ready.
#include "engine/core/AppEvents.h"
#include "engine/core/Component.h"

namespace game {

class ZuGameManager;

class AutoPause : public engine::Behaviour<AutoPause> {
 public:
  engine::Ref<ZuGameManager> manager;

  AutoPause() = default;
  // A copy listens on its own once enabled; it never takes over the original's place.
  AutoPause(const AutoPause& o) : Behaviour(o), manager(o.manager) {}

  void OnEnable() override;
  void OnDisable() override;

 private:
  void handle(engine::AppEvent event);
  int listening_ = 0;  // the AppEvents id while enabled
};

}  // namespace game
