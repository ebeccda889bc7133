#pragma once
// The first animated part of the menu's free-gifts panel; the garage opens
// it, and then the second part, when a jeep is out of the player's reach.
#include "engine/core/Component.h"
#include "game/rewards/GiftsAnimationPart.h"

namespace game {

class GiftsAnimation : public GiftsAnimationPart<GiftsAnimation> {
 public:
  // The instance of the running scene (null once that scene is gone).
  inline static engine::Ref<GiftsAnimation> instance;
};

}  // namespace game
