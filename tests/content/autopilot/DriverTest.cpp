// The autopilot's decisions on small tracks laid from a few pieces: what it
// does with the pedals and the wheel where it stands, and the speeds it plans.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/autopilot/CoinLane.h"
#include "content/autopilot/Driver.h"
#include "content/track/Flight.h"
#include "content/track/Generator.h"
#include "content/track/PieceChoice.h"
#include "content/track/Pieces.h"
#include "tests/content/autopilot/LaidCourse.h"

namespace {

using content::autopilot::Driver;
using content::autopilot::DriverLimits;
using content::autopilot::JeepState;
using namespace content::track;

constexpr float kWidth = 9.0f;

PiecePlan curve(float radius, float turnDeg) {
  PiecePlan p;
  p.kind = turnDeg > 0 ? PieceKind::CurveRight : PieceKind::CurveLeft;
  p.params.width = kWidth;
  p.params.turnDeg = turnDeg;
  p.params.length = static_cast<float>(turnLength(radius, turnDeg, false));
  p.params.radius = radius;
  return p;
}

// A kicker 10 m long rising 1.2 m, an 8 m gap onto a pad 1 m lower.
PiecePlan jump(float launchSpeed) {
  PiecePlan p;
  p.kind = PieceKind::Jump;
  PieceParams& q = p.params;
  q.width = kWidth;
  q.kickerLength = 10.0f;
  q.takeoffDeg = static_cast<float>(std::atan(1.2 / (10.0 * (1.0 - kKickerEase / 2.0))) * 180.0 / 3.14159265);
  q.kickerRise = static_cast<float>(kickerRise(q.kickerLength, q.takeoffDeg));
  q.gap = 8.0f;
  q.drop = 1.0f;
  q.landingLength = 16.0f;
  q.landingSlopeDeg = 8.0f;
  q.launchSpeed = launchSpeed;
  q.length = q.kickerLength + q.gap + q.landingLength;
  return p;
}

PiecePlan bankedTurn(float radius, float turnDeg, float bankDeg) {
  PiecePlan p = curve(radius, turnDeg);
  p.kind = turnDeg > 0 ? PieceKind::BankRight : PieceKind::BankLeft;
  p.params.length = static_cast<float>(turnLength(radius, turnDeg, true));
  p.params.bankDeg = bankDeg;
  return p;
}

PiecePlan bumps(float amplitude, float wavelength) {
  PiecePlan p;
  p.kind = PieceKind::Bumps;
  p.params.width = kWidth;
  p.params.amplitude = amplitude;
  p.params.wavelength = wavelength;
  p.params.length = 3.0f * wavelength;
  return p;
}

// The centreline of the pieces laid one after another from the origin, heading +Z.
struct Course {
  std::vector<Sample> samples;
  std::vector<Piece> pieces;

  explicit Course(const std::vector<PiecePlan>& plans) {
    autopilottest::LaidCourse c = autopilottest::layCourse(plans, 30.0, kWidth);
    samples = std::move(c.samples);
    pieces = std::move(c.pieces);
  }

  int sampleAt(float distance) const {
    int k = 0;
    while (k + 1 < static_cast<int>(samples.size()) && samples[static_cast<std::size_t>(k)].distance < distance) ++k;
    return k;
  }
  int firstOf(PieceKind kind) const {
    for (const Piece& p : pieces)
      if (p.kind == kind) return p.firstSample;
    return -1;
  }

