#pragma once
// Puts a garage jeep together as a scene object: its body and wheels, the
// physics body and chassis, the drive model, the engine's sound and the
// pickup handler wired to the HUD. Built inactive; the level's controller
// activates the chosen one.
#include "content/scenes/GameplayHud.h"
#include "engine/core/Scene.h"
#include "engine/ui/Scrollbar.h"
#include "engine/vehicle/VehicleController.h"

namespace content::scenes {

engine::GameObject& buildJeep(engine::Scene& scene, engine::GameObject& parent, int index, const HudRefs& hud,
                              engine::Ref<engine::ui::Scrollbar> gearSelector);

// The jeep as the drive model knows it, added to root: the chassis box, the
// body, the player's hands, the controller and its four wheel objects, with
// nothing to see or hear. buildJeep dresses this; tests of how a jeep drives
// build it alone, so they drive exactly the jeep a level does.
engine::vehicle::VehicleController& addDriveModel(engine::Scene& scene, engine::GameObject& root, int index);

// Feeds the jeep's engine speed and pedal to its engine sound every frame.
class EngineSoundDriver : public engine::Behaviour<EngineSoundDriver> {
 public:
  void Update() override;
};

}  // namespace content::scenes
