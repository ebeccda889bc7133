#pragma once
// The finish trigger of a level: the jeep entering it wins the level. It
// stops the timer, holds the handbrake, and after fixed delays starts the
// celebration and then the level-complete step (or the rate prompt first).
#include "engine/core/Component.h"

namespace game {

class triggercomplete : public engine::Behaviour<triggercomplete> {
 public:
  // The jeep has reached the finish of the current level.
  inline static bool finsihed = false;

  void Start() override;
  void OnTriggerEnter(engine::GameObject& other) override;
  void startcelebration();
  void lvlcompinvoke();
  // Hides the celebration; the level-complete step begins with it.
  void stopcelebration();
};

}  // namespace game
