#pragma once
// The menu scene's controller. Its statics carry the player's choice of level
// and jeep into the gameplay scenes.
#include "engine/core/Component.h"

namespace game {

class My_MenuScript : public engine::Behaviour<My_MenuScript> {
 public:
  // Level being played, 1 to 50; 0 before the first choice of a process.
  inline static int lvlnumber = 0;
  // Jeep shown in the garage and driven in gameplay, 0 to 11.
  inline static int CurrentCar = 0;
  // The controller of the running menu scene (null once that scene is gone).
  inline static engine::Ref<My_MenuScript> instance;
};

}  // namespace game
