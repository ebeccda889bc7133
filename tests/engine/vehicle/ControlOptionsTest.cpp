// The controls' options: the tilt sensitivity scales what a tilt (or the
// pointer standing in for it) steers, the one-thumb mode drives forward with
// no pedal held and still brakes and reverses on the brake pedal, and the keys
// that drive are the ones bound, not the ones the game started with.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/KeyBindings.h"
#include "engine/vehicle/OnScreenControls.h"
#include "engine/vehicle/SteeringSettings.h"
#include "tests/engine/vehicle/VehicleTestSupport.h"

using engine::Action;
using engine::Key;
using engine::KeyBindings;
using engine::PointerEvent;
using engine::vehicle::HandbrakeButton;
using engine::vehicle::PedalButton;
using engine::vehicle::SteeringSettings;
using namespace vehicle_support;

namespace {

constexpr glm::vec2 kBrake{1020, 620}, kGas{1180, 620}, kHandbrake{900, 620};

void pedals(Scene& s) {
  GameObject& hud = canvas(s);
  control<PedalButton>(s, hud, "Brake", kBrake).kind = PedalButton::Kind::Brake;
  control<PedalButton>(s, hud, "Gas", kGas).kind = PedalButton::Kind::Gas;
  control<HandbrakeButton>(s, hud, "Handbrake", kHandbrake).gameObject().setTag("handbrake");
}

void track(Scene& s) {
  straight(s);
  pedals(s);
}

// The unit vector for a phone rolled by rollDeg: level gives (0, -1, 0), and 10 degrees gives
// about (0.17, -0.98, 0), where positive x leans right.
glm::vec3 tilted(float rollDeg) {
  const float r = rollDeg * kPi / 180.0f;
  return {std::sin(r), -std::cos(r), 0.0f};
}

}  // namespace

TEST(ControlOptions, TiltSensitivityScalesTheTiltAndItsPointerStandIn) {
  struct Source {
    const char* what;
    std::function<void(Drive&)> lean;  // leans a little to the right
  };
  const Source sources[] = {
      {"the phone tilted 10 degrees", [](Drive& d) { d.game.engine().input().setAcceleration(tilted(10.0f)); }},
      {"a finger held a third of the way right of the middle",
       [](Drive& d) {
         // About x 853, a third of the 640 pixels from the middle to the right edge. At y 300 it
         // is clear of the pedals at y 620, since a pointer held on a control does not stand in
         // for the tilt.
         d.finger(PointerEvent::Type::Down, 0, {640.0f + 640.0f / 3.0f, 300.0f});
         d.game.frames(1);
       }},
  };
  for (const Source& src : sources) {
    // Each reading gets its own Drive, so no steering carries over. The engine is given the
    // address of settings, which is declared before d so that it is destroyed after it.
    const auto steerAt = [&](float sensitivity) {
      SteeringSettings settings{.tiltSteering = true, .tiltSensitivity = sensitivity};
      Drive d(track);
      d.game.engine().provide(&settings);
      src.lean(d);
      d.game.frames(2);
      return d.car->input().steer;
    };
    const float normal = steerAt(1.0f);
    // These bounds keep the checks below meaningful: under 0.45, doubling stays below 0.9 and
    // clear of the lock at 1; over 0.15, halving moves the steer by more than 0.075, well beyond
    // the 0.01 tolerance.
    ASSERT_GT(normal, 0.15f) << src.what;
    ASSERT_LT(normal, 0.45f) << src.what << ": leaves room to double";
    EXPECT_NEAR(steerAt(0.5f), normal * 0.5f, 0.01f) << src.what;
    EXPECT_NEAR(steerAt(2.0f), normal * 2.0f, 0.01f) << src.what;
    // Scaled past full lock, it stops at the lock.
    EXPECT_EQ(steerAt(1.5f / normal), 1.0f) << src.what;
  }
}

TEST(ControlOptions, SensitivityLeavesTheArrowsTheWheelAndTheKeysAlone) {
  SteeringSettings arrowsMode{.tiltSensitivity = 2.0f};
  Drive d([](Scene& s) {
    straight(s);
    GameObject& hud = canvas(s);
    control<PedalButton>(s, hud, "Left", {100, 620}).kind = PedalButton::Kind::Left;
  });
  d.game.engine().provide(&arrowsMode);
  // The tilt leans right while the arrow steers left, so a tilt mixed in would pull the steer away
  // from -1.
  d.game.engine().input().setAcceleration(tilted(10.0f));
  d.finger(PointerEvent::Type::Down, 1, {100, 620});
  d.game.frames(2);
  EXPECT_EQ(d.car->input().steer, -1.0f) << "the arrow, not the tilt";
  // The arrow has to be let go first: held together with the right key, -1 and +1 would cancel to
  // 0.
  d.finger(PointerEvent::Type::Up, 1, {100, 620});
  d.key(Key::Right, true);
  d.game.frames(2);
  EXPECT_EQ(d.car->input().steer, 1.0f) << "a key is full lock at any sensitivity";
}

