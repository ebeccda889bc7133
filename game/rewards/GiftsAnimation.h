#pragma once
// The first gift-panel animator of the menu.
#include "engine/core/Component.h"

namespace game {

class GiftsAnimation : public engine::Behaviour<GiftsAnimation> {
 public:
  // The instance of the running scene (null once that scene is gone).
  inline static engine::Ref<GiftsAnimation> instance;
};

}  // namespace game
