// The jeep on the road: top speed, brakes, the handbrake on a slope, reverse,
// landings, thin planks at speed, standing still, air control, and what the
// garage ratings change. Driven with the keys a player holds, or with the
// autopilot's setInput where a test steers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/ui/Scrollbar.h"
#include "tests/engine/vehicle/VehicleTestSupport.h"

using engine::Key;
using engine::vehicle::brakingDistance;
using engine::vehicle::GarageRatings;
using engine::vehicle::Gear;
using engine::vehicle::tuningFor;
using namespace vehicle_support;

namespace {

JeepSetup rated(GarageRatings r) {
  JeepSetup s;
  s.tuning = tuningFor(r);
  return s;
}

// Keeps the jeep on the middle of a narrow piece (x = 0) at any speed: the autopilot's way of holding a line.
DriveInput keepToTheMiddle(Drive& d, float throttle) {
  const float x = d.position().x, heading = d.root->transform().forward().x;
  return {.throttle = throttle, .steer = std::clamp(-(0.5f * x + 4.0f * heading), -1.0f, 1.0f)};
}

}  // namespace

TEST(Driving, ReachesItsTopSpeedOnTheFlatAndNoMore) {
  for (float r : {0.0f, 0.5f, 1.0f}) {
    Drive d([](Scene& s) { straight(s); }, rated({r, r, r, r}));
    const float top = d.car->tuning.topSpeedKmh;
    d.key(Key::Up, true);
    float fastest = 0.0f;
    for (int f = 0; f < 25 * 60; ++f) {
      d.game.frames(1);
      fastest = std::max(fastest, d.speed());
    }
    EXPECT_NEAR(d.speed(), top, 0.02f * top) << "ratings at " << r;
    EXPECT_LE(fastest, 1.005f * top) << "ratings at " << r;
    EXPECT_EQ(d.car->gearNumber(), 5) << "ratings at " << r;
    EXPECT_GT(d.car->engineRevs(), 0.8f) << "ratings at " << r;
    EXPECT_LE(d.car->engineRevs(), 1.0f) << "ratings at " << r;
    EXPECT_EQ(d.car->wheelsOnGround(), 4);
  }
}

TEST(Driving, StopsWithinItsBrakingDistance) {
  for (float brakes : {0.0f, 1.0f}) {
    Drive d([](Scene& s) { straight(s); }, rated({.brakePower = brakes}));
    d.launch(100.0f);
    d.seconds(0.5);
    const float from = d.speed();
    const glm::vec3 start = d.position();
    d.key(Key::Down, true);
    ASSERT_TRUE(d.until([&] { return d.car->forwardSpeed() < 0.2f; }, 10.0));
    const float travelled = glm::length(d.position() - start);
    const float expected = brakingDistance(d.car->tuning, from);
    EXPECT_LE(travelled, 1.04f * expected) << "brakes " << brakes << " from " << from << " km/h";
    EXPECT_GE(travelled, 0.9f * expected) << "brakes " << brakes << " from " << from << " km/h";
    EXPECT_GT(d.upright(), 0.99f);
  }
}

TEST(Driving, HandbrakeHoldsItOnASteepSlope) {
  struct Case {
    const char* what;
    float slopeDeg;  // rising ahead of the jeep (negative: it faces downhill)
    bool handbrake;
    bool stays;
  };
  const Case cases[] = {
      {"facing uphill, handbrake on", 15.0f, true, true},
      {"facing downhill, handbrake on", -15.0f, true, true},
      {"facing uphill, handbrake off", 15.0f, false, false},
      {"facing downhill, handbrake off", -15.0f, false, false},
  };
  for (const Case& c : cases) {
    JeepSetup setup;
    setup.position = {0.0f, 0.05f, 0.0f};
    setup.pitchDeg = c.slopeDeg;
    Drive d([&](Scene& s) { slope(s, c.slopeDeg); }, setup, 0.0f);
    if (c.handbrake) d.key(Key::Space, true);
    d.seconds(1.0);
    const glm::vec3 start = d.position();
    d.seconds(5.0);
    const float moved = glm::length(d.position() - start);
    if (c.stays)
      EXPECT_LT(moved, 0.05f) << c.what;
    else
      EXPECT_GT(moved, 1.0f) << c.what;
    EXPECT_EQ(d.car->wheelsOnGround(), 4) << c.what;
  }
}

