#include "engine/vehicle/PlayerInput.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/vehicle/OnScreenControls.h"
#include "engine/vehicle/SteeringSettings.h"
#include "engine/vehicle/VehicleController.h"

namespace engine::vehicle {

DriveInput PlayerInput::read() {
  Engine& e = engine();
  const InputState& in = e.input();
  if (!in.pointerEvents().empty() || in.primaryPosition() != glm::vec2(0.0f)) pointerSeen_ = true;
  const SteeringSettings* service = e.service<SteeringSettings>();
  const SteeringSettings settings = service ? *service : SteeringSettings{};
  float tilt = 0.0f;
  if (settings.tiltSteering) {
    if (in.hasAccelerometer())
      tilt = tiltSteer(in.acceleration());
    else if (!in.gamepad().connected && pointerSeen_)
      tilt = pointerSteer(in.primaryPosition().x, e.screenWidth());  // a desktop: the mouse stands in
  }
  DriveInput d = combine(keyboardInput(in), gamepadInput(in.gamepad()));
  d = combine(d, onScreenInput(settings, OnScreenControls::read(e), tilt));
  const ui::Scrollbar* gear = gearSelector.get();
  d.gear = gear && gear->value() >= 0.5f ? Gear::Reverse : Gear::Forward;
  return d;
}

void PlayerInput::FixedUpdate() {
  if (auto* car = gameObject().getComponent<VehicleController>()) car->setPlayerInput(read());
}

void PlayerInput::OnDisable() {
  if (auto* car = gameObject().getComponent<VehicleController>()) car->setPlayerInput({});
}

}  // namespace engine::vehicle
