// Steep walls: which banked turns become one, how far they lean, and that the
// lean still builds up no faster than any banked turn's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "TrackFixture.h"
#include "content/track/PieceChoice.h"
#include "content/track/Pieces.h"
#include "content/track/SteepWall.h"
#include "content/track/Trig.h"

using namespace tracktest;
using namespace content::track;

namespace {

PiecePlan bankedTurn(double turnDeg, double bankDeg, double length) {
  PiecePlan p;
  p.kind = turnDeg < 0 ? PieceKind::BankLeft : PieceKind::BankRight;
  p.params.length = static_cast<float>(length);
  p.params.width = 8.5f;
  p.params.turnDeg = static_cast<float>(turnDeg);
  p.params.radius = static_cast<float>(length * (1.0 - kBankEase) / trig::radians(std::abs(turnDeg)));
  p.params.bankDeg = static_cast<float>(bankDeg);
  return p;
}

// The fastest the lean changes along the piece, degrees per metre.
double steepestBankRate(const PiecePlan& plan) {
  double worst = 0.0, last = 0.0;
  const double step = 0.25;
  for (double s = 0.0; s <= plan.params.length; s += step) {
    const double bank = trig::degrees(shapeAt(plan, s).bank);
    if (s > 0.0) worst = std::max(worst, std::abs(bank - last) / step);
    last = bank;
  }
  return worst;
}

// Steepens the plan with streams of many seeds until one makes it a wall.
bool someStreamMakesAWall(PiecePlan& plan, int level) {
  const LevelSpec row = levelSpec(level);
  for (std::uint64_t seed = 1; seed < 200; ++seed) {
    PiecePlan p = plan;
    Prng own(seed);
    if (steepenIntoWall(p, own, row)) {
      plan = p;
      return true;
    }
  }
  return false;
}

TEST(SteepWall, AWallLeansIntoItsTurnAsFarAsAWallAndNoFasterThanABankedTurn) {
  struct Case {
    const char* name;
    double turnDeg, bankDeg, length;
  };
  const Case cases[] = {
      {"right turn, short sweep", 80.0, -20.0, 70.0},
      {"left turn, short sweep", -75.0, 22.0, 80.0},
      {"right turn, long already", 90.0, -28.0, 120.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PiecePlan plan = bankedTurn(c.turnDeg, c.bankDeg, c.length);
    ASSERT_TRUE(someStreamMakesAWall(plan, 45));
    const PieceParams& p = plan.params;
    EXPECT_GE(std::abs(p.bankDeg), kWallMinDeg);
    EXPECT_LE(std::abs(p.bankDeg), kWallMaxDeg);
    EXPECT_EQ(p.bankDeg > 0.0f, c.bankDeg > 0.0) << "leans into the turn as the banked turn did";
    EXPECT_FLOAT_EQ(p.turnDeg, static_cast<float>(c.turnDeg)) << "turns the same heading";
    EXPECT_TRUE(isWall(p));
    EXPECT_LE(p.length, kMaxWallLength + 1e-3);
    EXPECT_LE(p.radius, kMaxWallRadius + 1e-3);
    EXPECT_GE(p.length, c.length);
    // The shape the generator lays turns the whole heading at the radius given.
    EXPECT_NEAR(trig::degrees(shapeAt(plan, p.length).heading), c.turnDeg, 0.01);
    EXPECT_LE(steepestBankRate(plan), kMaxBankRate * 1.01) << "degrees per metre";
  }
}

TEST(SteepWall, OnlyLateLevelsAndWideTurnsBecomeWalls) {
  PiecePlan early = bankedTurn(80.0, -20.0, 90.0);
  EXPECT_FALSE(someStreamMakesAWall(early, kFirstWallLevel - 1));
  PiecePlan shallow = bankedTurn(kWallMinTurnDeg - 5.0, -20.0, 60.0);
  EXPECT_FALSE(someStreamMakesAWall(shallow, 50));
  // 60 degrees over a wall's sweep would be wider round than any curve.
  PiecePlan gentle = bankedTurn(60.0, -20.0, 70.0);
  EXPECT_FALSE(someStreamMakesAWall(gentle, 50));
  PiecePlan curve = bankedTurn(80.0, 0.0, 90.0);
  curve.kind = PieceKind::CurveRight;
  EXPECT_FALSE(someStreamMakesAWall(curve, 50));
}

// A turn's fate takes the same draws whether or not it becomes a wall, so the
// turns after it meet the same numbers.
TEST(SteepWall, EveryTurnTakesTheSameDrawsFromTheStream) {
  const LevelSpec late = levelSpec(50), early = levelSpec(5);
  Prng a(7), b(7);
  PiecePlan wide = bankedTurn(80.0, -20.0, 90.0), shallow = bankedTurn(30.0, -12.0, 40.0);
  for (int k = 0; k < 20; ++k) {
    PiecePlan x = wide, y = shallow;
    steepenIntoWall(x, a, late);
    steepenIntoWall(y, b, early);
  }
  EXPECT_EQ(a.next(), b.next());
}

TEST(SteepWall, SeveralLateLevelsRideAWallAndNoEarlierOneDoes) {
  int levelsWithWalls = 0;
  for (int level = 1; level <= kLastLevel; ++level) {
    SCOPED_TRACE(level);
    int walls = 0;
    for (const Piece& p : levelTrack(level).pieces) {
      if (!isWall(p.params)) continue;
      ++walls;
      EXPECT_TRUE(p.kind == PieceKind::BankLeft || p.kind == PieceKind::BankRight);
      EXPECT_LE(std::abs(p.params.bankDeg), kWallMaxDeg + 1e-3);
    }
    if (level < kFirstWallLevel) {
      EXPECT_EQ(walls, 0);
    }
    levelsWithWalls += walls > 0;
  }
  EXPECT_GE(levelsWithWalls, 8);
}

}  // namespace
