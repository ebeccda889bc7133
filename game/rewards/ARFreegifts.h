#pragma once
// A second free-gift controller of the menu, which asks for its video
// through the network chooser.
#include "engine/core/GameObject.h"
#include "game/rewards/GiftController.h"

namespace game {

class ARFreegifts : public GiftController<ARFreegifts> {
 public:
  engine::Ref<engine::GameObject> diamondsanimation;  // shown by the diamond grant
  engine::Ref<engine::GameObject> heratanimation;     // shown by the extra-life grant
};

}  // namespace game
