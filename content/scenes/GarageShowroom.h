#pragma once
// The menu's 3D garage: a lit showroom with a turning podium that carries
// the twelve jeeps of the gameplay scenes in the same order (all hidden; the
// menu shows the selected one), the orbit pivot over the podium and the
// camera that eases after it.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "game/menu/CustomCamOrbit.h"
#include "game/menu/My_MenuScript.h"

namespace content::scenes {

// Turns its object about the vertical axis at a steady rate, on the game clock.
class Turntable : public engine::Behaviour<Turntable> {
 public:
  float degreesPerSecond = 14.0f;
  void Update() override;
};

struct Showroom {
  engine::Ref<game::CustomCamOrbit> orbit;  // on the pivot; its drag area is the garage panel's
};

// Builds the showroom, fills the controller's Cars and spec values (from
// each jeep's garage ratings, the numbers its drive model is tuned from).
Showroom buildGarageShowroom(engine::Scene& scene, game::My_MenuScript& menu);

}  // namespace content::scenes
