#pragma once
// Small views of the driving HUD that follow game state.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace content::scenes {

// Shows the on-screen steering that the current control mode uses: the arrow
// buttons, the steering wheel, or (for tilt) a phone icon.
class SteeringControlsView : public engine::Behaviour<SteeringControlsView> {
 public:
  engine::Ref<engine::GameObject> arrows, wheel, tilt;
  void Update() override;
};

}  // namespace content::scenes
