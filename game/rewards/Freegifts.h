#pragma once
// The menu's free-gift controller: coins, diamonds or extra lives for a fully
// watched rewarded video. Its primary requests ask the primary network only,
// the others the secondary network only.
#include "engine/core/GameObject.h"
#include "game/rewards/GiftController.h"

namespace game {

class Freegifts : public GiftController<Freegifts> {
 public:
  engine::Ref<engine::GameObject> diamondsanimation;  // shown by the diamond grant
  engine::Ref<engine::GameObject> heratanimation;     // shown by the extra-life grant
};

}  // namespace game
