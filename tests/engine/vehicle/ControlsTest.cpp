// The jeep under a player's hands: the two steering switches choose what on
// screen steers, the keyboard and the gamepad always steer, several fingers
// work several controls at once, and the handbrake brakes the same whoever
// holds it (a key, the gamepad, a finger, or the game through its tag).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "engine/vehicle/OnScreenControls.h"
#include "engine/vehicle/SteeringSettings.h"
#include "tests/engine/vehicle/VehicleTestSupport.h"

using engine::Key;
using engine::PointerEvent;
using engine::vehicle::HandbrakeButton;
using engine::vehicle::PedalButton;
using engine::vehicle::SteeringSettings;
using engine::vehicle::SteeringWheel;
using engine::vehicle::tiltSteer;
using namespace vehicle_support;

namespace {

// The driving HUD: pedals and arrows at the bottom, the wheel in the middle,
// the handbrake on the object tagged "handbrake".
struct Hud {
  static constexpr glm::vec2 kLeft{100, 620}, kRight{280, 620}, kWheel{640, 520}, kHandbrake{900, 620},
      kBrake{1020, 620}, kGas{1180, 620};
  static void build(Scene& s) {
    GameObject& hud = canvas(s);
    control<PedalButton>(s, hud, "Left", kLeft).kind = PedalButton::Kind::Left;
    control<PedalButton>(s, hud, "Right", kRight).kind = PedalButton::Kind::Right;
    control<SteeringWheel>(s, hud, "Wheel", kWheel, {240, 240});
    control<HandbrakeButton>(s, hud, "Handbrake", kHandbrake).gameObject().setTag("handbrake");
    control<PedalButton>(s, hud, "Brake", kBrake).kind = PedalButton::Kind::Brake;
    control<PedalButton>(s, hud, "Gas", kGas).kind = PedalButton::Kind::Gas;
  }
  // A point on the wheel's rim, clockwise from its right side.
  static glm::vec2 rim(float deg) {
    const float r = deg * kPi / 180.0f;
    return kWheel + 100.0f * glm::vec2(std::cos(r), std::sin(r));
  }
};

glm::vec3 tilted(float rollDeg) {
  const float r = rollDeg * kPi / 180.0f;
  return {std::sin(r), -std::cos(r), 0.0f};
}

// Turns the wheel a quarter to the right with finger 2 and keeps holding it.
void quarterTurnRight(Drive& d) {
  d.finger(PointerEvent::Type::Down, 2, Hud::rim(0.0f));
  d.game.frames(1);
  for (float a = 15.0f; a <= 90.0f; a += 15.0f) {
    d.finger(PointerEvent::Type::Move, 2, Hud::rim(a));
    d.game.frames(1);
  }
}

}  // namespace

TEST(Controls, TheTwoSwitchesChooseWhatSteersOnScreen) {
  // Every on-screen source is asking for something different at once: the
  // phone is tilted 15 degrees left, a finger holds the left arrow, and (where
  // the case says) another finger has the wheel a quarter turn right.
  const float tilt = tiltSteer(tilted(-15.0f)), arrows = -1.0f, wheel = 0.5f;
  struct Case {
    const char* what;
    std::optional<SteeringSettings> settings;  // none: the app provided no switches
    bool wheelTouched;
    float steer;
  };
  const Case cases[] = {
      {"no switches provided", std::nullopt, true, arrows},
      {"both off", SteeringSettings{false, false}, true, arrows},
      {"tilt on", SteeringSettings{true, false}, true, tilt},
      {"wheel on", SteeringSettings{false, true}, true, wheel},
      {"wheel on, nobody on it", SteeringSettings{false, true}, false, 0.0f},
      {"both on, a finger on the wheel", SteeringSettings{true, true}, true, wheel},
      {"both on, nobody on the wheel", SteeringSettings{true, true}, false, tilt},
  };
  for (const Case& c : cases) {
    SteeringSettings settings = c.settings.value_or(SteeringSettings{});
    Drive d([](Scene& s) {
      straight(s);
      Hud::build(s);
    });
    if (c.settings) d.game.engine().provide(&settings);
    d.game.engine().input().setAcceleration(tilted(-15.0f));
    d.finger(PointerEvent::Type::Down, 1, Hud::kLeft);
    if (c.wheelTouched) quarterTurnRight(d);
    d.game.frames(2);
    EXPECT_NEAR(d.car->input().steer, c.steer, 0.02f) << c.what;
    // And the jeep's front wheels follow it.
    d.seconds(0.5);
    EXPECT_NEAR(d.car->steeringAngle(), c.steer * d.car->steeringLock(), 0.5f) << c.what;
  }
}

