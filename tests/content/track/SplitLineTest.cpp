// Split lines on the real tracks: the plank parts from the deck and meets it
// again with no step or gap, it runs apart from the safe line, shorter, with
// the diamonds on it and the coins left on the safe line, and it is drawn as
// a plank only where it stands apart. The failure zones under both lines are
// LevelTrackTest.cpp's, which checks every line of every level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TrackFixture.h"
#include "content/track/SlabMesh.h"
#include "content/track/SplitLine.h"

using namespace tracktest;

namespace {

float ground(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

TEST(SplitLines, ComeInTheLaterBlocksOnlyAndMoreTowardsTheEnd) {
  int perBlock[5] = {0, 0, 0, 0, 0};
  for (int level = 1; level <= 50; ++level) {
    const TrackLayout& t = levelTrack(level);
    int pieces = 0;
    for (const Piece& p : t.pieces) pieces += p.kind == PieceKind::SplitLine;
    EXPECT_EQ(static_cast<int>(t.branches.size()), pieces) << level;
    EXPECT_EQ(pieces, splitLinesOf(level)) << level;
    perBlock[(level - 1) / 10] += pieces;
  }
  EXPECT_EQ(perBlock[0], 0) << "the first block stays without";
  EXPECT_GE(perBlock[1], 1);
  EXPECT_GE(perBlock[2] + perBlock[3] + perBlock[4], 3 * perBlock[1]);
  EXPECT_GE(perBlock[1] + perBlock[2] + perBlock[3] + perBlock[4], 8);
}

// Every level's track that has a split line, each made once per run.
std::vector<const TrackLayout*> tracksWithSplits() {
  std::vector<const TrackLayout*> out;
  for (int level = 1; level <= 50; ++level)
    if (!levelTrack(level).branches.empty()) out.push_back(&levelTrack(level));
  return out;
}

TEST(SplitLevel, ThePlankPartsAndMeetsTheDeckWithoutAStepOrGap) {
  for (const TrackLayout* level : tracksWithSplits()) {
    const TrackLayout& t = *level;
    SCOPED_TRACE("level " + std::to_string(t.level));
    for (const Branch& b : t.branches) {
      const Piece& p = t.pieces[static_cast<std::size_t>(b.piece)];
      ASSERT_EQ(p.kind, PieceKind::SplitLine);
      EXPECT_EQ(b.fork, p.firstSample - 1);
      EXPECT_EQ(b.rejoin, p.lastSample);
      const Sample &fork = t.centreline[static_cast<std::size_t>(b.fork)],
                   &rejoin = t.centreline[static_cast<std::size_t>(b.rejoin)];
      // Its ends are the track's own points, heading the track's way, and the
      // plank is narrower than the deck there: its end lies inside the shared deck.
      EXPECT_LT(glm::length(b.line.front().position - fork.position), 1e-3f);
      EXPECT_LT(glm::length(b.line.back().position - rejoin.position), 1e-3f);
      EXPECT_NEAR(b.line.front().yaw, fork.yaw, 0.05f);
      EXPECT_NEAR(b.line.back().yaw, rejoin.yaw, 0.05f);
      EXPECT_LT(b.line.front().width, fork.width - 2.0f);
      EXPECT_LT(b.line.back().width, rejoin.width - 2.0f);
      // Both lines level at one height all the way: no step where the plank leaves the deck or comes back.
      for (const Sample& s : b.line) {
        EXPECT_NEAR(s.position.y, fork.position.y, 1e-3f);
        EXPECT_NEAR(s.pitch, 0.0f, 1e-3f);
        EXPECT_NEAR(s.bank, 0.0f, 1e-3f);
      }
      for (int i = b.fork; i <= b.rejoin; ++i) {
        EXPECT_NEAR(t.centreline[static_cast<std::size_t>(i)].position.y, fork.position.y, 1e-3f);
        EXPECT_NEAR(t.centreline[static_cast<std::size_t>(i)].bank, 0.0f, 1e-3f);
      }
      // Samples about a metre apart, the distances the track's spread evenly over the stretch.
      for (std::size_t i = 1; i < b.line.size(); ++i) {
        EXPECT_LE(ground(b.line[i].position, b.line[i - 1].position), 1.01f);
        EXPECT_GT(b.line[i].distance, b.line[i - 1].distance);
      }
      EXPECT_FLOAT_EQ(b.line.front().distance, fork.distance);
      EXPECT_FLOAT_EQ(b.line.back().distance, rejoin.distance);
      // The two draw apart and together gradually, and lie apart over most of the way.
      int apart = 0;
      float last = 0.0f;
      for (const Sample& s : b.line) {
        const float off = apartFromTrack(t, b, s);
        EXPECT_LE(std::abs(off - last), 1.0f);
        last = off;
        apart += off > fork.width / 2.0f + s.width / 2.0f;
      }
      EXPECT_NEAR(last, 0.0f, 1e-3f);
      EXPECT_GE(apart, static_cast<int>(b.line.size()) / 2);
    }
  }
}

TEST(SplitLevel, ThePlankIsTheShortLineAndLiesWellApartFromTheSafeOne) {
  for (const TrackLayout* level : tracksWithSplits()) {
    const TrackLayout& t = *level;
    SCOPED_TRACE("level " + std::to_string(t.level));
    for (const Branch& b : t.branches) {
      const Sample &fork = t.centreline[static_cast<std::size_t>(b.fork)],
                   &rejoin = t.centreline[static_cast<std::size_t>(b.rejoin)];
      const float safe = rejoin.distance - fork.distance;
      EXPECT_GE(safe, kSplitMinLength - 1.0);
      EXPECT_LE(safe, kSplitMaxLength + 20.0);
      EXPECT_LT(b.length, 0.93f * safe);
      float widest = 0.0f;
      for (const Sample& s : b.line) widest = std::max(widest, apartFromTrack(t, b, s));
      EXPECT_GE(widest, 20.0f) << "a fall between them is a fall, not a step across";
      EXPECT_LE(b.line.front().width, kSplitMaxPlankWidth + 1e-3);
    }
  }
}

TEST(SplitLevel, TheDiamondsRideThePlankAndTheCoinsTheSafeLine) {
  for (const TrackLayout* level : tracksWithSplits()) {
    const TrackLayout& t = *level;
    SCOPED_TRACE("level " + std::to_string(t.level));
    for (const Branch& b : t.branches) {
      int diamonds = 0, coinsOnPlank = 0, coinsOnSafe = 0, diamondsOnSafe = 0;
      for (const Marker& m : t.markers) {
        const bool onPlank = branchUnder(t, m.position) == &b;
        const bool inStretch = m.sample > b.fork && m.sample <= b.rejoin;
        if (m.kind == MarkerKind::Diamond && onPlank) {
          ++diamonds;
          // Standing on the plank, pickup height over it.
          float nearest = 1e9f;
          for (const Sample& s : b.line) nearest = std::min(nearest, ground(s.position, m.position));
          EXPECT_LT(nearest, 0.6f);
          EXPECT_NEAR(m.position.y - b.line.front().position.y, 1.0f, 1e-3f);
        }
        if (m.kind == MarkerKind::Diamond && !onPlank && inStretch) ++diamondsOnSafe;
        if (m.kind == MarkerKind::Coin && onPlank) ++coinsOnPlank;
        if (m.kind == MarkerKind::Coin && !onPlank && inStretch) ++coinsOnSafe;
      }
      EXPECT_EQ(diamonds, kSplitDiamonds);
      EXPECT_EQ(diamondsOnSafe, 0);
      EXPECT_EQ(coinsOnPlank, 0);
      EXPECT_GT(coinsOnSafe, 0);
      // No checkpoint banner on either line: one on the safe line would be missed from the plank.
      for (const Marker& m : t.markers)
        if (m.kind == MarkerKind::Checkpoint) {
          EXPECT_FALSE(m.sample > b.fork && m.sample <= b.rejoin);
        }
    }
  }
}

TEST(SplitLevel, ThePlankIsDrawnAsPlankWhereApartAndAsDeckOnTheDeck) {
  for (const TrackLayout* level : tracksWithSplits()) {
    const TrackLayout& t = *level;
    SCOPED_TRACE("level " + std::to_string(t.level));
    for (const Branch& b : t.branches) {
      int slabs = 0, plankTops = 0, wrong = 0;
      for (const Slab& slab : t.slabs) {
        if (slab.piece != b.piece) continue;
        ++slabs;
        for (std::size_t k = 0; k < slab.triangleSurface.size(); ++k) {
          const Surface sf = slab.triangleSurface[k];
          if (sf != Surface::Plank && sf != Surface::DeckTop) continue;
          const std::uint32_t* i = &slab.mesh.indices[3 * k];
          const glm::vec3 c = (slab.mesh.positions[i[0]] + slab.mesh.positions[i[1]] + slab.mesh.positions[i[2]]) / 3.0f;
          // A top's centre on the plank beyond the safe deck's edge, its curb and a
          // hand's breadth is plank; on the deck or against it, deck.
          bool onSafe = false;
          for (int s = b.fork; s <= b.rejoin; ++s) {
            const Sample& n = t.centreline[static_cast<std::size_t>(s)];
            onSafe = onSafe || ground(n.position, c) < n.width / 2.0f + b.line.front().width / 2.0f +
                                       static_cast<float>(kCurbWidth) + 0.3f;
          }
          plankTops += sf == Surface::Plank;
          wrong += (sf == Surface::Plank) == onSafe;
        }
      }
      EXPECT_EQ(slabs, 2) << "the safe line's and the plank's";
      EXPECT_GT(plankTops, 100);
      EXPECT_EQ(wrong, 0);
    }
  }
}

TEST(SplitLevel, DrivenAlongThePlankTheTrackRunsOnFromTheRejoin) {
  for (const TrackLayout* level : tracksWithSplits()) {
    const TrackLayout& t = *level;
    SCOPED_TRACE("level " + std::to_string(t.level));
    for (const Branch& b : t.branches) {
      const DrivenLine via = lineVia(t, b);
      ASSERT_EQ(via.pieces.size(), t.pieces.size());
      // Shorter by what the plank saves, and pieces still tile it in order.
      EXPECT_NEAR(t.length - via.samples.back().distance,
                  t.centreline[static_cast<std::size_t>(b.rejoin)].distance - t.centreline[static_cast<std::size_t>(b.fork)].distance - b.length,
                  0.5f);
      for (std::size_t k = 1; k < via.pieces.size(); ++k) EXPECT_EQ(via.pieces[k].firstSample, via.pieces[k - 1].lastSample + 1);
      EXPECT_EQ(via.pieces[static_cast<std::size_t>(b.piece)].kind, PieceKind::Plank);
      // No jump where the way leaves the track for the plank and comes back onto it.
      const std::size_t in = static_cast<std::size_t>(b.fork) + 1, out = in + b.line.size() - 2;
      for (std::size_t i : {in, out}) {
        EXPECT_LE(glm::length(via.samples[i].position - via.samples[i - 1].position), 1.05f) << i;
        EXPECT_NEAR(via.samples[i].yaw, via.samples[i - 1].yaw, 0.1f) << i;
      }
      EXPECT_LT(glm::length(via.samples[out].position - t.centreline[static_cast<std::size_t>(b.rejoin)].position), 1e-3f);
    }
  }
}

}  // namespace
