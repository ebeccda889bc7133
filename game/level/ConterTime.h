#pragma once
// The level timer: a stopwatch on the HUD that counts game-clock time from the
// scene's start until the finish. The time decides the stars.
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace game {

class ConterTime : public engine::Behaviour<ConterTime> {
 public:
  // The HUD read-out, minutes and seconds.
  engine::Ref<engine::ui::Text> timer;

  // Seconds elapsed in the current level.
  inline static float TimeCount = 0.0f;
  // Whole seconds of TimeCount, truncated.
  inline static int abc = 0;

  void Start() override;
  void Update() override;
};

}  // namespace game
