#pragma once
// Puts a garage jeep together as a scene object: its body and wheels, the
// physics body and chassis, the drive model, the engine's sound and the
// pickup handler wired to the HUD. Built inactive; the level's controller
// activates the chosen one.
#include "content/scenes/GameplayHud.h"
#include "engine/core/Scene.h"
#include "engine/ui/Scrollbar.h"

namespace content::scenes {

engine::GameObject& buildJeep(engine::Scene& scene, engine::GameObject& parent, int index, const HudRefs& hud,
                              engine::Ref<engine::ui::Scrollbar> gearSelector);

// Feeds the jeep's engine speed and pedal to its engine sound every frame.
class EngineSoundDriver : public engine::Behaviour<EngineSoundDriver> {
 public:
  void Update() override;
};

}  // namespace content::scenes