  // The jeep on its wheels at a point of the line, moved sideways (metres,
  // positive right) and turned (degrees, positive right) off it.
  JeepState jeepAt(float distance, float speedKmh, float offset = 0.0f, float turnDeg = 0.0f) const {
    const Sample& s = samples[static_cast<std::size_t>(sampleAt(distance))];
    const float yaw = glm::radians(s.yaw + turnDeg), lineYaw = glm::radians(s.yaw);
    JeepState j;
    j.position = s.position + glm::vec3(std::cos(lineYaw), 0.0f, -std::sin(lineYaw)) * offset;
    j.forward = {std::sin(yaw), 0.0f, std::cos(yaw)};
    j.speedKmh = speedKmh;
    j.velocity = j.forward * (speedKmh / 3.6f);
    j.steerLockDeg = 10.0f;
    return j;
  }
};

TEST(Driver, OnAStraightDrivesFlatOutWithTheWheelStraight) {
  const Course c({straightPlan(400.0, kWidth)});
  for (float kmh : {0.0f, 40.0f, 80.0f}) {
    Driver d;
    d.plan(c.samples, c.pieces);
    const auto in = d.decide(c.jeepAt(100.0f, kmh));
    EXPECT_GT(in.throttle, 0.9f) << kmh;
    EXPECT_EQ(in.brake, 0.0f) << kmh;
    EXPECT_NEAR(in.steer, 0.0f, 0.02f) << kmh;
  }
}

TEST(Driver, BrakesForATightCurveOnlyWithinBrakingReachOfIt) {
  const Course c({straightPlan(200.0, kWidth), curve(25.0f, 90.0f), straightPlan(100.0, kWidth)});
  const float curveStart = c.samples[static_cast<std::size_t>(c.firstOf(PieceKind::CurveRight))].distance;
  const DriverLimits limits;
  // At 86 km/h a 25 m curve needs about 45 m of braking at the planned rate.
  struct Case {
    float before;
    bool brakes;
  } cases[] = {{120.0f, false}, {80.0f, false}, {40.0f, true}, {15.0f, true}};
  for (const Case& k : cases) {
    Driver d;
    d.plan(c.samples, c.pieces);
    const auto in = d.decide(c.jeepAt(curveStart - k.before, 86.0f));
    EXPECT_EQ(in.brake > 0.3f, k.brakes) << k.before << " m before, brake " << in.brake;
    if (!k.brakes) {
      EXPECT_EQ(in.brake, 0.0f) << k.before;
    }
  }
  // In the curve's middle it plans no faster than the tyres hold there.
  Driver d;
  d.plan(c.samples, c.pieces);
  const Piece& bend = c.pieces[1];
  const int middle = (bend.firstSample + bend.lastSample) / 2;
  EXPECT_LE(d.allowedSpeed(middle), std::sqrt(limits.lateral * 25.0f) * 1.05f);
  EXPECT_GE(d.allowedSpeed(middle), std::sqrt(limits.lateral * 25.0f) * 0.9f);
}

TEST(Driver, SteersBackTowardsTheLine) {
  const Course c({straightPlan(300.0, kWidth)});
  struct Case {
    float offset, turnDeg;
    int way;  // -1 left, +1 right
  } cases[] = {{1.5f, 0.0f, -1}, {-1.5f, 0.0f, 1}, {0.0f, 10.0f, -1}, {0.0f, -10.0f, 1}, {3.0f, -5.0f, -1}};
  for (const Case& k : cases) {
    Driver d;
    d.plan(c.samples, c.pieces);
    const auto in = d.decide(c.jeepAt(100.0f, 50.0f, k.offset, k.turnDeg));
    EXPECT_GT(in.steer * static_cast<float>(k.way), 0.05f) << k.offset << " m aside, turned " << k.turnDeg;
  }
}

TEST(Driver, OnTheLineOfACurveSteersIntoIt) {
  for (float turn : {60.0f, -60.0f}) {
    const Course c({straightPlan(50.0, kWidth), curve(40.0f, turn), straightPlan(50.0, kWidth)});
    Driver d;
    d.plan(c.samples, c.pieces);
    const Piece& bend = c.pieces[1];
    const float middle = c.samples[static_cast<std::size_t>((bend.firstSample + bend.lastSample) / 2)].distance;
    const auto in = d.decide(c.jeepAt(middle, 45.0f));
    EXPECT_GT(in.steer * turn, 0.0f) << turn;
  }
}

TEST(Driver, KeepsALaunchSpeedUpToAJumpEvenWithACurveBeyondIt) {
  // What follows the landing would have it brake (gently, so the braking
  // reaches back over the gap); the gap comes first.
  const float launch = 17.0f;
  const Course c({straightPlan(120.0, kWidth), jump(launch), straightPlan(10.0, kWidth), curve(25.0f, 90.0f),
                  straightPlan(60.0, kWidth)});
  DriverLimits gentle;
  gentle.braking = 1.0f;
  Driver d(gentle);
  d.plan(c.samples, c.pieces);
  const Piece& j = c.pieces[1];
  int lip = j.firstSample;
  while (c.samples[static_cast<std::size_t>(lip + 1)].deck) ++lip;
  for (int k = j.firstSample; k <= lip; ++k) EXPECT_GE(d.allowedSpeed(k), launch) << "kicker sample " << k;
  // Never so fast that the flight passes the pad.
  const PieceParams& p = j.params;
  EXPECT_LE(flightRange(p.takeoffDeg, d.allowedSpeed(lip), p.drop), p.gap + p.landingLength);
  // Climbing the kicker a little short of it: full gas, no brake.
  const float kickerMiddle = c.samples[static_cast<std::size_t>(j.firstSample + 5)].distance;
  const auto slow = d.decide(c.jeepAt(kickerMiddle, launch * 3.6f * 0.95f));
  EXPECT_EQ(slow.throttle, 1.0f);
  EXPECT_EQ(slow.brake, 0.0f);
  // Well past the pad it does brake for the curve.
  Driver after(gentle);
  after.plan(c.samples, c.pieces);
  const float padEnd = c.samples[static_cast<std::size_t>(j.lastSample)].distance;
  EXPECT_GT(after.decide(c.jeepAt(padEnd + 2.0f, launch * 3.6f)).brake, 0.3f);
}

TEST(Driver, InTheAirCentresTheWheelAndLevelsTheNoseWithThePedals) {
  const Course c({straightPlan(300.0, kWidth)});
  // Nose down: gas lifts it; nose up: the brake drops it.
  for (float noseDeg : {-15.0f, 15.0f}) {
    Driver d;
    d.plan(c.samples, c.pieces);
    for (int step = 0; step < 10; ++step) {
      JeepState j = c.jeepAt(100.0f + step * 0.3f, 60.0f, 2.0f, 15.0f);
      const float n = glm::radians(noseDeg);
      j.forward = glm::normalize(glm::vec3(j.forward.x * std::cos(n), std::sin(n), j.forward.z * std::cos(n)));
      j.wheelsOnGround = 0;
      const auto in = d.decide(j);
      ASSERT_EQ(in.steer, 0.0f) << "step " << step;
      if (step < 5) continue;
      if (noseDeg < 0) {
        EXPECT_GT(in.throttle, 0.5f);
        EXPECT_EQ(in.brake, 0.0f);
      } else {
        EXPECT_GT(in.brake, 0.5f);
        EXPECT_EQ(in.throttle, 0.0f);
      }
    }
  }
}

TEST(Driver, JustDownFromAFlightSteersGently) {
  const Course c({straightPlan(300.0, kWidth)});
  Driver d;
  d.plan(c.samples, c.pieces);
  JeepState j = c.jeepAt(100.0f, 60.0f, 3.0f, 20.0f);  // far off, turned away: full lock wanted
  j.wheelsOnGround = 0;
  for (int step = 0; step < 30; ++step) d.decide(j);
  j.wheelsOnGround = 4;
  EXPECT_LE(std::abs(d.decide(j).steer), 0.3f);
  for (int step = 0; step < 60; ++step) d.decide(j);
  EXPECT_GT(std::abs(d.decide(j).steer), 0.9f);
}

// A banked turn is taken faster than a flat one: the lean carries part of the
// turn. But where the lean unwinds while the deck still turns, the plan never
// counts on more lean than the deck keeps a few metres on: the jeep gets there
// before it can brake, and on a fast jeep the speed the lean carried would
// lift its inside wheels as the lean goes and slide it off the straight after.
TEST(Driver, LeavingABankedTurnCountsOnlyOnTheLeanStillAhead) {
  const DriverLimits limits;
  struct Case {
    float radius, turnDeg, bankDeg;
  } cases[] = {{39.2f, -90.0f, 24.6f}, {30.0f, 60.0f, -18.0f}, {55.0f, -45.0f, 12.0f}};
  for (const Case& k : cases) {
    const Course c({straightPlan(150.0, kWidth), bankedTurn(k.radius, k.turnDeg, k.bankDeg), straightPlan(100.0, kWidth)});
    Driver d;
    d.plan(c.samples, c.pieces);
    const Piece& p = c.pieces[1];
    auto at = [&](int i) -> const Sample& { return c.samples[static_cast<std::size_t>(i)]; };
    const float g = 9.81f;
    // In the middle, the full lean counts.
    const int middle = (p.firstSample + p.lastSample) / 2;
    const float full = std::sqrt((limits.lateral + g * std::sin(glm::radians(std::abs(k.bankDeg)))) * k.radius);
    EXPECT_GE(d.allowedSpeed(middle), 0.95f * full) << k.radius;
    EXPECT_LE(d.allowedSpeed(middle), 1.05f * full) << k.radius;
    // Through the exit, the turn asks no more of the tyres than the lean 5 m on leaves them.
    for (int i = middle; i < p.lastSample; ++i) {
      const float run = at(i + 1).distance - at(i - 1).distance;
      const float bend = std::abs(glm::radians(at(i + 1).yaw - at(i - 1).yaw)) / run;
      if (bend < 1e-3f) continue;
      const int ahead = c.sampleAt(at(i).distance + 5.0f);
      const float lean = std::min(std::abs(at(i).bank), std::abs(at(ahead).bank));
      const float v = d.allowedSpeed(i);
      EXPECT_LE(v * v * bend, 1.03f * (limits.lateral + g * std::sin(glm::radians(lean))))
          << k.radius << " m turn, " << at(p.lastSample).distance - at(i).distance << " m before its end";
    }
  }
}

// On a steep wall the lean would carry the turn faster than a jeep's steering,
// narrowing with speed, can turn it: the least handy fast jeep ran wide at
// full lock up level 38's 41 degree wall and over its top edge. The plan
// holds every curve within the jeep's steering as well as its grip.
TEST(Driver, TakesNoCurveFasterThanTheJeepsSteeringTurnsIt) {
  const DriverLimits limits;
  const float g = 9.81f;
  const float leastHandy = content::autopilot::steeringCornering(1.2f, 0.79f);
  const float handiest = content::autopilot::steeringCornering(1.6f, 0.95f);
  struct Case {
    const char* what;
    float bankDeg, steering, cornering;  // what the plan may ask at the curve's middle, m/s^2
  } cases[] = {
      {"a wall, the least handy jeep", 41.0f, leastHandy, leastHandy},
      {"a wall, the handiest jeep", 41.0f, handiest, limits.lateral + g * std::sin(glm::radians(41.0f))},
      {"a gentle bank, the least handy jeep", 12.0f, leastHandy, limits.lateral + g * std::sin(glm::radians(12.0f))},
      {"a flat curve, the least handy jeep", 0.0f, leastHandy, limits.lateral},
  };
  const float radius = 60.0f;
  for (const Case& k : cases) {
    const Course c({straightPlan(150.0, kWidth), bankedTurn(radius, -90.0f, k.bankDeg), straightPlan(100.0, kWidth)});
    Driver d;
    d.setSteering(k.steering);
    d.plan(c.samples, c.pieces);
    const Piece& p = c.pieces[1];
    const float v = d.allowedSpeed((p.firstSample + p.lastSample) / 2);
    EXPECT_NEAR(v * v / radius, k.cornering, 0.05f * k.cornering) << k.what;
  }
  // A jeep's steering set after the plan plans it again.
  const Course c({straightPlan(150.0, kWidth), bankedTurn(radius, -90.0f, 41.0f), straightPlan(100.0, kWidth)});
  Driver d;
  d.plan(c.samples, c.pieces);
  const int middle = (c.pieces[1].firstSample + c.pieces[1].lastSample) / 2;
  const float free = d.allowedSpeed(middle);
  d.setSteering(leastHandy);
  d.plan(c.samples, c.pieces);
  EXPECT_LT(d.allowedSpeed(middle), 0.95f * free);
}

TEST(Driver, TakesBumpsAndPlanksSlowly) {
  const DriverLimits limits;
  struct Case {
    PiecePlan plan;
    float most;  // m/s
  } cases[] = {
      {bumps(0.5f, 14.0f), std::sqrt(limits.trough / (0.5f * std::pow(2.0f * 3.14159265f / 14.0f, 2.0f)))},
      {bumps(0.3f, 30.0f), limits.bumps},
      {straightPlan(30.0, 4.0, PieceKind::Plank), limits.plank},
  };
  for (const Case& k : cases) {
    const Course c({straightPlan(100.0, kWidth), k.plan, straightPlan(100.0, kWidth)});
    Driver d;
    d.plan(c.samples, c.pieces);
    const Piece& p = c.pieces[1];
    for (int i = p.firstSample; i <= p.lastSample; ++i)
      ASSERT_LE(d.allowedSpeed(i), k.most + 1e-3f) << pieceName(p.kind) << " sample " << i;
    // And slows down before it, not on it.
    const int before = c.sampleAt(c.samples[static_cast<std::size_t>(p.firstSample)].distance - 1.0f);
    EXPECT_LE(d.allowedSpeed(before), k.most + 0.5f) << pieceName(p.kind);
  }
}

// On the real tracks every kicker is taken at least at the speed its gap was laid out for.
TEST(Driver, OnTheLevelsEveryKickerAllowsItsLaunchSpeed) {
  for (int level : {10, 30, 50}) {
    const TrackLayout t = generateTrack(level);
    Driver d;
    d.plan(t.centreline, t.pieces);
    int jumps = 0;
    for (const Piece& p : t.pieces) {
      if (p.kind != PieceKind::Jump) continue;
      ++jumps;
      int lip = p.firstSample;
      while (t.centreline[static_cast<std::size_t>(lip + 1)].deck) ++lip;
      EXPECT_GE(d.allowedSpeed(lip), p.params.launchSpeed) << "level " << level << " jump at sample " << lip;
      EXPECT_GE(d.neededSpeed(lip), p.params.launchSpeed * 0.999f) << "level " << level;
    }
    EXPECT_GT(jumps, 0) << level;
  }
}

}  // namespace

