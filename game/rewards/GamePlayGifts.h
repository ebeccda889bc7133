#pragma once
// The gameplay scenes' free-gift controller.
#include "engine/core/Component.h"

namespace game {

class GamePlayGifts : public engine::Behaviour<GamePlayGifts> {
 public:
  // The instance of the running scene (null once that scene is gone).
  inline static engine::Ref<GamePlayGifts> instance;
};

}  // namespace game