TEST(Driving, ReverseGearAndTheHeldBrakeBackItUp) {
  struct Case {
    const char* what;
    bool selector;  // the HUD's gear selector set to reverse, and the gas
    Key key;
  };
  const Case cases[] = {{"gear selector at 1, gas", true, Key::Up}, {"brake held at a standstill", false, Key::Down}};
  for (const Case& c : cases) {
    engine::ui::Scrollbar* gear = nullptr;
    Drive d([&](Scene& s) {
      straight(s);
      gear = &control<engine::ui::Scrollbar>(s, canvas(s), "Gear", {100, 600}, {80, 160});
      gear->numberOfSteps = 2;
    });
    d.player->gearSelector = gear;
    EXPECT_EQ(d.car->gear(), Gear::Forward);
    if (c.selector) gear->setValue(1.0f);
    const glm::vec3 start = d.position();
    d.key(c.key, true);
    d.seconds(6.0);
    const float reverseTop = d.car->tuning.reverseSpeedKmh;
    EXPECT_LT(d.car->forwardSpeed(), -0.8f * reverseTop) << c.what;
    EXPECT_GT(d.car->forwardSpeed(), -1.02f * reverseTop) << c.what;
    EXPECT_LT(glm::dot(d.position() - start, d.root->transform().forward()), -20.0f) << c.what;
    EXPECT_EQ(d.car->gearNumber(), -1) << c.what;
    EXPECT_EQ(d.car->gear(), c.selector ? Gear::Reverse : Gear::Forward) << c.what;
  }
}

TEST(Driving, LandsAThreeMetreDropOnAllFourWheels) {
  struct Case {
    const char* what;
    float startHeight, kmh;
  };
  const Case cases[] = {{"dropped standing", 3.0f, 0.0f}, {"driven off a ledge at 60 km/h", 0.05f, 60.0f}};
  for (const Case& c : cases) {
    JeepSetup setup;
    setup.position = {0.0f, c.startHeight, 0.0f};
    const float ground = c.kmh > 0.0f ? -3.0f : 0.0f;
    Drive d(
        [&](Scene& s) {
          if (c.kmh > 0.0f) {
            slab(s, "Ledge", {0, -1, 5}, {20, 2, 30});   // ends 20 m ahead
            slab(s, "Below", {0, -4, 200}, {20, 2, 400});
          } else {
            straight(s);
          }
        },
        setup, c.kmh > 0.0f ? 0.5f : 0.0f);  // the driven one stands on the ledge before it sets off
    d.launch(c.kmh);
    d.input({.throttle = c.kmh > 0.0f ? 0.4f : 0.0f});
    bool flown = false;
    int landed = -1;
    for (int f = 0; f < 6 * 60; ++f) {
      d.game.frames(1);
      const int wheels = d.car->wheelsOnGround();
      if (wheels == 0) flown = true;
      if (flown && landed < 0 && wheels > 0) landed = f;
      if (landed < 0) continue;
      ASSERT_GT(d.upright(), 0.93f) << c.what << ", frame " << f - landed << " after landing";
      // The springs take the landing: the chassis (0.5 m above the jeep's origin) never reaches the track.
      ASSERT_GT(d.position().y + 0.5f, ground) << c.what << ", frame " << f - landed << " after landing";
      if (f > landed + 15) {
        ASSERT_EQ(wheels, 4) << c.what << ", frame " << f - landed << " after landing";
      }
    }
    EXPECT_GE(landed, 0) << c.what << ": never left the ground or never came down";
  }
}

