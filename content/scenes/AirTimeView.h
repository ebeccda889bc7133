#pragma once
// The driving HUD's air-time readout: after a big jump ("AIR 2.1 s") it
// tells the player how long all four wheels were off the ground. It only
// shows the time: it grants nothing and writes nothing to the Player record.
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/vehicle/VehicleController.h"

namespace content::scenes {

// "AIR 2.1 s": the seconds to a tenth.
std::string airTimeText(float seconds);

// Watches the driven jeep (the active object tagged "Player") every frame on
// the game clock: from the moment its last wheel leaves the ground to the
// moment the first one touches again. A landing after more than minimumAir
// shows the readout for showFor seconds. A respawn or a revival (the jeep
// put somewhere in one frame, further than it was going) is no jump.
class AirTimeView : public engine::Behaviour<AirTimeView> {
 public:
  engine::Ref<engine::GameObject> readout;  // the backing with the text, shown after a jump
  engine::Ref<engine::ui::Text> label;
  float minimumAir = 1.0f;  // seconds
  float showFor = 2.0f;     // seconds on the game clock

  void Update() override;
  // The last jump long enough to be shown, seconds (0 before the first).
  float lastJump() const { return lastJump_; }

 private:
  engine::vehicle::VehicleController* jeep();

  engine::Ref<engine::vehicle::VehicleController> jeep_;
  glm::vec3 lastPosition_{0.0f};
  float lastSpeed_ = 0.0f;  // m/s, the frame before
  bool seen_ = false;   // lastPosition_ holds this jeep's position
  float air_ = 0.0f;    // seconds of the jump in progress
  float shown_ = 0.0f;  // seconds the readout has left
  float lastJump_ = 0.0f;
};

// Builds the readout under the HUD: centred, just below the checkpoint
// banner in each of the screen's shapes, on a dark box that reads over any sky.
AirTimeView& buildAirTimeView(engine::Scene& scene, engine::GameObject& hud);

}  // namespace content::scenes