TEST(Controls, KeyboardAndGamepadSteerWhateverTheSwitchesSay) {
  struct Device {
    const char* what;
    std::function<void(Drive&)> press;
    float steer;
  };
  const Device devices[] = {
      {"right arrow", [](Drive& d) { d.key(Key::Right, true); }, 1.0f},
      {"A key", [](Drive& d) { d.key(Key::A, true); }, -1.0f},
      {"gamepad stick full left", [](Drive& d) { d.game.engine().input().setGamepad({.connected = true, .leftX = -1.0f}); },
       -1.0f},
  };
  const SteeringSettings switches[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const Device& dev : devices) {
    for (SteeringSettings settings : switches) {
      Drive d([](Scene& s) {
        straight(s);
        Hud::build(s);
      });
      d.game.engine().provide(&settings);
      dev.press(d);
      d.game.frames(2);
      EXPECT_EQ(d.car->input().steer, dev.steer)
          << dev.what << " with tilt " << settings.tiltSteering << ", wheel " << settings.steeringWheel;
    }
  }
}

TEST(Controls, GasAndTheLeftArrowUnderTwoFingersBothApply) {
  Drive d([](Scene& s) {
    straight(s);
    Hud::build(s);
  });
  d.finger(PointerEvent::Type::Down, 4, Hud::kGas);
  d.finger(PointerEvent::Type::Down, 7, Hud::kLeft);
  d.seconds(3.0);
  EXPECT_EQ(d.car->input().throttle, 1.0f);
  EXPECT_EQ(d.car->input().steer, -1.0f);
  EXPECT_GT(d.car->forwardSpeed(), 20.0f);
  EXPECT_LT(d.body().angularVelocity().y, -0.2f) << "turning left";
  // Lifting the gas finger leaves the arrow held.
  d.finger(PointerEvent::Type::Up, 4, Hud::kGas);
  d.game.frames(1);
  EXPECT_EQ(d.car->input().throttle, 0.0f);
  EXPECT_EQ(d.car->input().steer, -1.0f);
  // And the keyboard adds to what the fingers do: the right arrow cancels the left.
  d.key(Key::Right, true);
  d.game.frames(1);
  EXPECT_EQ(d.car->input().steer, 0.0f);
}

TEST(Controls, TheHandbrakeBrakesTheSameWhoeverHoldsIt) {
  struct Way {
    const char* what;
    std::function<void(Drive&)> hold;
  };
  const Way ways[] = {
      {"nobody (coasting)", [](Drive&) {}},
      {"space bar", [](Drive& d) { d.key(Key::Space, true); }},
      {"gamepad A", [](Drive& d) { d.game.engine().input().setGamepad({.connected = true, .a = true}); }},
      {"a finger on the HUD button", [](Drive& d) { d.finger(PointerEvent::Type::Down, 3, Hud::kHandbrake); }},
      {"the game, through the tag",
       [](Drive& d) { d.game.engine().findWithTag("handbrake")->getComponent<HandbrakeButton>()->setPressed(true); }},
      // The finish holds it and then hides the HUD: the hold stays.
      {"the game, then the HUD hidden",
       [](Drive& d) {
         GameObject* button = d.game.engine().findWithTag("handbrake");
         button->getComponent<HandbrakeButton>()->setPressed(true);
         button->parent()->setActive(false);
       }},
  };
  glm::vec3 reference(0.0f), coasted(0.0f);
  for (const Way& w : ways) {
    Drive d([](Scene& s) {
      straight(s);
      Hud::build(s);
    });
    d.launch(60.0f);
    d.input({.steer = 0.3f});  // a gentle curve, so a handbrake slide would show in the path too
    d.game.frames(1);
    w.hold(d);
    const glm::quat rearWheel = d.game.find("Jeep/WheelRL")->transform().localRotation();
    d.seconds(2.0);
    const glm::vec3 at = d.position();
    if (&w == &ways[0]) {
      coasted = at;
      continue;
    }
    if (&w == &ways[1]) {
      reference = at;
      EXPECT_LT(at.z, coasted.z - 5.0f) << "the handbrake stops it well short of where it would coast to";
      EXPECT_LT(d.speed(), 20.0f);
    }
    EXPECT_NEAR(glm::length(at - reference), 0.0f, 1e-3f) << w.what;
    // The rear wheels are locked: they slide without turning.
    const glm::quat now = d.game.find("Jeep/WheelRL")->transform().localRotation();
    EXPECT_NEAR(std::fabs(glm::dot(now, rearWheel)), 1.0f, 1e-4f) << w.what;
  }
}

