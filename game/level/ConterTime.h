#pragma once
// The level timer.
#include "engine/core/Component.h"

namespace game {

class ConterTime : public engine::Behaviour<ConterTime> {
 public:
  // Seconds elapsed in the current level.
  inline static float TimeCount = 0.0f;
  // Whole seconds of TimeCount, truncated.
  inline static int abc = 0;
};

}  // namespace game
