#pragma once
// The player's hands on the jeep, on the jeep's root object before its
// VehicleController: every fixed step it reads the keyboard (arrows or WASD,
// Space the handbrake), the gamepad, the on-screen controls as the two
// steering switches choose (SteeringSettings), and the HUD's gear selector,
// and hands the one DriveInput they make to the controller. An autopilot is
// its sibling: it drives the same controller with a DriveInput of its own
// (VehicleController::setInput), which adds to the player's.
#include "engine/core/Component.h"
#include "engine/ui/Scrollbar.h"
#include "engine/vehicle/DriveInput.h"

namespace engine::vehicle {

class PlayerInput : public Behaviour<PlayerInput> {
 public:
  PlayerInput() = default;
  PlayerInput(const PlayerInput& o) : Behaviour(o), gearSelector(o.gearSelector) {}

  // The HUD's gear selector (optional): a value of 0.5 or more selects reverse.
  Ref<ui::Scrollbar> gearSelector;

  // What the player's devices ask for now, all of them together.
  DriveInput read();

  void FixedUpdate() override;
  // A switched-off player lets go of everything.
  void OnDisable() override;

 private:
  // The mouse stands in for tilt only once it has been seen (a headless run has none).
  bool pointerSeen_ = false;
};

}  // namespace engine::vehicle
