// The drive model's steps one at a time, on plain numbers: when the
// standstill hold holds a jeep and what it leaves of its motion, which way
// the anti-roll bars push, how the brakes share the pedal and the handbrake
// locks the rear pair, Ackermann steering, and the brake that backs it up.
// A whole drive shows these too, but only as "it crept" or "it rolled over".
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/vehicle/DriveModel.h"

using namespace engine::vehicle;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDt = 1.0f / 240.0f;  // one physics substep
constexpr float kMass = 1500.0f;

// Gravity as the body feels it on a slope rising ahead at the angle, in the slope's own frame:
// the ground's normal is +y, downhill is -z.
glm::vec3 gravityOnSlope(float deg) {
  const float a = deg * kPi / 180.0f;
  return {0.0f, -9.81f * std::cos(a), -9.81f * std::sin(a)};
}

Contact onWheels(int wheels) { return {wheels, glm::vec3(0.0f, static_cast<float>(wheels), 0.0f)}; }

}  // namespace

TEST(StandstillHold, HoldsANearlyStillJeepOnlyWhereItsTyresWould) {
  const DriveTuning tuning = tuningFor({});
  struct Case {
    const char* what;
    float slopeDeg;
    Pedals pedals;
    int wheels;
    glm::vec3 velocity;
    bool holds;
  };
  const Pedals none{}, braked{.brake = 1.0f}, handbrake{.handbrake = true}, gas{.throttle = 0.5f};
  const Case cases[] = {
      {"parked on the flat", 0.0f, none, 4, {0.0f, 0.0f, 0.01f}, true},
      {"a gentle slope, nothing held", 1.0f, none, 4, {}, true},
      {"a steep slope, nothing held: it rolls", 10.0f, none, 4, {}, false},
      {"a steep slope, braked", 10.0f, braked, 4, {}, true},
      {"a steep slope, handbrake", 30.0f, handbrake, 4, {}, true},
      {"steeper than the tyres grip", 45.0f, handbrake, 4, {}, false},
      {"on three wheels", 0.0f, none, 3, {}, true},
      {"on two wheels", 0.0f, none, 2, {}, false},
      {"on the gas", 0.0f, gas, 4, {}, false},
      {"still rolling at walking pace", 0.0f, none, 4, {0.0f, 0.0f, 1.0f}, false},
      {"bouncing on its springs, not sliding", 0.0f, none, 4, {0.0f, 0.5f, 0.1f}, true},
  };
  for (const Case& c : cases) {
    const std::optional<Held> held =
        standstillHold(tuning, c.pedals, onWheels(c.wheels), gravityOnSlope(c.slopeDeg), c.velocity, {}, kDt);
    EXPECT_EQ(held.has_value(), c.holds) << c.what;
  }
}

TEST(StandstillHold, KeepsTheBounceAndCancelsTheSlideAndTheSpinAboutTheNormal) {
  const DriveTuning tuning = tuningFor({});
  const glm::vec3 g = gravityOnSlope(10.0f);
  const glm::vec3 v{0.05f, 0.3f, -0.1f}, w{0.2f, 0.7f, -0.4f};
  const std::optional<Held> held = standstillHold(tuning, {.brake = 1.0f}, onWheels(4), g, v, w, kDt);
  ASSERT_TRUE(held);
  EXPECT_FLOAT_EQ(held->velocity.y, v.y) << "the springs' bounce is not a slide";
  // Along the slope: only what cancels the pull gravity adds in the coming substep.
  EXPECT_FLOAT_EQ(held->velocity.x, 0.0f);
  EXPECT_FLOAT_EQ(held->velocity.z, -g.z * kDt);
  EXPECT_FLOAT_EQ(held->angularVelocity.x, w.x);
  EXPECT_FLOAT_EQ(held->angularVelocity.y, 0.0f) << "parked tyres do not let it turn on the spot";
  EXPECT_FLOAT_EQ(held->angularVelocity.z, w.z);
}

TEST(AntiRoll, PushesTheMoreCompressedSideUpInProportionToTheDifference) {
  const DriveTuning tuning = tuningFor({});
  struct Case {
    const char* what;
    bool leftDown, rightDown;
    float leftLength, rightLength;  // spring lengths
    float sign;                     // of the impulse on the left wheel
  };
  const float rest = tuning.suspensionRest;
  const Case cases[] = {
      {"level", true, true, rest - 0.1f, rest - 0.1f, 0.0f},
      {"leaning right in a left turn", true, true, rest - 0.05f, rest - 0.2f, -1.0f},
      {"leaning left in a right turn", true, true, rest - 0.2f, rest - 0.05f, 1.0f},
      {"the right wheel off the ground", true, false, rest - 0.1f, rest, 1.0f},
      {"the left wheel off the ground", false, true, rest, rest - 0.1f, -1.0f},
  };
  for (const Case& c : cases) {
    const float left = suspensionCompression(tuning, c.leftDown, c.leftLength);
    const float right = suspensionCompression(tuning, c.rightDown, c.rightLength);
    const float impulse = antiRollImpulse(tuning, kMass, left, right, kDt);
    const float expected = tuning.antiRoll * kMass * (left - right) * kDt;
    EXPECT_FLOAT_EQ(impulse, expected) << c.what;
    if (c.sign == 0.0f)
      EXPECT_EQ(impulse, 0.0f) << c.what;
    else
      EXPECT_GT(impulse * c.sign, 0.0f) << c.what;
  }
  // A wheel in the air reads as uncompressed, whatever length its spring was last at.
  EXPECT_EQ(suspensionCompression(tuning, false, rest - 0.25f), 0.0f);
}

