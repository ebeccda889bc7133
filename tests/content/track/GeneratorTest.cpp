// Whole-track properties across levels: the same level always comes out the
// same, levels differ, they harden, and the angles mean what the engine means.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "TrackFixture.h"
#include "content/track/Generator.h"

using namespace tracktest;

namespace {
int countOf(const TrackLayout& t, std::initializer_list<PieceKind> kinds) {
  int n = 0;
  for (const Piece& p : t.pieces)
    for (PieceKind k : kinds) n += p.kind == k;
  return n;
}
}  // namespace

TEST(Generator, TheSameLevelComesOutTheSameAndLevelsDiffer) {
  const TrackLayout a = generateTrack(17), b = generateTrack(17);
  EXPECT_TRUE(a == b);
  EXPECT_EQ(a.centreline.size(), b.centreline.size());
  const TrackLayout c = generateTrack(18);
  EXPECT_FALSE(a.centreline == c.centreline);
  EXPECT_NE(a.seed, c.seed);
  // The same row reseeded grows a different track.
  LevelSpec row = levelSpec(17);
  row.seed ^= 1;
  EXPECT_FALSE(generateTrack(row).centreline == a.centreline);
}

TEST(Generator, HardPiecesGrowWithTheLevelAndTheFirstLevelsTeachThemOneByOne) {
  int early[3] = {}, late[3] = {};
  for (int level = 1; level <= 10; ++level) {
    const TrackLayout& e = levelTrack(level);
    const TrackLayout& l = levelTrack(level + 40);
    early[0] += countOf(e, {PieceKind::Jump});
    late[0] += countOf(l, {PieceKind::Jump});
    early[1] += countOf(e, {PieceKind::Plank});
    late[1] += countOf(l, {PieceKind::Plank});
    early[2] += countOf(e, {PieceKind::BankLeft, PieceKind::BankRight});
    late[2] += countOf(l, {PieceKind::BankLeft, PieceKind::BankRight});
  }
  for (int k = 0; k < 3; ++k) EXPECT_GT(late[k], early[k]) << "jumps, planks, banked turns: " << k;

  const TrackLayout& first = levelTrack(1);
  EXPECT_EQ(
      countOf(first, {PieceKind::Jump, PieceKind::Plank, PieceKind::BankLeft, PieceKind::BankRight, PieceKind::Bumps}),
      0);
  EXPECT_EQ(countOf(first, {PieceKind::RampUp, PieceKind::RampDown}), 0);
  EXPECT_GE(countOf(first, {PieceKind::CurveLeft, PieceKind::CurveRight}), 8);
  for (const Piece& p : first.pieces) {
    if (p.kind == PieceKind::CurveLeft || p.kind == PieceKind::CurveRight) {
      EXPECT_GE(p.params.radius, 49.9f);
    }
  }
  // The second level brings ramps and jumps, the third planks, each alone.
  const TrackLayout& second = levelTrack(2);
  EXPECT_GE(countOf(second, {PieceKind::Jump}), 2);
  EXPECT_GE(countOf(second, {PieceKind::RampUp, PieceKind::RampDown}), 2);
  EXPECT_EQ(countOf(second, {PieceKind::Plank, PieceKind::BankLeft, PieceKind::BankRight, PieceKind::Bumps}), 0);
  const TrackLayout& third = levelTrack(3);
  EXPECT_GE(countOf(third, {PieceKind::Plank}), 3);
  EXPECT_EQ(countOf(third, {PieceKind::Jump, PieceKind::BankLeft, PieceKind::BankRight, PieceKind::Bumps}), 0);
}

// The last block leans its banked turns into walls and swerves its planks
// into chicanes; the first levels have neither; and no two levels lay the
// same sequence of pieces.
TEST(Generator, HardLevelsBringWallsAndChicanesAndEveryLevelItsOwnSequence) {
  auto walls = [](const TrackLayout& t) {
    int n = 0;
    for (const Piece& p : t.pieces) n += std::abs(p.params.bankDeg) >= 20.0f;
    return n;
  };
  auto chicanes = [](const TrackLayout& t) {
    int n = 0;
    for (const Piece& p : t.pieces) n += p.kind == PieceKind::Plank && p.params.turnDeg != 0.0f;
    return n;
  };
  for (int level = 41; level <= 50; ++level) {
    SCOPED_TRACE(level);
    EXPECT_GE(walls(levelTrack(level)), 2);
    EXPECT_GE(chicanes(levelTrack(level)), 2);
  }
  for (int level = 1; level <= 3; ++level) {
    EXPECT_EQ(walls(levelTrack(level)), 0);
    EXPECT_EQ(chicanes(levelTrack(level)), 0);
  }
  std::set<std::vector<PieceKind>> sequences;
  for (int level = 1; level <= 50; ++level) {
    std::vector<PieceKind> kinds;
    for (const Piece& p : levelTrack(level).pieces) kinds.push_back(p.kind);
    sequences.insert(kinds);
  }
  EXPECT_EQ(sequences.size(), 50u);
}

// quatFromEuler({pitch, yaw, bank}) of a sample points along the track, tips
// up on climbs and lowers the inside edge of a banked turn.
TEST(Generator, SampleAnglesOrientTheDeckThroughTheEngine) {
  int climbs = 0, rightBanks = 0, leftBanks = 0;
  for (int level : {12, 33, 50}) {
    SCOPED_TRACE(level);
    const TrackLayout& t = levelTrack(level);
    for (std::size_t i = 1; i + 1 < t.centreline.size(); i += 3) {
      const Sample &s = t.centreline[i], &prev = t.centreline[i - 1], &next = t.centreline[i + 1];
      if (!s.deck || !prev.deck || !next.deck) continue;
      // The chord over two metres; on a bump's trough it leans a few degrees off the tangent.
      const glm::vec3 travel = glm::normalize(next.position - prev.position);
      ASSERT_GT(glm::dot(axesOf(s).forward, travel), std::cos(glm::radians(5.0f))) << "sample " << i;
    }
    auto yawAt = [&](int i) { return t.centreline[static_cast<std::size_t>(i)].yaw; };
    for (const Piece& p : t.pieces) {
      const Sample& mid = t.centreline[static_cast<std::size_t>((p.firstSample + p.lastSample) / 2)];
      const DeckAxes a = axesOf(mid);
      if (p.kind == PieceKind::RampUp && mid.pitch < -1.0f) {
        EXPECT_GT(a.forward.y, 0.0f);
        ++climbs;
      }
      if (p.kind == PieceKind::BankRight) {
        EXPECT_LT(a.right.y, -std::sin(glm::radians(7.0f)));
        EXPECT_GT(yawAt(p.lastSample), yawAt(p.firstSample));
        ++rightBanks;
      }
      if (p.kind == PieceKind::BankLeft) {
        EXPECT_GT(a.right.y, std::sin(glm::radians(7.0f)));
        EXPECT_LT(yawAt(p.lastSample), yawAt(p.firstSample));
        ++leftBanks;
      }
    }
  }
  EXPECT_GT(climbs, 0);
  EXPECT_GT(rightBanks, 0);
  EXPECT_GT(leftBanks, 0);
}
