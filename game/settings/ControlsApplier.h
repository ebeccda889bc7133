#pragma once
// Carries the player's controls options to the engine, which knows nothing of
// the game's settings: once a frame, before the input is read, the tilt
// sensitivity and the one-thumb mode go into the steering settings the jeep's
// input reads, and the key bindings the settings hold become the engine's.
// A change on the settings panel drives the very next frame.
//
// The left-handed layout and the colour-blind palette are read by the HUD
// and the pickups themselves (content/), which may look at the game's settings.
#include "engine/core/Engine.h"
#include "engine/vehicle/SteeringSettings.h"
#include "game/settings/PlayerSettings.h"

namespace game {

// The options of `settings` that steer, written into `steering` (the two
// steering switches stay as they are: the HUD's control-mode button flips them).
void applyControls(const PlayerSettings& settings, engine::vehicle::SteeringSettings& steering);

class ControlsApplier : public engine::EngineModule {
 public:
  void pollEvents(engine::Engine& engine) override;
};

}  // namespace game
