#pragma once
// A failure zone under the track: the jeep falling into it freezes the game
// and opens the revival panel (its close button then fails the level).
#include "engine/core/Component.h"

namespace game {

class triggerfail : public engine::Behaviour<triggerfail> {
 public:
  void OnTriggerEnter(engine::GameObject& other) override;
  // Fails the level at once (for a scene that binds it).
  void lvlfail();
};

}  // namespace game
