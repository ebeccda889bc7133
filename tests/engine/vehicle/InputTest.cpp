// The driver's devices before they reach the jeep: what each key, stick,
// trigger, tilt and mouse position asks for, the touch controls under
// several fingers, and the gearbox the engine sound follows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/DriveInput.h"
#include "engine/vehicle/Gearbox.h"
#include "engine/vehicle/OnScreenControls.h"
#include "tests/kit/TestGame.h"

using engine::GameObject;
using engine::Key;
using engine::PointerEvent;
using engine::Scene;
using namespace engine::vehicle;

namespace {

glm::vec3 tilted(float rollDeg) {
  const float r = rollDeg * 3.14159265f / 180.0f;
  return {std::sin(r), -std::cos(r), 0.0f};
}

}  // namespace

TEST(DeviceInput, TiltAndItsDesktopStandInSteerBySideAndAmount) {
  struct Case {
    const char* what;
    float steer;
    float low, high;  // the steering it must give
  };
  const Case cases[] = {
      {"held level", tiltSteer(tilted(0.0f)), 0.0f, 0.0f},
      {"a hand's tremor", tiltSteer(tilted(1.0f)), 0.0f, 0.0f},
      {"turned 15 degrees right", tiltSteer(tilted(15.0f)), 0.4f, 0.55f},
      {"turned 15 degrees left", tiltSteer(tilted(-15.0f)), -0.55f, -0.4f},
      {"turned past full lock", tiltSteer(tilted(50.0f)), 1.0f, 1.0f},
      {"lying flat, rolled 15 right", tiltSteer({std::sin(0.2618f), 0.0f, -std::cos(0.2618f)}), 0.4f, 0.55f},
      {"in free fall", tiltSteer({0.0f, 0.0f, 0.0f}), 0.0f, 0.0f},
      {"mouse mid-screen", pointerSteer(640.0f, 1280), 0.0f, 0.0f},
      {"mouse at the right edge", pointerSteer(1280.0f, 1280), 1.0f, 1.0f},
      {"mouse three quarters right", pointerSteer(960.0f, 1280), 0.4f, 0.5f},
      {"mouse off the left edge", pointerSteer(-50.0f, 1280), -1.0f, -1.0f},
  };
  for (const Case& c : cases) {
    EXPECT_GE(c.steer, c.low) << c.what;
    EXPECT_LE(c.steer, c.high) << c.what;
  }
}

