#pragma once
// The finish trigger of a level.
#include "engine/core/Component.h"

namespace game {

class triggercomplete : public engine::Behaviour<triggercomplete> {
 public:
  // The jeep has reached the finish of the current level.
  inline static bool finsihed = false;
};

}  // namespace game
