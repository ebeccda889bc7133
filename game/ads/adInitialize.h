#pragma once
// The ad services' set-up, run once per process.
#include "engine/core/Component.h"

namespace game {

class adInitialize : public engine::Behaviour<adInitialize> {
 public:
  // Ad services not yet set up in this process.
  inline static bool initializeOnce = true;
};

}  // namespace game
