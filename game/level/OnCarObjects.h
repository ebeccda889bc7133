#pragma once
// The pickup handler on the driven jeep.
#include "engine/core/Component.h"

namespace game {

class OnCarObjects : public engine::Behaviour<OnCarObjects> {
 public:
  // The handler of the running gameplay scene (null once that scene is gone).
  inline static engine::Ref<OnCarObjects> instance;
};

}  // namespace game
