#pragma once
// The menu's free-gift controller.
#include "engine/core/Component.h"

namespace game {

class Freegifts : public engine::Behaviour<Freegifts> {
 public:
  // The instance of the running scene (null once that scene is gone).
  inline static engine::Ref<Freegifts> instance;
};

}  // namespace game