TEST(WheelBrakes, SharePedalSixtyFortyAndTheHandbrakeLocksTheRearPair) {
  const DriveTuning tuning = tuningFor({});
  const float vf = 20.0f;
  auto wheels = [&](const Pedals& p, float pull) {
    return std::array<WheelForces, 2>{wheelForces(tuning, p, true, kMass, vf, pull),
                                      wheelForces(tuning, p, false, kMass, vf, pull)};
  };
  // Full pedal: the four wheels together give the tuning's deceleration, 60 % of it in front.
  const auto braking = wheels({.brake = 1.0f}, 0.0f);
  EXPECT_FLOAT_EQ(2.0f * (braking[0].brake + braking[1].brake), tuning.brakeDecel * kMass);
  EXPECT_FLOAT_EQ(braking[0].brake / (braking[0].brake + braking[1].brake), 0.6f);
  EXPECT_EQ(braking[0].engine, 0.0f);
  EXPECT_EQ(braking[1].engine, 0.0f);

  // The handbrake while driving: the rear pair locks and slides on less grip,
  // the front pair still pulls and steers on full grip.
  const auto sliding = wheels({.throttle = 1.0f, .handbrake = true}, 4.0f);
  EXPECT_FLOAT_EQ(sliding[0].engine, 4.0f * kMass / kDrivenWheels);
  EXPECT_EQ(sliding[0].brake, 0.0f);
  EXPECT_FLOAT_EQ(sliding[0].grip, tuning.grip);
  EXPECT_EQ(sliding[1].engine, 0.0f);
  EXPECT_FLOAT_EQ(sliding[1].brake, tuning.handbrakeDecel * kMass * 0.5f);
  EXPECT_FLOAT_EQ(sliding[1].grip, tuning.grip * tuning.handbrakeGrip);

  // Off both pedals the engine brakes gently on all four; backing up, the pull is negative.
  const auto coasting = wheels({}, 0.0f);
  EXPECT_FLOAT_EQ(4.0f * coasting[0].brake, tuning.engineBrakeDecel * kMass);
  EXPECT_FLOAT_EQ(coasting[0].brake, coasting[1].brake);
  EXPECT_LT(wheels({.throttle = 1.0f, .driveSign = -1.0f}, 3.0f)[1].engine, 0.0f);
}

TEST(Ackermann, BothFrontWheelsAimAtOneTurningCentre) {
  const float wheelbase = 2.7f, track = 1.6f;
  for (float deg : {-30.0f, -8.0f, 3.0f, 20.0f, 34.0f}) {
    const auto [left, right] = ackermann(deg * kPi / 180.0f, wheelbase, track);
    EXPECT_GT(left * deg, 0.0f) << deg;
    EXPECT_GT(right * deg, 0.0f) << deg;
    const float inner = deg > 0.0f ? right : left, outer = deg > 0.0f ? left : right;
    EXPECT_GT(std::fabs(inner), std::fabs(outer)) << deg;
    // The centre each wheel's axle points at lies the track's width apart.
    EXPECT_NEAR(wheelbase / std::tan(std::fabs(outer)) - wheelbase / std::tan(std::fabs(inner)), track, 1e-3f) << deg;
  }
  EXPECT_EQ(ackermann(0.0f, wheelbase, track), (std::array<float, 2>{0.0f, 0.0f}));
}

TEST(BrakeReverse, BacksUpAfterAMomentStillOnTheBrakeAndStopsOnGasOrRelease) {
  struct Case {
    const char* what;
    DriveInput in;
    bool enabled, standing;
    float seconds;
    bool reversing;
  };
  const DriveInput brake{.brake = 1.0f};
  const Case cases[] = {
      {"still on the brake a moment", brake, true, true, 0.4f, true},
      {"still on the brake too briefly", brake, true, true, 0.3f, false},
      {"braking while still rolling", brake, true, false, 2.0f, false},
      {"brake and gas together", {.throttle = 1.0f, .brake = 1.0f}, true, true, 2.0f, false},
      {"in reverse gear (or switched off)", brake, false, true, 2.0f, false},
  };
  const float dt = 1.0f / 60.0f;
  for (const Case& c : cases) {
    BrakeReverse s;
    for (int i = 0; i < static_cast<int>(std::lround(c.seconds / dt)); ++i)
      updateBrakeReverse(s, c.in, c.enabled, c.standing, dt);
    EXPECT_EQ(s.reversing, c.reversing) << c.what;
  }
  // Once backing up it keeps on while the brake is held, moving or not, and lets go with it.
  BrakeReverse s{.reversing = true};
  updateBrakeReverse(s, brake, true, false, dt);
  EXPECT_TRUE(s.reversing);
  updateBrakeReverse(s, {}, true, false, dt);
  EXPECT_FALSE(s.reversing);
  // The pedals then drive backwards on the brake pedal.
  Pedals p;
  movePedals(p, brake, true, 1.0f);
  EXPECT_EQ(p.driveSign, -1.0f);
  EXPECT_EQ(p.throttle, 1.0f);
  EXPECT_EQ(p.brake, 0.0f);
}
