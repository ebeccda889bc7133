// The autopilot on a big jump: the lip at the speed the hill was laid out
// for, the flight aimed at where it comes down, and no brake or sharp
// steering while the springs take the landing on the hill.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "content/autopilot/Driver.h"
#include "content/track/BigJump.h"
#include "content/track/Flight.h"
#include "content/track/PieceChoice.h"
#include "content/track/Pieces.h"
#include "tests/content/autopilot/LaidCourse.h"

namespace {

using content::autopilot::Driver;
using content::autopilot::JeepState;
using namespace content::track;

constexpr float kWidth = 9.0f;

// A long straight, a big jump laid for 17 m/s, a straight, a tight curve, a straight.
struct BigJumpCourse {
  std::vector<Sample> samples;
  std::vector<Piece> pieces;
  PiecePlan jump;

  BigJumpCourse() {
    LevelSpec row = levelSpec(30);
    row.jumpSpeed = 17.0;
    row.deckWidth = kWidth;
    Prng rng(11);
    jump = drawBigJump(rng, row);
    PiecePlan curve;
    curve.kind = PieceKind::CurveRight;
    curve.params.width = kWidth;
    curve.params.turnDeg = 90.0f;
    curve.params.length = static_cast<float>(turnLength(25.0, 90.0, false));
    const std::vector<PiecePlan> plans{straightPlan(150.0, kWidth), jump, straightPlan(70.0, kWidth), curve,
                                       straightPlan(60.0, kWidth)};
    autopilottest::LaidCourse c = autopilottest::layCourse(plans, 80.0, kWidth);
    samples = std::move(c.samples);
    pieces = std::move(c.pieces);
  }
  const Piece& jumpPiece() const { return pieces[1]; }
  int lip() const {
    int i = jumpPiece().firstSample;
    while (samples[static_cast<std::size_t>(i + 1)].deck) ++i;
    return i;
  }
  // The first deck sample this far (horizontal metres) past the lip.
  int pastLip(float metres) const {
    const glm::vec3 l = samples[static_cast<std::size_t>(lip())].position;
    int i = lip() + 1;
    while (i < jumpPiece().lastSample &&
           (glm::length(glm::vec2(samples[static_cast<std::size_t>(i)].position.x - l.x,
                                  samples[static_cast<std::size_t>(i)].position.z - l.z)) < metres ||
            !samples[static_cast<std::size_t>(i)].deck))
      ++i;
    return i;
  }
  JeepState jeepAt(int sample, float speed, float noseDownDeg = 0.0f) const {
    const Sample& s = samples[static_cast<std::size_t>(sample)];
    const float n = glm::radians(noseDownDeg);
    JeepState j;
    j.position = s.position;
    j.forward = glm::normalize(glm::vec3(0.0f, -std::sin(n), std::cos(n)));
    j.speedKmh = speed * 3.6f;
    j.velocity = j.forward * speed;
    j.steerLockDeg = 10.0f;
    return j;
  }
};

TEST(BigJumpDrive, MeetsTheLipAtTheSpeedTheHillIsLaidFor) {
  const BigJumpCourse c;
  Driver d;
  d.plan(c.samples, c.pieces);
  const PieceParams& p = c.jump.params;
  const float nominal = p.launchSpeed * static_cast<float>(kBigJumpNominal);
  EXPECT_NEAR(d.allowedSpeed(c.lip()), nominal, 0.01f * nominal);
  EXPECT_GE(d.neededSpeed(c.lip()), nominal * 0.999f);
  // The kicker's climb would slow it: it meets the foot faster by that much.
  const int foot = c.jumpPiece().firstSample;
  const float climb = c.samples[static_cast<std::size_t>(c.lip())].position.y - c.samples[static_cast<std::size_t>(foot)].position.y;
  EXPECT_GE(d.allowedSpeed(foot), std::sqrt(nominal * nominal + 2.0f * 9.81f * climb) - 0.1f);
  // And on the run-in to the foot it never lets the jeep fall below that:
  // trailing its target there, a jeep short of power would leave the lip slow.
  int runIn = foot;
  while (c.samples[static_cast<std::size_t>(foot)].distance - c.samples[static_cast<std::size_t>(runIn)].distance < 30.0f) --runIn;
  EXPECT_GE(d.neededSpeed(runIn), d.neededSpeed(foot) - 0.01f);
  EXPECT_GE(d.neededSpeed(foot), std::sqrt(nominal * nominal + 2.0f * 9.81f * climb) - 0.1f);
  // Down the hill it plans no limit of the jump's own.
  EXPECT_GT(d.stretchLimit(c.pastLip(p.gap + p.landingSteep * 0.5f)), 50.0f);
}

TEST(BigJumpDrive, AimsTheFlightAtTheSlopeWhereItComesDown) {
  // Just off the lip, nose already 15 degrees down: the pad's first edge is
  // flatter than that, but the flight comes down onto the hill far steeper:
  // the brake tips the nose further down rather than gas lifting it.
  const BigJumpCourse c;
  Driver d;
  d.plan(c.samples, c.pieces);
  const PieceParams& p = c.jump.params;
  const float v = p.launchSpeed * static_cast<float>(kBigJumpNominal);
  const float th = glm::radians(p.takeoffDeg);
  engine::vehicle::DriveInput in;
  for (int step = 0; step < 6; ++step) {
    JeepState j = c.jeepAt(c.lip(), v, 15.0f);
    j.position += glm::vec3(0.0f, 1.0f + 0.05f * step, 2.0f + 0.3f * step);
    j.velocity = glm::vec3(0.0f, v * std::sin(th), v * std::cos(th));
    j.wheelsOnGround = 0;
    in = d.decide(j);
  }
  EXPECT_GT(in.brake, 0.3f);
  EXPECT_EQ(in.throttle, 0.0f);
}

TEST(BigJumpDrive, LetsTheSpringsTakeTheLandingBeforeBrakingOrSteeringHard) {
  const BigJumpCourse c;
  const PieceParams& p = c.jump.params;
  Driver d;
  d.plan(c.samples, c.pieces);
  // Two seconds in the air, then down on the hill's flat end going 32 m/s,
  // the curve within braking reach and the jeep off to one side, turned away.
  const int hill = c.pastLip(p.gap + p.landingLength - 5.0f);
  JeepState j = c.jeepAt(hill, 32.0f);
  j.position.x += 2.5f;
  j.forward = glm::normalize(glm::vec3(0.3f, 0.0f, 1.0f));
  j.wheelsOnGround = 0;
  for (int step = 0; step < 120; ++step) d.decide(j);
  j.wheelsOnGround = 4;
  const auto landing = d.decide(j);
  EXPECT_EQ(landing.brake, 0.0f);
  // The first touch may be a skip: the wheel stays straight, then turns gently.
  EXPECT_EQ(landing.steer, 0.0f);
  engine::vehicle::DriveInput settling;
  for (int step = 0; step < 24; ++step) settling = d.decide(j);
  EXPECT_GT(std::abs(settling.steer), 0.1f);
  EXPECT_LE(std::abs(settling.steer), 0.3f);
  // A second down it brakes for the curve and steers back at full lock.
  engine::vehicle::DriveInput later;
  for (int step = 0; step < 36; ++step) later = d.decide(j);
  EXPECT_GT(later.brake, 0.3f);
  EXPECT_GT(std::abs(later.steer), 0.9f);
}

}  // namespace
