/*
 * Merges keyboard, gamepad and on-screen input into one DriveInput and hands it to the
 * VehicleController on the same object each fixed step. Update follows a single press on the bare
 * screen, whose x position read() turns into a tilt when tilt steering is on without an
 * accelerometer. Disabling forgets that press and hands over an empty input.
 */
#include "engine/vehicle/PlayerInput.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Pointer.h"
#include "engine/vehicle/OnScreenControls.h"
#include "engine/vehicle/SteeringSettings.h"
#include "engine/vehicle/VehicleController.h"

namespace engine::vehicle {

DriveInput PlayerInput::read() {
  Engine& e = engine();
  const InputState& in = e.input();
  const SteeringSettings* service = e.service<SteeringSettings>();
  const SteeringSettings settings = service ? *service : SteeringSettings{};
  float tilt = 0.0f;
  if (settings.tiltSteering) {
    if (in.hasAccelerometer())
      tilt = tiltSteer(in.acceleration());
    else if (steeringPointerHeld())
      tilt = pointerSteer(steeringPointerX_, e.screenWidth());
  }
  DriveInput d = combine(keyboardInput(in, keyBindings(e)), gamepadInput(in.gamepad()));
  d = combine(d, onScreenInput(settings, OnScreenControls::read(e), tilt));
  const ui::Scrollbar* gear = gearSelector.get();
  // Set after both merges, so the selector alone decides the gear; with no selector it is Forward.
  d.gear = gear && gear->value() >= 0.5f ? Gear::Reverse : Gear::Forward;
  return settings.oneThumb ? oneThumbDrive(d) : d;
}

void PlayerInput::Update() {
  Engine& e = engine();
  for (const PointerEvent& p : e.input().pointerEvents()) {
    if (p.type == PointerEvent::Type::Down) {
      // Only the primary pointer, and only where no control takes the press.
      if (!p.primary || steeringPointerHeld()) continue;
      if (ui::PointerRouter::handlerObject(ui::PointerRouter::hit(e, p.position))) continue;
      steeringPointer_ = p.id;
      steeringPointerX_ = p.position.x;
    } else if (p.id == steeringPointer_) {
      // With pointer 3 steering, moves or a release of pointer 5 fail the id test and change
      // nothing.
      steeringPointerX_ = p.position.x;
      if (p.type == PointerEvent::Type::Up) steeringPointer_ = -1;
    }
  }
}

void PlayerInput::FixedUpdate() {
  if (auto* car = gameObject().getComponent<VehicleController>()) car->setPlayerInput(read());
}

void PlayerInput::OnDisable() {
  steeringPointer_ = -1;
  if (auto* car = gameObject().getComponent<VehicleController>()) car->setPlayerInput({});
}

}  // namespace engine::vehicle
