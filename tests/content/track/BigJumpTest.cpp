// The big jumps of all 50 tracks: seconds of air over a wide gap onto a hill
// that falls away under the flight, met after a long run-up and left onto a
// long straight; a flight short of the hill is caught within 3 s; and a hill
// laid out by hand comes down where the flights say.
#include <gtest/gtest.h>

#include <cmath>

#include "TrackFixture.h"
#include "content/track/BigJump.h"
#include "content/track/Flight.h"
#include "content/track/Generator.h"
#include "content/track/PieceChoice.h"

using namespace tracktest;

namespace {

std::vector<const Piece*> bigJumps(const TrackLayout& t) {
  std::vector<const Piece*> out;
  for (const Piece& p : t.pieces)
    if (p.kind == PieceKind::Jump && p.params.landingSteep > 0.0f) out.push_back(&p);
  return out;
}

float ground(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// The lip: the last deck sample before the gap.
int lipOf(const TrackLayout& t, const Piece& p) {
  int i = p.firstSample;
  while (i < p.lastSample && t.centreline[static_cast<std::size_t>(i + 1)].deck) ++i;
  return i;
}

// Straight deck run before piece k (back to the last non-straight) and after it.
float straightBefore(const TrackLayout& t, std::size_t k) {
  float run = 0.0f;
  for (std::size_t j = k; j-- > 0;) {
    const Piece& q = t.pieces[j];
    if (q.kind != PieceKind::Straight && q.kind != PieceKind::StartArea) break;
    run += q.params.length;
  }
  return run;
}
float straightAfter(const TrackLayout& t, std::size_t k) {
  float run = 0.0f;
  for (std::size_t j = k + 1; j < t.pieces.size(); ++j) {
    const PieceKind next = t.pieces[j].kind;
    if (next != PieceKind::Straight && next != PieceKind::FinishRun && next != PieceKind::RunOff) break;
    run += t.pieces[j].params.length;
  }
  return run;
}

class BigJumps : public ::testing::TestWithParam<int> {};

TEST_P(BigJumps, GiveSecondsOfAirOverAWideGapAndALongLandingHill) {
  const TrackLayout& t = levelTrack(GetParam());
  const LevelSpec row = levelSpec(GetParam());
  for (const Piece* pp : bigJumps(t)) {
    const Piece& p = *pp;
    const std::size_t k = static_cast<std::size_t>(pp - t.pieces.data());
    SCOPED_TRACE("piece " + std::to_string(k));
    const PieceParams& q = p.params;
    const int lip = lipOf(t, p);
    const Sample& lipAt = t.centreline[static_cast<std::size_t>(lip)];
    int pad = lip + 1;
    while (pad < p.lastSample && !t.centreline[static_cast<std::size_t>(pad)].deck) ++pad;
    const Sample& padAt = t.centreline[static_cast<std::size_t>(pad)];
    // The samples say what the parameters say: a wide gap, the pad below the lip.
    const float gap = ground(lipAt.position, padAt.position);
    EXPECT_NEAR(gap, q.gap, 0.05f);
    EXPECT_GE(gap, 19.9f);
    EXPECT_NEAR(lipAt.position.y - padAt.position.y, q.drop, 0.05f);
    EXPECT_GT(q.drop, 1.0f);
    // At the pace a clean run takes the lip: two to four seconds in the air
    // (the bend meets the nominal flight a little before the knoll's line
    // would), and no less off the level's own jump speed.
    const double nominal = airTime(q, kBigJumpNominal * q.launchSpeed);
    EXPECT_GE(nominal, kBigJumpAirEasy - 0.25);
    EXPECT_LE(nominal, 4.0);
    // The slowest launch it is laid for still comes down on the hill, nearly
    // as long in the air; a faster one than the nominal flies further, not past the pad.
    EXPECT_GE(airTime(q, kBigJumpSlowest * q.launchSpeed), 1.9);
    EXPECT_GT(airTime(q, 1.15 * q.launchSpeed), nominal);
    EXPECT_LT(airTime(q, 1.15 * q.launchSpeed), 4.0);
    // The hill steepens under the flight, then eases onto the flat deck.
    EXPECT_GT(q.hillSlopeDeg, q.landingSlopeDeg);
    // It bends up from just past where the slowest launch it holds comes
    // down: landed on the knoll above, a jeep weighs next to nothing and
    // bounces off. Every faster one comes down on the bend.
    const double held = kBigJumpHeld * kBigJumpNominal * q.launchSpeed;
    const double th = glm::radians(static_cast<double>(q.takeoffDeg));
    const double touch = airTime(q, held) * held * std::cos(th) - q.gap;
    EXPECT_LE(touch, q.landingSteep) << "down on the bend, past the knoll";
    EXPECT_GE(touch, q.landingSteep - kBigJumpKnollPast - 1.5) << "down high on the knoll";
    // The bend flattens gently: a fast launch comes down far along it.
    const double bend = q.landingLength - q.landingSteep;
    EXPECT_LE(std::tan(glm::radians(static_cast<double>(q.hillSlopeDeg))) / bend, kMaxBendFlattening + 1e-3);
    EXPECT_LE(q.hillSlopeDeg, 46.0f);
    EXPECT_NEAR(t.centreline[static_cast<std::size_t>(p.lastSample)].pitch, 0.0f, 0.01f);
    // Wide enough to land a little askew.
    EXPECT_GE(q.width, row.deckWidth + 2.9);
    // Within what the deck heights allow.
    for (int i = p.firstSample; i <= p.lastSample; ++i)
      EXPECT_GE(t.centreline[static_cast<std::size_t>(i)].position.y, kMinDeckHeight);
    EXPECT_GE(straightBefore(t, k), kBigJumpApproach - 0.5f);
    EXPECT_GE(straightAfter(t, k), kBigJumpRunOut - 0.5f);
  }
}

// A jeep that launches too slowly for the gap falls into it: a failure zone
// takes it within 3 s of the lip, whatever speed it had.
TEST_P(BigJumps, AFlightShortOfTheHillIsCaughtWithinThreeSeconds) {
  const TrackLayout& t = levelTrack(GetParam());
  const ZoneIndex zones(t.failureZones);
  for (const Piece* pp : bigJumps(t)) {
    const PieceParams& q = pp->params;
    const int lip = lipOf(t, *pp);
    const Sample& s = t.centreline[static_cast<std::size_t>(lip)];
    const glm::vec3 fwd{std::sin(glm::radians(s.yaw)), 0.0f, std::cos(glm::radians(s.yaw))};
    const float th = glm::radians(q.takeoffDeg);
    int shortFlights = 0;
    for (float share = 0.2f; share < 1.0f; share += 0.05f) {
      const float v = share * q.launchSpeed;
      if (airTime(q, v) > 0.0) continue;  // reaches the hill
      ++shortFlights;
      glm::vec3 p = s.position + glm::vec3(0, 0.5f, 0), vel = fwd * (v * std::cos(th)) + glm::vec3(0, v * std::sin(th), 0);
      float caught = -1.0f;
      for (float time = 0.0f; time <= 3.0f; time += 0.02f) {
        if (zones.contains(p)) {
          caught = time;
          break;
        }
        p += vel * 0.02f;
        vel.y -= 9.81f * 0.02f;
      }
      EXPECT_GE(caught, 0.0f) << "launch at " << v << " m/s off the lip of piece " << (pp - t.pieces.data());
    }
    EXPECT_GT(shortFlights, 0);
  }
}

// The three teaching levels have none; from the fourth level on a track has
// one (the generator leaves it out only where the track finds no room for
// it), and the last block two.
TEST(BigJumpCount, FromTheFourthLevelOnAndMoreInTheLastBlock) {
  int with = 0, lastBlock = 0, firstBlock = 0;
  for (int level = 1; level <= 50; ++level) {
    const std::size_t n = bigJumps(levelTrack(level)).size();
    if (level <= 3) {
      EXPECT_EQ(n, 0u) << level;
      continue;
    }
    with += n > 0;
    if (level <= 10) firstBlock += static_cast<int>(n);
    if (level > 40) lastBlock += static_cast<int>(n);
  }
  EXPECT_GE(with, 45);
  EXPECT_GE(lastBlock, 18);
  EXPECT_GT(lastBlock, 2 * firstBlock);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, BigJumps, ::testing::Range(1, 51),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

// A hill laid out for 17 m/s: the flights down onto it come later the faster
// they go, never in the gap from the slowest it is laid for up, and the deck
// the shape lays down meets each flight where airTime says.
TEST(BigJump, FlightsComeDownOnTheHillWhereTheShapeLaysIt) {
  LevelSpec row = levelSpec(30);
  row.jumpSpeed = 17.0;
  Prng rng(7);
  const PiecePlan plan = drawBigJump(rng, row);
  const PieceParams& q = plan.params;
  double last = 0.0;
  for (double share : {kBigJumpSlowest, 1.04, 1.08, kBigJumpNominal, 1.16, 1.2}) {
    const double air = airTime(q, share * q.launchSpeed);
    EXPECT_GT(air, last) << share;
    last = air;
  }
  EXPECT_EQ(airTime(q, 0.85 * kBigJumpSlowest * q.launchSpeed), 0.0);
  // Fly the nominal launch over the frames themselves.
  Frame start;
  start.position = {0.0, 80.0, 0.0};
  start.width = q.width;
  const std::vector<Frame> frames = layFrames(plan, start);
  std::size_t lip = 0;
  while (lip + 1 < frames.size() && frames[lip + 1].deck) ++lip;
  const double v = kBigJumpNominal * q.launchSpeed, th = glm::radians(static_cast<double>(q.takeoffDeg));
  const double vx = v * std::cos(th), vy = v * std::sin(th);
  double touchdown = -1.0;
  for (std::size_t i = lip + 1; i < frames.size(); ++i) {
    const double x = frames[i].position.z - frames[lip].position.z, time = x / vx;
    const double y = frames[lip].position.y + vy * time - 0.5 * kGravity * time * time;
    if (frames[i].deck && y <= frames[i].position.y) {
      touchdown = time;
      break;
    }
  }
  EXPECT_NEAR(touchdown, airTime(q, v), 0.06);
  // The landing angle: the flight comes down on the bend within 26 degrees
  // of the hill (the springs take that; the landing tests in the gameplay
  // scene check that no chassis meets the deck).
  const double x = vx * touchdown;
  const double descent = glm::degrees(std::atan((kGravity * touchdown - vy) / vx));
  for (const Frame& f : frames) {
    if (std::abs(f.position.z - frames[lip].position.z - x) < 0.6) {
      EXPECT_LT(descent - glm::degrees(f.pitch), 26.0);
    }
  }
}

}  // namespace