// A straight with coins 2.5 m right of the middle from 100 m to 130 m: the
// lane is over there by the first coin, back in the middle well after the last.
namespace {
TrackLayout withCoins(const Course& c, float from, float to, float lateral) {
  TrackLayout t;
  t.centreline = c.samples;
  t.pieces = c.pieces;
  for (float d = from; d <= to; d += 5.0f) {
    Marker m;
    m.kind = MarkerKind::Coin;
    m.sample = c.sampleAt(d);
    const Sample& s = c.samples[static_cast<std::size_t>(m.sample)];
    const float yaw = glm::radians(s.yaw);
    m.position = s.position + glm::vec3(std::cos(yaw), 0.0f, -std::sin(yaw)) * lateral + glm::vec3(0, 1, 0);
    t.markers.push_back(m);
  }
  return t;
}
}  // namespace

TEST(CoinLane, LeadsOverToTheCoinsAndBackToTheMiddle) {
  const Course c({straightPlan(300.0, kWidth)});
  struct Case {
    const char* what;
    float lateral;   // where the coins stand
    float expected;  // the lane alongside them
  };
  const Case cases[] = {{"right of the middle", 2.5f, 2.5f},
                        {"left of the middle", -2.0f, -2.0f},
                        {"too near the edge for the jeep", 4.2f, kWidth / 2.0f - 1.7f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::vector<float> lane = content::autopilot::coinLane(withCoins(c, 100.0f, 130.0f, k.lateral));
    ASSERT_EQ(lane.size(), c.samples.size());
    auto at = [&](float d) { return lane[static_cast<std::size_t>(c.sampleAt(d))]; };
    EXPECT_NEAR(at(115.0f), k.expected, 0.05f);
    EXPECT_NEAR(at(100.0f), k.expected, 0.05f);
    EXPECT_NEAR(at(20.0f), 0.0f, 1e-4f);   // long before
    EXPECT_NEAR(at(200.0f), 0.0f, 1e-4f);  // long after
  }
}

TEST(CoinLane, KeepsToTheMiddleOnAJumpAndThePiecesBesideIt) {
  const Course c({straightPlan(100.0, kWidth), straightPlan(40.0, kWidth), jump(15.0f), straightPlan(100.0, kWidth)});
  const Piece& kicker = c.pieces[2];
  const float from = c.samples[static_cast<std::size_t>(c.pieces[1].firstSample)].distance;
  const float to = c.samples[static_cast<std::size_t>(kicker.lastSample)].distance + 20.0f;
  const std::vector<float> lane = content::autopilot::coinLane(withCoins(c, from, to, 2.5f));
  for (int i = c.pieces[1].firstSample; i <= c.pieces[3].firstSample; ++i) EXPECT_EQ(lane[static_cast<std::size_t>(i)], 0.0f) << "sample " << i;
}

TEST(Driver, HoldsTheLaneItIsGiven) {
  const Course c({straightPlan(300.0, kWidth)});
  const std::vector<float> lane(c.samples.size(), 2.5f);
  Driver d;
  d.plan(c.samples, c.pieces, &lane);
  EXPECT_GT(d.decide(c.jeepAt(100.0f, 50.0f)).steer, 0.05f) << "in the middle: over to the right";
  Driver e;
  e.plan(c.samples, c.pieces, &lane);
  EXPECT_NEAR(e.decide(c.jeepAt(100.0f, 50.0f, 2.5f)).steer, 0.0f, 0.02f) << "on the lane: straight on";
}
