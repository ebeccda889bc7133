#pragma once
// The second animated part of the menu's free-gifts panel, toggled right
// after the first.
#include "engine/core/Component.h"
#include "game/rewards/GiftsAnimationPart.h"

namespace game {

class GiftsAnimation1 : public GiftsAnimationPart<GiftsAnimation1> {
 public:
  // The instance of the running scene (null once that scene is gone).
  inline static engine::Ref<GiftsAnimation1> instance;
};

}  // namespace game