TEST(ControlOptions, OneThumbDrivesOffWithNoPedalHeld) {
  // The run without the mode is the comparison: it shows that the jeep hardly moves on this track
  // unless something drives it.
  for (bool oneThumb : {false, true}) {
    SteeringSettings settings{.oneThumb = oneThumb};
    Drive d(track);
    d.game.engine().provide(&settings);
    const float startZ = d.position().z;
    d.seconds(3.0);
    if (oneThumb) {
      EXPECT_EQ(d.car->input().throttle, 1.0f);
      EXPECT_GT(d.car->forwardSpeed(), 20.0f);
      EXPECT_GT(d.position().z, startZ + 10.0f);
    } else {
      EXPECT_EQ(d.car->input().throttle, 0.0f);
      EXPECT_LT(d.speed(), 1.0f);
    }
  }
}

TEST(ControlOptions, OneThumbStillBrakesAndReversesOnTheBrakePedal) {
  SteeringSettings settings{.oneThumb = true};
  Drive d(track);
  d.game.engine().provide(&settings);
  d.seconds(3.0);
  const float cruising = d.car->forwardSpeed();
  ASSERT_GT(cruising, 20.0f);
  d.finger(PointerEvent::Type::Down, 5, kBrake);
  d.seconds(1.0);
  EXPECT_EQ(d.car->input().throttle, 0.0f) << "the brake pedal takes the throttle off";
  EXPECT_LT(d.car->forwardSpeed(), cruising - 10.0f);
  // Held on past the stop, the brake backs it up as it does without the mode.
  ASSERT_TRUE(d.until([&] { return d.car->forwardSpeed() < -3.0f; }, 8.0)) << "never reversed";
  // Let go, it drives forward again by itself.
  d.finger(PointerEvent::Type::Up, 5, kBrake);
  // The wait starts with the jeep backing up faster than 3, so it succeeds only if the jeep turns
  // to driving forward with no finger down.
  EXPECT_TRUE(d.until([&] { return d.car->forwardSpeed() > 5.0f; }, 8.0)) << "never drove on";
}

TEST(ControlOptions, OneThumbYieldsToTheHandbrake) {
  // The finish holds the handbrake to stop the jeep: it must not drive on.
  SteeringSettings settings{.oneThumb = true};
  Drive d(track);
  d.game.engine().provide(&settings);
  d.seconds(2.0);
  // Pressed from code with no finger down, and nothing here releases it, so it is still held
  // during the wait below.
  d.game.engine().findWithTag("handbrake")->getComponent<HandbrakeButton>()->setPressed(true);
  d.game.frames(2);
  EXPECT_EQ(d.car->input().throttle, 0.0f);
  EXPECT_TRUE(d.car->input().handbrake);
  EXPECT_TRUE(d.until([&] { return d.speed() < 1.0f; }, 10.0)) << "the handbrake never stopped it";
}

TEST(ControlOptions, TheKeysThatDriveAreTheBoundOnes) {
  KeyBindings keys;
  keys.bind(Action::Accelerate, 0, Key::I);
  keys.bind(Action::Left, 1, Key::J);
  struct Case {
    const char* what;
    Key held;
    float throttle, steer;
  };
  const Case cases[] = {
      {"the key bound to accelerate", Key::I, 1.0f, 0.0f},
      {"the old accelerate key, now unbound", Key::Up, 0.0f, 0.0f},
      {"W, still accelerate's second key", Key::W, 1.0f, 0.0f},
      {"the new second key of left", Key::J, 0.0f, -1.0f},
      {"A, which left gave up for J", Key::A, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    // A fresh Drive per case means no key is still held from the one before, and the bare straight
    // has no pedals, so the key alone sets throttle and steer.
    Drive d(straight);
    d.game.engine().provide(&keys);
    d.key(c.held, true);
    d.game.frames(2);
    EXPECT_EQ(d.car->input().throttle, c.throttle) << c.what;
    EXPECT_EQ(d.car->input().steer, c.steer) << c.what;
  }
}
