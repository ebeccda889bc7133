#pragma once
// A second free-gift controller of the menu, which asks for its video through the network chooser.
#include "engine/core/Component.h"

namespace game {

class ARFreegifts : public engine::Behaviour<ARFreegifts> {
 public:
  // The instance of the running scene (null once that scene is gone).
  inline static engine::Ref<ARFreegifts> instance;
};

}  // namespace game