// Tilt on a machine without an accelerometer: the mouse, wherever it rests,
// steers nothing; held down on the bare screen (not on a control) it stands
// in for the tilt by how far right or left it is.
TEST(Controls, WithoutASensorTiltSteersOnlyWithAPointerHeldOnTheBareScreen) {
  using T = PointerEvent::Type;
  constexpr glm::vec2 kRightEdge{1270, 300}, kMiddle{640, 300};
  const auto mouse = [](Drive& d, T t, glm::vec2 at) {
    d.game.engine().input().queuePointer({t, 0, at, true, PointerEvent::Source::Mouse});
    d.game.frames(1);
  };
  struct Case {
    const char* what;
    bool sensor;  // a level phone is there to read
    std::function<void(Drive&)> act;
    float steer;
    float throttle = 0.0f;
  };
  const Case cases[] = {
      {"the mouse parked at the right after clicking the gas", false,
       [&](Drive& d) {
         mouse(d, T::Down, Hud::kGas);
         mouse(d, T::Up, Hud::kGas);
         mouse(d, T::Move, kRightEdge);
       },
       0.0f},
      {"the mouse moved to the right edge, no button held", false, [&](Drive& d) { mouse(d, T::Move, kRightEdge); },
       0.0f},
      {"held on the bare screen at the right edge", false, [&](Drive& d) { mouse(d, T::Down, kRightEdge); }, 1.0f},
      {"pressed mid-screen, dragged to the right edge", false,
       [&](Drive& d) {
         mouse(d, T::Down, kMiddle);
         mouse(d, T::Move, kRightEdge);
       },
       1.0f},
      {"held there, then let go", false,
       [&](Drive& d) {
         mouse(d, T::Down, kRightEdge);
         mouse(d, T::Up, kRightEdge);
       },
       0.0f},
      {"held on the gas pedal, at the right", false, [&](Drive& d) { mouse(d, T::Down, Hud::kGas); }, 0.0f, 1.0f},
      {"pressed on the gas and dragged off it to the right", false,
       [&](Drive& d) {
         mouse(d, T::Down, Hud::kGas);
         mouse(d, T::Move, kRightEdge);
       },
       0.0f, 1.0f},
      {"a finger held at the right edge", false,
       [&](Drive& d) {
         d.game.engine().input().queuePointer({T::Down, 1001, kRightEdge, true});
         d.game.frames(1);
       },
       1.0f},
      {"held at the right edge, the phone's level sensor steers", true,
       [&](Drive& d) { mouse(d, T::Down, kRightEdge); }, 0.0f},
  };
  for (const Case& c : cases) {
    SteeringSettings tiltMode{true, false};
    Drive d([](Scene& s) {
      straight(s);
      Hud::build(s);
    });
    d.game.engine().provide(&tiltMode);
    if (c.sensor) d.game.engine().input().setAcceleration(tilted(0.0f));
    c.act(d);
    d.game.frames(2);
    EXPECT_NEAR(d.car->input().steer, c.steer, 0.02f) << c.what;
    EXPECT_EQ(d.car->input().throttle, c.throttle) << c.what;
  }
}