// The springs' compression as the controller reports it: none off the
// ground, the jeep's weight on all four at rest, within the travel.
TEST(Driving, ReportsEachSpringsCompression) {
  JeepSetup setup;
  setup.position = {0.0f, 3.0f, 0.0f};
  Drive d([](Scene& s) { straight(s); }, setup, 0.0f);
  d.game.frames(5);
  ASSERT_EQ(d.car->wheelsOnGround(), 0);
  for (int w = 0; w < VehicleController::kWheels; ++w) EXPECT_EQ(d.car->suspensionCompression(w), 0.0f) << w;
  d.seconds(3.0);
  ASSERT_EQ(d.car->wheelsOnGround(), 4);
  for (int w = 0; w < VehicleController::kWheels; ++w) {
    EXPECT_GT(d.car->suspensionCompression(w), 0.02f) << w;
    EXPECT_LE(d.car->suspensionCompression(w), d.car->tuning.suspensionTravel) << w;
  }
  EXPECT_EQ(d.car->suspensionCompression(VehicleController::kWheels), 0.0f);
}

TEST(Driving, StaysOnAThinPlankAtTopSpeed) {
  // 15 cm thick, 3 m wide and 600 m long: at 130 km/h a physics substep moves
  // the jeep as far as the plank is thick.
  struct Case {
    const char* what;
    float startHeight;
  };
  const Case cases[] = {{"driving along it", 0.05f}, {"landing on it from 2 m", 2.0f}};
  for (const Case& c : cases) {
    JeepSetup setup = rated({.topSpeed = 1.0f});
    setup.position = {0.0f, c.startHeight, 0.0f};
    Drive d([](Scene& s) { slab(s, "Plank", {0, -0.075f, 290}, {3, 0.15f, 600}); }, setup, 0.0f);
    const float top = d.car->tuning.topSpeedKmh;
    d.launch(top);
    for (int f = 0; f < 14 * 60; ++f) {
      d.input(keepToTheMiddle(d, 1.0f));
      d.game.frames(1);
      // Its chassis (0.5 m above the origin) never sinks into the plank.
      ASSERT_GT(d.position().y, -0.45f) << c.what << ", fell at z " << d.position().z;
    }
    EXPECT_GT(d.position().z, 480.0f) << c.what;
    EXPECT_GT(d.speed(), 0.97f * top) << c.what;
    EXPECT_EQ(d.car->wheelsOnGround(), 4) << c.what;
  }
}

TEST(Driving, StandingStillItDoesNotCreep) {
  struct Case {
    const char* what;
    std::function<void(Drive&)> stop;
  };
  const Case cases[] = {
      {"parked, nothing held", [](Drive&) {}},
      {"handbrake held", [](Drive& d) { d.key(Key::Space, true); }},
      {"coasted to a stop from 30 km/h",
       [](Drive& d) {
         d.launch(30.0f);
         d.seconds(1.0);
         ASSERT_TRUE(d.until([&] { return d.speed() < 0.05f; }, 30.0));
       }},
  };
  for (const Case& c : cases) {
    Drive d([](Scene& s) { straight(s); });
    c.stop(d);
    d.seconds(0.5);
    const glm::vec3 at = d.position();
    const glm::quat facing = d.root->transform().rotation();
    float fastest = 0.0f;
    for (int f = 0; f < 5 * 60; ++f) {
      d.game.frames(1);
      fastest = std::max(fastest, d.speed());
    }
    EXPECT_LT(glm::length(d.position() - at), 0.002f) << c.what;
    EXPECT_LT(glm::angle(glm::inverse(facing) * d.root->transform().rotation()), 0.001f) << c.what;
    EXPECT_LT(fastest, 0.1f) << c.what << ": the speedometer would flicker";
  }
}