TEST(DeviceInput, KeysAndGamepadWorkThePedalsAndTheWheel) {
  struct Case {
    const char* what;
    DriveInput got, want;
  };
  auto keys = [](std::initializer_list<Key> held) {
    engine::InputState in;
    for (Key k : held) in.queueKey(k, true);
    in.beginFrame();
    return keyboardInput(in, engine::KeyBindings{});
  };
  auto pad = [](engine::GamepadState g) {
    g.connected = true;
    return gamepadInput(g);
  };
  engine::GamepadState unplugged;
  unplugged.rightTrigger = 1.0f;
  unplugged.a = true;
  const Case cases[] = {
      {"up arrow", keys({Key::Up}), {.throttle = 1}},
      {"W", keys({Key::W}), {.throttle = 1}},
      {"down arrow", keys({Key::Down}), {.brake = 1}},
      {"S", keys({Key::S}), {.brake = 1}},
      {"left arrow", keys({Key::Left}), {.steer = -1}},
      {"D", keys({Key::D}), {.steer = 1}},
      {"both sides at once", keys({Key::A, Key::Right}), {}},
      {"space", keys({Key::Space}), {.handbrake = true}},
      {"right trigger", pad({.rightTrigger = 1.0f}), {.throttle = 1}},
      {"left trigger", pad({.leftTrigger = 1.0f}), {.brake = 1}},
      {"stick full left", pad({.leftX = -1.0f}), {.steer = -1}},
      {"stick resting off centre", pad({.leftX = 0.08f}), {}},
      {"d-pad left", pad({.dpadLeft = true}), {.steer = -1}},
      {"d-pad right", pad({.dpadRight = true}), {.steer = 1}},
      {"d-pad right against the stick half left", pad({.leftX = -0.56f, .dpadRight = true}), {.steer = 0.5f}},
      {"d-pad up and down steer nothing", pad({.dpadUp = true, .dpadDown = true}), {}},
      {"A", pad({.a = true}), {.handbrake = true}},
      {"left shoulder", pad({.leftShoulder = true}), {.handbrake = true}},
      {"right shoulder", pad({.rightShoulder = true}), {.handbrake = true}},
      {"a gamepad that is not connected", gamepadInput(unplugged), {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.got.throttle, c.want.throttle) << c.what;
    EXPECT_EQ(c.got.brake, c.want.brake) << c.what;
    EXPECT_NEAR(c.got.steer, c.want.steer, 1e-6f) << c.what;
    EXPECT_EQ(c.got.handbrake, c.want.handbrake) << c.what;
  }
  // Half a trigger is half a pedal, past the small dead zone.
  const DriveInput half = pad({.rightTrigger = 0.5f});
  EXPECT_GT(half.throttle, 0.4f);
  EXPECT_LT(half.throttle, 0.5f);
}

TEST(Gearbox, ShiftsUpThroughEveryGearAndBackDown) {
  Gearbox box;
  const float top = 100.0f, dt = 1.0f / 60.0f;
  int gear = box.gear();
  int shifts = 0;
  float revsAtShift = 0.0f;
  bool settling = false;
  // Full throttle from a standstill to top speed over 20 seconds.
  for (int i = 0; i <= 1200; ++i) {
    box.update(top * static_cast<float>(i) / 1200.0f, top, 1.0f, true, false, dt);
    ASSERT_GE(box.revs(), 0.0f);
    ASSERT_LE(box.revs(), 1.0f);
    if (box.gear() != gear) {
      EXPECT_EQ(box.gear(), gear + 1) << "skipped a gear at step " << i;
      gear = box.gear();
      ++shifts;
      revsAtShift = box.revs();
      settling = true;
      EXPECT_LT(box.drive(), 1.0f) << "the pull drops while it shifts";
    } else if (settling && !box.shifting()) {
      settling = false;
      EXPECT_LT(box.revs(), revsAtShift - 0.05f) << "the revs fall into gear " << gear;
    }
  }
  EXPECT_EQ(box.gear(), Gearbox::kGears);
  EXPECT_EQ(shifts, Gearbox::kGears - 1);
  EXPECT_GT(box.revs(), 0.85f) << "at top speed in top gear the engine is near the red line";

  // Coasting back down to a standstill.
  for (int i = 1200; i >= 0; --i) box.update(top * static_cast<float>(i) / 1200.0f, top, 0.0f, true, false, dt);
  EXPECT_EQ(box.gear(), 1);
  for (int i = 0; i < 120; ++i) box.update(0.0f, top, 0.0f, true, false, dt);
  EXPECT_NEAR(box.revs(), Gearbox::kIdleRevs, 0.01f);

  // Standing still, the gas revs the engine a little on the ground and freely in the air.
  for (int i = 0; i < 120; ++i) box.update(0.0f, top, 1.0f, true, false, dt);
  const float onGround = box.revs();
  for (int i = 0; i < 120; ++i) box.update(0.0f, top, 1.0f, false, false, dt);
  EXPECT_GT(onGround, Gearbox::kIdleRevs + 0.1f);
  EXPECT_GT(box.revs(), onGround + 0.3f);

  box.update(10.0f, 28.0f, 1.0f, true, true, dt);
  EXPECT_EQ(box.gear(), -1);
}

namespace {

// A HUD with a steering wheel, a gas pedal and the handbrake, driven by fingers.
struct Hud {
  kit::TestGame game;
  SteeringWheel* wheel = nullptr;
  PedalButton* gas = nullptr;
  HandbrakeButton* handbrake = nullptr;
  const glm::vec2 wheelAt{400.0f, 500.0f}, gasAt{1100.0f, 600.0f}, handbrakeAt{950.0f, 600.0f};

  Hud() {
    game.engine().scenes().registerScene(0, "Hud", engine::SimpleSceneBuilder([this](Scene& s) {
      GameObject& c = s.createObject("Canvas");
      c.addComponent<engine::ui::Canvas>();
      c.addComponent<engine::ui::RectTransform>().fillParent();
      wheel = &add<SteeringWheel>(s, c, "Wheel", wheelAt, {240, 240});
      gas = &add<PedalButton>(s, c, "Gas", gasAt, {120, 120});
      handbrake = &add<HandbrakeButton>(s, c, "Handbrake", handbrakeAt, {120, 120});
    }));
    game.engine().scenes().loadScene(0);
    game.frames(1);
  }
  template <class T>
  T& add(Scene& s, GameObject& parent, const char* name, glm::vec2 at, glm::vec2 size) {
    GameObject& g = s.createObject(name, &parent);
    g.addComponent<engine::ui::RectTransform>().place({0, 0}, at, size);
    g.addComponent<engine::ui::Image>();
    return g.addComponent<T>();
  }
  void finger(PointerEvent::Type t, int id, glm::vec2 at) {
    game.engine().input().queuePointer({t, id, at, id == 0});
  }
  // A finger on the wheel's rim at an angle (degrees, clockwise from the right).
  glm::vec2 rim(float deg) const {
    const float r = deg * 3.14159265f / 180.0f;
    return wheelAt + 100.0f * glm::vec2(std::cos(r), std::sin(r));
  }
  OnScreenState state() { return OnScreenControls::read(game.engine()); }
};

}  // namespace

TEST(TouchControls, SteeringWheelFollowsTheFingerStopsAtTheLockAndSpringsBack) {
  Hud h;
  h.finger(PointerEvent::Type::Down, 3, h.rim(0.0f));
  h.game.frames(1);
  // A quarter turn clockwise, in small moves the way a finger reports them.
  for (float a = 10.0f; a <= 90.0f; a += 10.0f) {
    h.finger(PointerEvent::Type::Move, 3, h.rim(a));
    h.game.frames(1);
  }
  EXPECT_NEAR(h.wheel->angle(), 90.0f, 0.5f);
  EXPECT_NEAR(h.state().wheel, 0.5f, 0.01f);
  EXPECT_TRUE(h.state().wheelHeld);
  // A second finger on the wheel does not turn it.
  h.finger(PointerEvent::Type::Down, 4, h.rim(180.0f));
  h.finger(PointerEvent::Type::Move, 4, h.rim(270.0f));
  h.game.frames(1);
  EXPECT_NEAR(h.wheel->angle(), 90.0f, 0.5f);
  // On round past the lock (crossing the left side, where the angle wraps): it stops there.
  for (float a = 100.0f; a <= 450.0f; a += 10.0f) {
    h.finger(PointerEvent::Type::Move, 3, h.rim(a));
    h.game.frames(1);
  }
  EXPECT_FLOAT_EQ(h.wheel->angle(), h.wheel->lockDegrees);
  // Turning back leaves the stop at once.
  h.finger(PointerEvent::Type::Move, 3, h.rim(440.0f));
  h.game.frames(1);
  EXPECT_NEAR(h.wheel->angle(), h.wheel->lockDegrees - 10.0f, 0.5f);
  // Let go: back to the centre within half a second, and it stays there.
  h.finger(PointerEvent::Type::Up, 3, h.rim(440.0f));
  h.finger(PointerEvent::Type::Up, 4, h.rim(270.0f));
  h.game.frames(1);
  EXPECT_FALSE(h.state().wheelHeld);
  h.game.seconds(0.5);
  EXPECT_EQ(h.wheel->angle(), 0.0f);
  EXPECT_EQ(h.state().wheel, 0.0f);
}

TEST(TouchControls, ButtonsStayHeldWhileAnyFingerIsOnThem) {
  Hud h;
  h.finger(PointerEvent::Type::Down, 1, h.gasAt);
  h.finger(PointerEvent::Type::Down, 2, h.gasAt + glm::vec2(20, 0));
  h.finger(PointerEvent::Type::Down, 5, h.handbrakeAt);
  h.game.frames(1);
  EXPECT_TRUE(h.state().gas);
  EXPECT_TRUE(h.state().handbrake);
  h.finger(PointerEvent::Type::Up, 1, h.gasAt);
  h.game.frames(1);
  EXPECT_TRUE(h.state().gas) << "the second finger still holds it";
  // A finger that slides off the button keeps holding it until it lifts.
  h.finger(PointerEvent::Type::Move, 2, {10, 10});
  h.game.frames(1);
  EXPECT_TRUE(h.state().gas);
  h.finger(PointerEvent::Type::Up, 2, {10, 10});
  h.game.frames(1);
  EXPECT_FALSE(h.state().gas);

  // The game lets go of the handbrake under the player's finger; hiding a held button releases it.
  h.handbrake->setPressed(false);
  EXPECT_FALSE(h.state().handbrake);
  h.finger(PointerEvent::Type::Down, 6, h.gasAt);
  h.game.frames(1);
  h.gas->gameObject().setActive(false);
  h.game.frames(1);
  EXPECT_FALSE(h.state().gas);
  h.gas->gameObject().setActive(true);
  h.finger(PointerEvent::Type::Up, 6, h.gasAt);
  h.game.frames(1);
  EXPECT_FALSE(h.state().gas);
  // And the game can hold the handbrake with no finger at all.
  h.handbrake->setPressed(true);
  EXPECT_TRUE(h.state().handbrake);
}
