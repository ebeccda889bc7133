#pragma once
// The second gift-panel animator of the menu.
#include "engine/core/Component.h"

namespace game {

class GiftsAnimation1 : public engine::Behaviour<GiftsAnimation1> {
 public:
  // The instance of the running scene (null once that scene is gone).
  inline static engine::Ref<GiftsAnimation1> instance;
};

}  // namespace game
