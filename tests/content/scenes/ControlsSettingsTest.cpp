// The settings panel's controls options reach the jeep in a real level, from
// the next frame on: the one-thumb mode drives it off the start with nothing
// held, the tilt sensitivity (kept in range whatever the save held) scales
// the steering, and the keys the player bound work the jeep and the camera.
#include <gtest/gtest.h>

#include "engine/core/KeyBindings.h"
#include "engine/vehicle/VehicleController.h"
#include "game/settings/ControlsApplier.h"
#include "tests/content/scenes/GameplaySceneFixture.h"

namespace {

using engine::Action;
using engine::Key;

struct Level : gameplayscene::Level {
  game::ControlsApplier controls;
  Level() { game.engine().addModule(controls); }
  ~Level() {
    game.engine().removeModule(controls);
    game.engine().provide<engine::KeyBindings>(nullptr);
  }
  engine::vehicle::VehicleController& car() { return *jeep().getComponent<engine::vehicle::VehicleController>(); }
};

}  // namespace

TEST(ControlsSettings, OneThumbDrivesOffTheStartWithNothingHeld) {
  for (const bool oneThumb : {false, true}) {
    Level level;
    level.playerSettings.oneThumb = oneThumb;
    const glm::vec3 start = level.jeep().transform().position();
    level.game.seconds(3.0);
    const float moved = glm::length(level.jeep().transform().position() - start);
    if (oneThumb) {
      EXPECT_GT(moved, 10.0f);
      EXPECT_GT(level.car().forwardSpeed(), 15.0f);
    } else {
      EXPECT_LT(moved, 1.0f);
    }
  }
}

TEST(ControlsSettings, TiltSensitivityIsCarriedInRange) {
  struct Case {
    int percent;
    float scale;
  };
  for (const Case c : {Case{100, 1.0f}, Case{50, 0.5f}, Case{200, 2.0f}, Case{150, 1.5f}, Case{500, 2.0f},
                       Case{0, 0.5f}, Case{-80, 0.5f}}) {
    Level level;
    level.playerSettings.tiltSensitivity = c.percent;
    level.game.frames(1);
    EXPECT_FLOAT_EQ(level.steering.tiltSensitivity, c.scale) << c.percent << " %";
  }
}

TEST(ControlsSettings, TheBoundKeysDriveAndTurnTheCamera) {
  Level level;
  level.playerSettings.keys.bind(Action::Accelerate, 0, Key::I);
  level.playerSettings.keys.bind(Action::Camera, 0, Key::V);
  auto& in = level.game.engine().input();
  in.queueKey(Key::Up, true);
  level.game.frames(3);
  EXPECT_EQ(level.car().input().throttle, 0.0f) << "Up was given up for I";
  in.queueKey(Key::Up, false);
  in.queueKey(Key::I, true);
  level.game.frames(3);
  EXPECT_EQ(level.car().input().throttle, 1.0f);
  in.queueKey(Key::I, false);

  const bool far = level.camera().isFarView();
  level.game.press(Key::C);
  EXPECT_EQ(level.camera().isFarView(), far) << "C no longer turns the camera";
  level.game.press(Key::V);
  EXPECT_NE(level.camera().isFarView(), far);
}