TEST(Driving, InTheAirThePedalsPitchItAndTheSteeringTurnsIt) {
  struct Case {
    const char* what;
    DriveInput input;
    float pitch, yaw;  // the sign each must take (nose up, turning right), 0 for no push
  };
  const Case cases[] = {
      {"gas", {.throttle = 1}, 1.0f, 0.0f},
      {"brake", {.brake = 1}, -1.0f, 0.0f},
      {"steer right", {.steer = 1}, 0.0f, 1.0f},
      {"steer left", {.steer = -1}, 0.0f, -1.0f},
      {"nothing", {}, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    JeepSetup high;
    high.position = {0.0f, 30.0f, 0.0f};
    Drive d([](Scene& s) { straight(s); }, high, 0.0f);
    d.input(c.input);
    d.seconds(0.6);
    ASSERT_EQ(d.car->wheelsOnGround(), 0) << c.what;
    const glm::vec3 w = d.body().angularVelocity();
    const float noseUp = -glm::dot(w, d.root->transform().right());
    const float turnRight = glm::dot(w, d.root->transform().up());
    auto check = [&](float value, float sign, const char* axis) {
      if (sign == 0.0f)
        EXPECT_NEAR(value, 0.0f, 0.05f) << c.what << " " << axis;
      else
        EXPECT_GT(value * sign, 0.5f) << c.what << " " << axis;
    };
    check(noseUp, c.pitch, "pitch");
    check(turnRight, c.yaw, "yaw");
  }
}

TEST(Driving, SteeringNarrowsWithSpeed) {
  Drive d([](Scene& s) { slab(s, "Pad", {0, -1, 0}, {3000, 2, 3000}); });
  d.input({.steer = 1});
  d.seconds(0.5);
  const float standing = d.car->steeringAngle();
  EXPECT_NEAR(standing, d.car->tuning.steerLockDeg, 0.01f);
  d.input({});
  d.seconds(0.5);
  d.launch(100.0f);
  d.input({.throttle = 1, .steer = 1});
  d.seconds(0.5);
  EXPECT_GT(d.car->steeringAngle(), 0.0f);
  EXPECT_LT(d.car->steeringAngle(), 0.15f * standing);
  EXPECT_GT(d.upright(), 0.99f);
}

TEST(Driving, EachBetterRatingDrivesMeasurablyBetter) {
  struct Case {
    const char* rating;
    float GarageRatings::*field;
    const char* measure;
    // The figure for one jeep; the better rating must make it smaller.
    std::function<float(Drive&)> run;
  };
  const Case cases[] = {
      {"topSpeed", &GarageRatings::topSpeed, "seconds over a 500 m straight from a standstill",
       [](Drive& d) {
         d.key(Key::Up, true);
         int frames = 0;
         d.until([&] { return ++frames, d.position().z >= 500.0f; }, 40.0);
         return frames / 60.0f;
       }},
      {"acceleration", &GarageRatings::acceleration, "seconds to 60 km/h",
       [](Drive& d) {
         d.key(Key::Up, true);
         int frames = 0;
         d.until([&] { return ++frames, d.speed() >= 60.0f; }, 20.0);
         return frames / 60.0f;
       }},
      {"brakePower", &GarageRatings::brakePower, "metres to stop from 80 km/h",
       [](Drive& d) {
         d.launch(80.0f);
         d.seconds(0.2);
         const glm::vec3 start = d.position();
         d.key(Key::Down, true);
         d.until([&] { return d.car->forwardSpeed() < 0.2f; }, 10.0);
         return glm::length(d.position() - start);
       }},
      {"handling", &GarageRatings::handling, "turning radius at 40 km/h, full lock",
       [](Drive& d) {
         d.launch(40.0f);
         for (int f = 0; f < 5 * 60; ++f) {
           const float v = d.car->forwardSpeed();
           d.input({.throttle = std::clamp((40.0f - v) * 0.3f, 0.0f, 1.0f), .steer = 1});
           d.game.frames(1);
         }
         return (d.speed() / 3.6f) / std::fabs(d.body().angularVelocity().y);
       }},
  };
  for (const Case& c : cases) {
    float figure[2];
    for (int i = 0; i < 2; ++i) {
      GarageRatings r;
      r.*c.field = i == 0 ? 0.25f : 0.75f;
      Drive d([](Scene& s) { slab(s, "Pad", {0, -1, 600}, {3000, 2, 3000}); }, rated(r));
      figure[i] = c.run(d);
    }
    EXPECT_LT(figure[1], 0.95f * figure[0]) << c.rating << ": " << c.measure << " " << figure[0] << " vs " << figure[1];
  }
}

TEST(Driving, ASlowFrameLosesNoDriving) {
  // Three seconds of game time in 180 smooth frames, and in 45 frames four times
  // as long: the fixed steps catch up, so the jeep ends up in the same place.
  glm::vec3 end[2];
  for (int slow = 0; slow < 2; ++slow) {
    Drive d([](Scene& s) { straight(s); });
    d.key(Key::Up, true);
    d.key(Key::Right, true);
    for (int f = 0; f < (slow ? 45 : 180); ++f) d.game.engine().frame(slow ? 4.0 / 60.0 : 1.0 / 60.0);
    end[slow] = d.position();
  }
  EXPECT_GT(glm::length(end[0]), 10.0f);
  EXPECT_LT(glm::length(end[1] - end[0]), 0.01f);
}

TEST(Driving, ACopiedJeepDrivesOnItsOwnWheels) {
  // The garage builds each jeep once and copies the chosen one onto the track.
  GameObject* copy = nullptr;
  Drive d([](Scene& s) { straight(s); });
  d.root->setActive(false);
  const glm::quat templateWheel = d.game.find("Jeep/WheelFL")->transform().localRotation();
  copy = &d.game.engine().instantiate(*d.root);
  copy->setActive(true);
  copy->transform().setLocalPosition({5.0f, 0.05f, 0.0f});
  auto* car = copy->getComponent<VehicleController>();
  d.game.seconds(1.0);
  car->setInput({.throttle = 1.0f, .steer = 0.5f});
  d.game.seconds(2.0);
  EXPECT_GT(car->forwardSpeed(), 20.0f);
  GameObject* wheel = copy->find("WheelFL");
  ASSERT_NE(wheel, nullptr);
  EXPECT_NE(wheel, d.game.find("Jeep/WheelFL"));
  // The copy's own front wheel is steered and spinning; the template's has not moved.
  EXPECT_LT(std::fabs(glm::dot(wheel->transform().localRotation(), templateWheel)), 0.9999f);
  EXPECT_EQ(d.game.find("Jeep/WheelFL")->transform().localRotation(), templateWheel);
  EXPECT_NEAR(glm::length(wheel->transform().position() - copy->transform().position()), glm::length(glm::vec3(0.8f, 0.4f, 1.35f)), 0.35f);
}

// Put somewhere else by game code (a revival, a respawn), the jeep's wheels
// find whatever is under it there from the very next step, at speed or at rest.
TEST(Driving, PutOnAnotherDeckItsWheelsFindItFromTheNextStep) {
  for (float kmh : {0.0f, 80.0f}) {
    SCOPED_TRACE(kmh);
    Drive d([](Scene& s) {
      straight(s);                                    // top at 0
      slab(s, "FarDeck", {600, 19, 0}, {20, 2, 60});  // top at 20 m, far beyond the first deck
    });
    d.launch(kmh);
    d.game.frames(30);
    ASSERT_EQ(d.car->wheelsOnGround(), 4);
    // As high above the far deck as it rides above this one, heading along it.
    d.root->transform().setPosition({600, 20.0f + d.position().y, -20});
    d.game.frames(1);
    EXPECT_EQ(d.car->wheelsOnGround(), 4);
    d.game.frames(30);
    EXPECT_EQ(d.car->wheelsOnGround(), 4);
    EXPECT_GT(d.position().y, 19.7f);
  }
}
