// The garage's twelve jeeps as they drive, each a row of figures: top speed
// on the flat, seconds to 60 km/h, metres to stop from 80 km/h, the turning
// radius at full lock and how far a line held at speed strays. The physics'
// rate (its substeps a step) and the drive model shape all of them, and the
// levels' times and the autopilot's lines were tuned on these figures: a
// change of either that moves a jeep's handling shows here first, row and
// figure named.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/jeeps/JeepCatalogue.h"
#include "tests/engine/vehicle/VehicleTestSupport.h"

using engine::Key;
using namespace vehicle_support;

namespace {

struct Figures {
  float topKmh;         // after 25 s flat out
  float to60s;          // seconds from a standstill
  float stopFrom80m;    // metres with the brake held
  float radiusAt40m;    // metres, full lock, speed held at 40 km/h
  float strayAtTopCm;   // widest swing either side of a held line at top speed, after a 1 m step aside
};

JeepSetup setupOf(int jeep) {
  JeepSetup s;
  s.tuning = engine::vehicle::tuningFor(content::jeeps::jeep(jeep).ratings);
  return s;
}

void pad(Scene& s) { slab(s, "Pad", {0, -1, 900}, {3000, 2, 3000}); }

float topSpeed(int jeep) {
  Drive d(pad, setupOf(jeep));
  d.key(Key::Up, true);
  d.seconds(25.0);
  return d.speed();
}

float toSixty(int jeep) {
  Drive d(pad, setupOf(jeep));
  d.key(Key::Up, true);
  int frames = 0;
  d.until([&] { return ++frames, d.speed() >= 60.0f; }, 20.0);
  return static_cast<float>(frames) / 60.0f;
}

float stopFromEighty(int jeep) {
  Drive d(pad, setupOf(jeep));
  d.launch(80.0f);
  d.seconds(0.2);
  const glm::vec3 start = d.position();
  d.key(Key::Down, true);
  d.until([&] { return d.car->forwardSpeed() < 0.2f; }, 10.0);
  return glm::length(d.position() - start);
}

float radiusAtForty(int jeep) {
  Drive d(pad, setupOf(jeep));
  d.launch(40.0f);
  for (int f = 0; f < 5 * 60; ++f) {
    const float v = d.car->forwardSpeed();
    d.input({.throttle = std::clamp((40.0f - v) * 0.3f, 0.0f, 1.0f), .steer = 1});
    d.game.frames(1);
  }
  return (d.speed() / 3.6f) / std::fabs(d.body().angularVelocity().y);
}

// Flat out, held to x = 0 by the steering of a line-holding driver (what the
// autopilot does on a straight), after a step of 1 m to the side once it is
// at speed: the widest it swings past the line on the way back.
float strayAtTop(int jeep) {
  Drive d(pad, setupOf(jeep));
  const float top = d.car->tuning.topSpeedKmh;
  float aim = 0.0f, widest = 0.0f;
  bool stepped = false;
  for (int f = 0; f < 40 * 60; ++f) {
    if (!stepped && d.speed() >= 0.95f * top) {
      aim = 1.0f;
      stepped = true;
    }
    const float x = d.position().x - aim, heading = d.root->transform().forward().x;
    d.input({.throttle = 1.0f, .steer = std::clamp(-(0.5f * x + 4.0f * heading), -1.0f, 1.0f)});
    d.game.frames(1);
    if (stepped && x > 0.0f) widest = std::max(widest, x);
  }
  return 100.0f * widest;
}

// Measured on the game's physics rate. The simulation is deterministic, so
// the margins are only for a change of compiler or Bullet's build: the swing
// and the turning circle are the first to move when the rate does.
const Figures kExpected[content::jeeps::kJeepCount] = {
    {86.80f, 4.500f, 32.05f, 12.10f, 23.2f},  // jeep 0
    {91.60f, 4.333f, 30.21f, 12.50f, 26.3f},  // jeep 1
    {83.20f, 4.017f, 31.29f, 10.04f, 17.5f},  // jeep 2
    {97.59f, 3.917f, 29.86f, 11.31f, 27.1f},  // jeep 3
    {101.20f, 3.617f, 28.88f, 11.32f, 28.9f},  // jeep 4
    {117.99f, 3.600f, 28.11f, 13.35f, 36.6f},  // jeep 5
    {107.20f, 3.183f, 28.57f, 10.67f, 30.4f},  // jeep 6
    {109.60f, 3.350f, 27.11f, 10.54f, 31.0f},  // jeep 7
    {100.00f, 2.917f, 29.86f, 10.43f, 26.8f},  // jeep 8
    {115.60f, 3.067f, 25.07f, 9.95f, 32.4f},  // jeep 9
    {126.40f, 2.950f, 24.38f, 11.07f, 35.1f},  // jeep 10
    {127.60f, 2.733f, 23.53f, 8.85f, 32.9f},  // jeep 11
};

class Handling : public ::testing::TestWithParam<int> {};

TEST_P(Handling, EachJeepDrivesAsItWasTunedTo) {
  const int j = GetParam();
  const Figures got{topSpeed(j), toSixty(j), stopFromEighty(j), radiusAtForty(j), strayAtTop(j)};
  const Figures& want = kExpected[j];
  EXPECT_NEAR(got.topKmh, want.topKmh, 0.005f * want.topKmh) << "top speed, km/h";
  EXPECT_NEAR(got.to60s, want.to60s, 0.02f * want.to60s + 1.0f / 60.0f) << "seconds to 60 km/h";
  EXPECT_NEAR(got.stopFrom80m, want.stopFrom80m, 0.01f * want.stopFrom80m) << "metres to stop from 80 km/h";
  EXPECT_NEAR(got.radiusAt40m, want.radiusAt40m, 0.008f * want.radiusAt40m) << "turning radius at 40 km/h";
  EXPECT_NEAR(got.strayAtTopCm, want.strayAtTopCm, 0.04f * want.strayAtTopCm + 0.3f) << "swing past a held line, cm";
}

INSTANTIATE_TEST_SUITE_P(Garage, Handling, ::testing::Range(0, content::jeeps::kJeepCount),
                         [](const ::testing::TestParamInfo<int>& i) { return "Jeep" + std::to_string(i.param); });

}  // namespace
