#pragma once
// The player's hands on the jeep, on the jeep's root object before its
// VehicleController: every fixed step it reads the keyboard (the keys bound to
// driving: KeyBindings), the gamepad, the on-screen controls as the two
// steering switches choose (SteeringSettings), and the HUD's gear selector,
// and hands the one DriveInput they make to the controller.
//
// Tilt on a machine without an accelerometer (a desktop) steers with the
// pointer instead, but only while it is held down on the screen itself, not on
// a control: a mouse merely resting somewhere (after a click on the HUD's
// buttons, say) must not turn the jeep. An autopilot is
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

  // Follows the pointer press that stands in for tilt (once a frame: the
  // frame's pointer events are read here, the fixed steps use the result).
  void Update() override;
  void FixedUpdate() override;
  // A switched-off player lets go of everything.
  void OnDisable() override;

  // The pointer standing in for tilt is held (and where it is across the screen).
  bool steeringPointerHeld() const { return steeringPointer_ >= 0; }

 private:
  int steeringPointer_ = -1;  // the id of the press on the bare screen, or -1
  float steeringPointerX_ = 0.0f;
};

}  // namespace engine::vehicle
