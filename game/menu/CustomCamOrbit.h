#pragma once
// The garage camera that orbits the shown jeep.
#include "engine/core/Component.h"

namespace game {

class CustomCamOrbit : public engine::Behaviour<CustomCamOrbit> {
 public:
  // A drag of the garage camera is in progress.
  inline static bool RotateIt = false;
};

}  // namespace game
