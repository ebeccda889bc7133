// Every one of the 50 tracks, checked as the player meets it: where it starts
// and ends, that it stays up and clear of itself, that each piece has its
// shape, that pickups sit on the deck, that a fall is always caught and a
// drive never is, and that the deck is a closed solid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "TrackFixture.h"
#include "content/track/Clearance.h"
#include "content/track/Flight.h"
#include "content/track/Generator.h"
#include "content/track/PieceChoice.h"
#include "content/track/SlabMesh.h"
#include "content/track/SteepWall.h"
#include "content/track/Trig.h"

using namespace tracktest;

namespace {

class LevelTrack : public ::testing::TestWithParam<int> {
 protected:
  const TrackLayout& track() const { return levelTrack(GetParam()); }
  LevelSpec row() const { return levelSpec(GetParam()); }
  const Sample& at(int i) const { return track().centreline[static_cast<std::size_t>(i)]; }
  // The sample a piece starts from: the one it shares with its predecessor.
  int jointOf(const Piece& p) const { return std::max(0, p.firstSample - 1); }
};

bool isBarrier(const Slab& slab) {
  return !slab.triangleSurface.empty() &&
         std::all_of(slab.triangleSurface.begin(), slab.triangleSurface.end(),
                     [](Surface sf) { return sf == Surface::Barrier || sf == Surface::BarrierStripe; });
}

float ground(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

std::vector<const Marker*> markersOf(const TrackLayout& t, MarkerKind kind) {
  std::vector<const Marker*> out;
  for (const Marker& m : t.markers)
    if (m.kind == kind) out.push_back(&m);
  return out;
}

bool isTurn(PieceKind k) {
  return k == PieceKind::CurveLeft || k == PieceKind::CurveRight || k == PieceKind::BankLeft ||
         k == PieceKind::BankRight;
}

}  // namespace

TEST_P(LevelTrack, StartsOnAStraightAndFinishesBeforeTheRunOff) {
  const TrackLayout& t = track();
  ASSERT_GE(t.pieces.size(), 4u);
  // Pieces tile the centreline in order, samples about a metre apart.
  EXPECT_EQ(t.pieces.front().firstSample, 0);
  EXPECT_EQ(t.pieces.back().lastSample, static_cast<int>(t.centreline.size()) - 1);
  for (std::size_t k = 0; k < t.pieces.size(); ++k) {
    const Piece& p = t.pieces[k];
    if (k > 0) {
      ASSERT_EQ(p.firstSample, t.pieces[k - 1].lastSample + 1) << "piece " << k;
    }
    for (int i = p.firstSample; i <= p.lastSample; ++i) ASSERT_EQ(at(i).piece, static_cast<int>(k));
  }
  for (std::size_t i = 1; i < t.centreline.size(); ++i) {
    const float step = t.centreline[i].distance - t.centreline[i - 1].distance;
    ASSERT_GT(step, 0.3f) << i;
    ASSERT_LT(step, 1.25f) << i;
    ASSERT_NEAR(step, glm::length(t.centreline[i].position - t.centreline[i - 1].position), 2e-3f) << i;
  }
  EXPECT_FLOAT_EQ(t.length, t.centreline.back().distance);

  const Piece& startArea = t.pieces.front();
  const Piece& finishRun = t.pieces[t.pieces.size() - 2];
  const Piece& runOff = t.pieces.back();
  EXPECT_EQ(startArea.kind, PieceKind::StartArea);
  EXPECT_GE(at(startArea.lastSample).distance, 30.0f);
  EXPECT_EQ(finishRun.kind, PieceKind::FinishRun);
  EXPECT_GE(at(finishRun.lastSample).distance - at(jointOf(finishRun)).distance, 40.0f);
  EXPECT_EQ(runOff.kind, PieceKind::RunOff);
  // The level's length is aimed at a point a little past the finish line.
  EXPECT_NEAR(at(finishRun.lastSample).distance + kTargetPastFinish, row().targetLength, 0.1 * row().targetLength);

  const auto starts = markersOf(t, MarkerKind::Start);
  const auto finishes = markersOf(t, MarkerKind::Finish);
  ASSERT_EQ(starts.size(), 1u);
  ASSERT_EQ(finishes.size(), 1u);
  const Marker& start = *starts[0];
  const Sample& under = at(start.sample);
  EXPECT_EQ(under.piece, 0);
  EXPECT_NEAR(start.position.y - under.position.y, 0.5f, 1e-3f);
  EXPECT_LT(ground(start.position, under.position), 1e-3f);
  EXPECT_FLOAT_EQ(start.yaw, under.yaw);
  EXPECT_GE(under.distance, 5.0f);  // room behind the jeep

  // The finish line spans the deck where the finish run ends; the run-off
  // follows it, and nothing to collect or pass lies beyond it.
  const Marker& finish = *finishes[0];
  EXPECT_EQ(finish.sample, finishRun.lastSample);
  EXPECT_LT(ground(finish.position, at(finish.sample).position), 1e-3f);
  EXPECT_GT(finish.position.y, at(finish.sample).position.y);
  EXPECT_GE(finish.halfExtents.x, at(finish.sample).width / 2.0f);
  EXPECT_NEAR(t.length - at(finish.sample).distance, kRunOffLength, 1.0f);
  for (const Marker& m : t.markers)
    if (m.kind != MarkerKind::Finish) {
      EXPECT_LT(m.sample, finish.sample) << static_cast<int>(m.kind);
    }
}

TEST_P(LevelTrack, StaysInTheSkyAndClearOfItself) {
  const TrackLayout& t = track();
  for (const Sample& s : t.centreline) {
    ASSERT_GE(s.position.y, kMinDeckHeight);
    ASSERT_LE(s.position.y, kMaxDeckHeight);
  }
  // Every pair of samples that are not neighbours along the track: apart on
  // the ground, or far apart in height. Every other sample (2 m apart at
  // most) is binned in cells as wide as the clearance, so a close pair always
  // shares a cell or sits in cells side by side.
  std::map<std::pair<int, int>, std::vector<int>> cells;
  auto cellOf = [](const Sample& s) {
    return std::pair<int, int>(static_cast<int>(std::floor(s.position.x / kClearance)),
                               static_cast<int>(std::floor(s.position.z / kClearance)));
  };
  for (std::size_t i = 0; i < t.centreline.size(); i += 2)
    cells[cellOf(t.centreline[i])].push_back(static_cast<int>(i));
  int violations = 0;
  for (std::size_t i = 0; i < t.centreline.size(); i += 2) {
    const Sample& p = t.centreline[i];
    const auto [cx, cz] = cellOf(p);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dz = -1; dz <= 1; ++dz) {
        const auto it = cells.find({cx + dx, cz + dz});
        if (it == cells.end()) continue;
        for (int j : it->second) {
          const Sample& q = at(j);
          if (j <= static_cast<int>(i) || std::abs(q.distance - p.distance) <= kNeighbourDistance) continue;
          if (ground(p.position, q.position) < kClearance &&
              std::abs(p.position.y - q.position.y) < kVerticalClearance && violations++ == 0)
            ADD_FAILURE() << "samples " << i << " and " << j << " overlap";
        }
      }
  }
  EXPECT_EQ(violations, 0);
}

TEST_P(LevelTrack, PiecesKeepTheirShapes) {
  const TrackLayout& t = track();
  const LevelSpec s = row();
  for (std::size_t k = 0; k < t.pieces.size(); ++k) {
    const Piece& p = t.pieces[k];
    SCOPED_TRACE(std::string(pieceName(p.kind)) + " piece " + std::to_string(k));
    const int from = jointOf(p), to = p.lastSample;
    float minY = 1e9f, maxY = -1e9f, maxPitch = 0, maxBank = 0, tightest = 1e9f;
    for (int i = from; i <= to; ++i) {
      minY = std::min(minY, at(i).position.y);
      maxY = std::max(maxY, at(i).position.y);
      if (at(i).deck) maxPitch = std::max(maxPitch, std::abs(at(i).pitch));
      if (i > from) {
        maxBank = std::max(maxBank, std::abs(at(i).bank));
        const float turn = glm::radians(std::abs(at(i).yaw - at(i - 1).yaw));
        if (turn > 1e-4f) tightest = std::min(tightest, ground(at(i).position, at(i - 1).position) / turn);
      }
    }
    const float yawChange = at(to).yaw - at(from).yaw;
    if (isTurn(p.kind)) {
      const bool right = p.kind == PieceKind::CurveRight || p.kind == PieceKind::BankRight;
      EXPECT_GE(std::abs(yawChange), 19.5f);
      EXPECT_LE(std::abs(yawChange), 90.5f);
      EXPECT_EQ(yawChange > 0, right);
      EXPECT_GE(tightest, 24.8f);
      EXPECT_LE(tightest, 81.0f);
      EXPECT_LT(maxPitch, 0.01f);
    } else {
      EXPECT_NEAR(yawChange, 0.0f, 0.01f);
    }
    if (p.kind == PieceKind::BankLeft || p.kind == PieceKind::BankRight) {
      EXPECT_GE(maxBank, 7.9f);
      if (isWall(p.params)) {
        // A steep wall leans past the level's banked turns, as far as a wall may.
        EXPECT_GE(maxBank, kWallMinDeg - 0.1);
        EXPECT_LE(maxBank, kWallMaxDeg + 0.1);
      } else {
        EXPECT_LE(maxBank, s.maxBankDeg + 0.1);
        EXPECT_LE(maxBank, 28.1f);
      }
      // The lean builds up no faster than a jeep rolls with it (a gentle lean may on a short turn).
      const double rate = std::max(kMaxBankRate, kBankEasePeak * 8.0 / (kBankEase * p.params.length));
      float fastest = 0.0f;
      for (int i = from + 1; i <= to; ++i)
        fastest = std::max(fastest, std::abs(at(i).bank - at(i - 1).bank) / (at(i).distance - at(i - 1).distance));
      EXPECT_LE(fastest, 1.05 * rate);
      EXPECT_NEAR(at(to).bank, 0.0f, 0.01f);
    } else {
      EXPECT_LT(maxBank, 0.01f);
    }
    switch (p.kind) {
      case PieceKind::RampUp:
      case PieceKind::RampDown:
        EXPECT_LE(maxPitch, s.maxSlopeDeg + 0.05);
        EXPECT_GT(maxPitch, 3.0f);
        EXPECT_GT((at(to).position.y - at(from).position.y) * (p.kind == PieceKind::RampUp ? 1 : -1), 0.5f);
        break;
      case PieceKind::Bumps: {
        EXPECT_GE((maxY - minY) / 2.0f, 0.29f);
        EXPECT_LE((maxY - minY) / 2.0f, 0.81f);
        EXPECT_LE(p.params.wavelength, 22.0f);
        EXPECT_GE(ground(at(to).position, at(from).position), 2.0f * p.params.wavelength - 0.1f);
        EXPECT_NEAR(at(to).position.y, at(from).position.y, 0.01f);
        // No trough or crest tighter than a jeep's nose clears.
        float bend = 0.0f;
        for (int i = from + 1; i < to; ++i) {
          const float a = ground(at(i - 1).position, at(i).position), b = ground(at(i).position, at(i + 1).position);
          const float slopeIn = (at(i).position.y - at(i - 1).position.y) / a;
          const float slopeOut = (at(i + 1).position.y - at(i).position.y) / b;
          bend = std::max(bend, std::abs(slopeOut - slopeIn) / (0.5f * (a + b)));
        }
        EXPECT_GT(bend, 0.3f * kMaxBumpCurvature);
        EXPECT_LE(bend, 1.03f * kMaxBumpCurvature);
        break;
      }
      case PieceKind::Plank:
        EXPECT_GE(at(to).distance - at(from).distance, 14.9f);
        EXPECT_LE(at(to).distance - at(from).distance, 40.1f);
        for (int i = p.firstSample; i <= to; ++i) {
          EXPECT_GE(at(i).width, 3.5f);
          EXPECT_LE(at(i).width, 5.0f);
        }
        {
          // Straight, or a chicane out to one side and back onto the line it started on.
          const glm::vec2 start{at(from).position.x, at(from).position.z};
          const glm::vec2 dir{std::sin(glm::radians(at(from).yaw)), std::cos(glm::radians(at(from).yaw))};
          float stray = 0.0f;
          for (int i = from; i <= to; ++i) {
            const glm::vec2 d = glm::vec2{at(i).position.x, at(i).position.z} - start;
            stray = std::max(stray, std::abs(d.x * dir.y - d.y * dir.x));
          }
          const float expected = std::abs(glm::radians(p.params.turnDeg)) * p.params.length / 4.0f;
          EXPECT_NEAR(stray, expected, 0.05f * expected + 0.02f);
          const glm::vec2 end = glm::vec2{at(to).position.x, at(to).position.z} - start;
          EXPECT_NEAR(end.x * dir.y - end.y * dir.x, 0.0f, 0.05f);
          if (p.params.turnDeg != 0.0f) {
            EXPECT_GE(stray, kMinChicaneStray - 0.02);
            EXPECT_LE(std::abs(p.params.turnDeg), s.maxChicaneDeg + 0.01);
            EXPECT_GE(p.params.length, kMinChicaneLength);
          }
        }
        // Never straight off a jump or a turn: a straight leads onto it.
        ASSERT_GT(k, 0u);
        EXPECT_TRUE(t.pieces[k - 1].kind == PieceKind::Straight || t.pieces[k - 1].kind == PieceKind::StartArea);
        break;
      case PieceKind::Jump: {
        if (p.params.landingSteep > 0.0f) break;  // a big jump: BigJumpTest.cpp
        int lip = -1, pad = -1;
        for (int i = p.firstSample; i <= to; ++i) {
          if (!at(i).deck && lip < 0) lip = i - 1;
          if (at(i).deck && lip >= 0 && pad < 0) pad = i;
        }
        ASSERT_GE(lip, p.firstSample);
        ASSERT_GT(pad, lip + 1);
        const float rise = at(lip).position.y - at(from).position.y;
        const float kicker = ground(at(lip).position, at(from).position);
        const float gap = ground(at(lip).position, at(pad).position);
        const float drop = at(lip).position.y - at(pad).position.y;
        const float takeoff = glm::degrees(
            std::atan((at(lip).position.y - at(lip - 1).position.y) / ground(at(lip).position, at(lip - 1).position)));
        // A kicker over a gap onto a pad a little lower, or a drop: a low lip
        // over a wider gap onto a deck well below, its pad starting steeper.
        const bool dropped = drop > 2.01f;
        EXPECT_GE(rise, dropped ? 0.59f : 0.99f);
        EXPECT_LE(rise, dropped ? 1.01f : 2.01f);
        EXPECT_GE(kicker, 7.99f);
        EXPECT_LE(kicker, 12.01f);
        EXPECT_GE(gap, 4.99f);
        EXPECT_LE(gap, dropped ? s.maxGap + 2.01f : 14.01f);
        EXPECT_GE(drop, 0.49f);
        EXPECT_LE(drop, kMaxDrop + 0.01f);
        EXPECT_GT(at(pad + 1).pitch, dropped ? 7.0f : 1.0f);  // the pad slopes down where it starts
        if (dropped) {
          EXPECT_GT(s.dropShare, 0.0);
        }
        // The kicker bends up no tighter than a jeep at launch speed rides without bottoming out.
        float sag = 0.0f;
        for (int i = from + 1; i <= lip; ++i) {
          const float grade = std::tan(glm::radians(-at(i).pitch)), before = std::tan(glm::radians(-at(i - 1).pitch));
          sag = std::max(sag, (grade - before) / ground(at(i).position, at(i - 1).position));
        }
        EXPECT_LE(sag, 1.02f * kMaxKickerCurvature);
        // Met at the end of a long straight, and left onto another.
        float runUp = 0.0f;
        for (std::size_t j = k; j-- > 0;) {
          const PieceKind before = t.pieces[j].kind;
          if (before != PieceKind::Straight && before != PieceKind::StartArea) break;
          runUp += at(t.pieces[j].lastSample).distance - at(jointOf(t.pieces[j])).distance;
        }
        EXPECT_GE(runUp, kJumpApproach - 0.5f);
        float runOut = 0.0f;
        for (std::size_t j = k + 1; j < t.pieces.size(); ++j) {
          const PieceKind next = t.pieces[j].kind;
          if (next != PieceKind::Straight && next != PieceKind::FinishRun && next != PieceKind::RunOff) break;
          runOut += at(t.pieces[j].lastSample).distance - at(jointOf(t.pieces[j])).distance;
        }
        EXPECT_GE(runOut, kJumpRunOut - 0.5f);
        EXPECT_TRUE(jumpClearable(takeoff, s.jumpSpeed, drop, gap))
            << "takeoff " << takeoff << " deg, drop " << drop << ", gap " << gap;
        // Long enough to land on at the assumed speed.
        EXPECT_GE(ground(at(pad).position, at(to).position), flightRange(takeoff, s.jumpSpeed, drop) - gap);
        break;
      }
      default:
        break;
    }
  }
}

TEST_P(LevelTrack, PickupsAndSavePointsStandOnTheDeck) {
  const TrackLayout& t = track();
  const LevelSpec s = row();
  const DeckFinder deck(t);
  for (const Marker& m : t.markers) {
    if (m.kind != MarkerKind::Coin && m.kind != MarkerKind::Diamond && m.kind != MarkerKind::Heart &&
        m.kind != MarkerKind::SavePoint)
      continue;
    if (branchUnder(t, m.position)) continue;  // on a split line's plank: SplitLineTest.cpp
    SCOPED_TRACE("marker kind " + std::to_string(static_cast<int>(m.kind)) + " over sample " +
                 std::to_string(m.sample));
    const DeckLocal l = deck.nearest(m.position);
    ASSERT_GE(l.sample, 0);
    // Lifted straight up: on a steep deck that leans the pickup along it a little.
    EXPECT_LE(std::abs(l.along), 1.0f + l.height * std::sin(glm::radians(std::abs(at(l.sample).pitch))));
    EXPECT_LE(std::abs(l.lateral), at(l.sample).width / 2.0f);
    EXPECT_GE(l.height, 0.49f);
    EXPECT_LE(l.height, 2.01f);
  }

  const auto coins = markersOf(t, MarkerKind::Coin);
  const float finishAt = at(markersOf(t, MarkerKind::Finish)[0]->sample).distance;
  const double expected = s.coinDensity * finishAt / 100.0;  // none on the run-off
  EXPECT_GE(coins.size(), 0.6 * expected);
  EXPECT_LE(coins.size(), 1.2 * expected);
  for (std::size_t a = 0; a < coins.size(); ++a)
    for (std::size_t b = a + 1; b < coins.size(); ++b)
      ASSERT_GE(glm::length(coins[a]->position - coins[b]->position), 3.9f) << a << " " << b;
  std::size_t diamonds = 0;  // besides those on a split line's plank
  for (const Marker* m : markersOf(t, MarkerKind::Diamond)) diamonds += branchUnder(t, m->position) == nullptr;
  EXPECT_GE(diamonds, 1u);
  EXPECT_LE(diamonds, 8u);
  const auto hearts = markersOf(t, MarkerKind::Heart);
  EXPECT_GE(hearts.size(), 1u);
  EXPECT_LE(hearts.size(), 4u);

  // Save points: on flat straights, facing along, the first 100 m past the
  // start, then every 120 to 250 m, never close before a jump.
  float last = at(markersOf(t, MarkerKind::Start)[0]->sample).distance;
  bool first = true;
  for (const Marker* m : markersOf(t, MarkerKind::SavePoint)) {
    const Sample& under = at(m->sample);
    EXPECT_EQ(t.pieces[static_cast<std::size_t>(under.piece)].kind, PieceKind::Straight);
    EXPECT_NEAR(m->position.y - under.position.y, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(m->yaw, under.yaw);
    for (const Sample& n : t.centreline) {
      if (std::abs(n.distance - under.distance) > 6.0f) continue;
      EXPECT_LT(std::abs(n.pitch) + std::abs(n.bank) + std::abs(n.yaw - under.yaw), 0.01f) << m->sample;
    }
    const float gap = under.distance - last;
    EXPECT_GE(gap, first ? 100.0f : 120.0f);
    EXPECT_LE(gap, 250.0f);
    for (const Piece& p : t.pieces)
      if (p.kind == PieceKind::Jump && at(jointOf(p)).distance > under.distance) {
        EXPECT_GE(at(jointOf(p)).distance - under.distance, kJumpRunUp - 1.0f) << "save at " << under.distance;
      }
    last = under.distance;
    first = false;
  }
  EXPECT_FALSE(first);

  // Checkpoint banners across the deck about every 300 m, moved off a jump
  // (a big jump's hill is long) to the deck beside it.
  float longestJump = 0.0f;
  for (const Piece& p : t.pieces)
    if (p.kind == PieceKind::Jump) longestJump = std::max(longestJump, p.params.length);
  const float spacing = 300.0f + std::max(60.0f, longestJump / 2.0f + 30.0f);
  float lastCheck = 0.0f;
  for (const Marker* m : markersOf(t, MarkerKind::Checkpoint)) {
    const Sample& under = at(m->sample);
    EXPECT_TRUE(under.deck);
    EXPECT_NE(t.pieces[static_cast<std::size_t>(under.piece)].kind, PieceKind::Jump);
    EXPECT_LT(ground(m->position, under.position), 1e-3f);
    EXPECT_GE(m->halfExtents.x, under.width / 2.0f + 1.0f);
    EXPECT_LE(under.distance - lastCheck, spacing);
    lastCheck = under.distance;
  }
  EXPECT_LE(finishAt - lastCheck, spacing + 100.0f);
}

TEST_P(LevelTrack, FailureZonesCatchEveryFallAndNeverTheDrivingJeep) {
  const TrackLayout& t = track();
  const ZoneIndex zones(t.failureZones);
  const DeckFinder deck(t);
  ASSERT_FALSE(t.failureZones.empty());
  for (const TriggerBox& b : t.failureZones) {
    const DeckLocal l = deck.nearest(b.centre);
    // A box reaches 35 m past the deck's edge: on both sides, or on a steep
    // bank on one, from the line outwards (a twin covers the other side).
    const Sample& n = at(l.sample);
    const glm::vec3 level = glm::normalize(glm::vec3(axesOf(n).right.x, 0.0f, axesOf(n).right.z));
    const float lateral = glm::dot(b.centre - n.position, level);
    // (A split line's plank has boxes of its own, centred under it, reaching as far past its edges.)
    bool underPlank = false;
    for (const Branch& br : t.branches)
      for (const Sample& p : br.line)
        underPlank = underPlank || (ground(p.position, b.centre) < 0.5f && b.halfExtents.x >= p.width / 2.0f + 35.0f);
    EXPECT_TRUE(std::abs(lateral) + b.halfExtents.x >= n.width / 2.0f + 35.0f || underPlank)
        << std::abs(lateral) + b.halfExtents.x << " vs " << n.width / 2.0f + 35.0f;
    // About 12 m under the line alongside it (over a gap, the lip-to-pad line).
    int beside = l.sample;
    for (int i = std::max(0, l.sample - 20); i <= std::min(static_cast<int>(t.centreline.size()) - 1, l.sample + 20); ++i) {
      const glm::vec3 f = axesOf(at(i)).forward, g = axesOf(at(beside)).forward;
      const float off = std::abs(glm::dot(glm::vec2(b.centre.x - at(i).position.x, b.centre.z - at(i).position.z),
                                          glm::normalize(glm::vec2(f.x, f.z))));
      const float best = std::abs(glm::dot(glm::vec2(b.centre.x - at(beside).position.x, b.centre.z - at(beside).position.z),
                                           glm::normalize(glm::vec2(g.x, g.z))));
      if (off < best) beside = i;
    }
    const float depth = at(beside).position.y - b.centre.y;
    EXPECT_GE(depth, 10.0f);
    EXPECT_LE(depth, 14.0f);
  }
  int missed = 0, entered = 0;
  auto miss = [&](int& count, const char* what, std::size_t i, glm::vec3 p) {
    if (count++ < 3) ADD_FAILURE() << what << " at sample " << i << " (" << p.x << ", " << p.y << ", " << p.z << ")";
  };
  // The track's centreline and every split line's plank.
  std::vector<const std::vector<Sample>*> lines{&t.centreline};
  for (const Branch& b : t.branches) lines.push_back(&b.line);
  for (const std::vector<Sample>* line : lines)
  for (std::size_t i = 0; i < line->size(); ++i) {
    const Sample& s = (*line)[i];
    const DeckAxes a = axesOf(s);
    const float half = s.width / 2.0f;
    const glm::vec3 out = glm::normalize(glm::vec3(a.right.x, 0.0f, a.right.z));
    // A jeep off either edge, or short over a gap, is inside a zone by the
    // time it is 6 m down, 3 m out.
    for (float side : {-1.0f, 1.0f}) {
      const glm::vec3 edge = s.position + a.right * (side * half);
      const glm::vec3 fall = edge + out * (side * 3.0f) - glm::vec3(0, 6, 0);
      if (!zones.contains(fall)) miss(missed, "fall not caught", i, fall);
    }
    if (!s.deck && !zones.contains(s.position - glm::vec3(0, 6, 0))) miss(missed, "gap fall not caught", i, s.position);
    // The deck's solid and the 3 m above it are never inside a zone (over a
    // gap, the lip-to-pad line and what flies above it).
    for (float u : {-half, 0.0f, half}) {
      const glm::vec3 top = s.position + a.right * u;
      for (float h : {0.0f, 1.5f, 3.0f})
        if (zones.contains(top + glm::vec3(0, h, 0))) miss(entered, "drivable space in a zone", i, top);
      if (s.deck && zones.contains(top - a.up * static_cast<float>(kDeckThickness)))
        miss(entered, "deck solid in a zone", i, top);
    }
  }
  // Off either end of the track.
  const Sample &first = t.centreline.front(), &last = t.centreline.back();
  const glm::vec3 back = first.position - axesOf(first).forward * 5.0f - glm::vec3(0, 6, 0);
  const glm::vec3 ahead = last.position + axesOf(last).forward * 5.0f - glm::vec3(0, 6, 0);
  if (!zones.contains(back)) miss(missed, "fall behind the start", 0, back);
  if (!zones.contains(ahead)) miss(missed, "fall past the end", t.centreline.size() - 1, ahead);
  EXPECT_EQ(missed, 0);
  EXPECT_EQ(entered, 0);
}

TEST_P(LevelTrack, SlabsAreClosedOutwardSolidsWithRealThickness) {
  const TrackLayout& t = track();
  std::vector<int> slabsOf(t.pieces.size(), 0);
  for (const Slab& slab : t.slabs) {
    SCOPED_TRACE("slab of piece " + std::to_string(slab.piece));
    ++slabsOf[static_cast<std::size_t>(slab.piece)];
    ASSERT_EQ(slab.triangleSurface.size() * 3, slab.mesh.indices.size());
    EXPECT_TRUE(closedAndConsistent(slab.mesh));
    if (isBarrier(slab)) continue;  // a wall, not deck: its own test
    const PieceKind kind = t.pieces[static_cast<std::size_t>(slab.piece)].kind;
    double topArea = 0.0;
    int downward = 0, wrongKind = 0;
    for (std::size_t k = 0; k < slab.triangleSurface.size(); ++k) {
      const Surface sf = slab.triangleSurface[k];
      if (sf == Surface::DeckSide) continue;
      const std::uint32_t* i = &slab.mesh.indices[3 * k];
      const glm::dvec3 a(slab.mesh.positions[i[0]]), b(slab.mesh.positions[i[1]]), c(slab.mesh.positions[i[2]]);
      const glm::dvec3 n = glm::cross(b - a, c - a);
      downward += n.y <= 0.0;
      // (A split line's two slabs: SplitLineTest.cpp.)
      if (kind != PieceKind::SplitLine) wrongKind += (kind == PieceKind::Plank) != (sf == Surface::Plank);
      topArea += glm::length(n) / 2.0;
    }
    EXPECT_EQ(downward, 0) << "top faces point up";
    EXPECT_EQ(wrongKind, 0) << "a plank's top is drawn as plank, nothing else is";
    // Volume over top area is the slab's thickness.
    ASSERT_GT(topArea, 0.0);
    EXPECT_GE(volumeOf(slab.mesh) / topArea, 0.6);
    EXPECT_LE(volumeOf(slab.mesh) / topArea, 1.2);
  }
  for (std::size_t k = 0; k < t.pieces.size(); ++k)
    EXPECT_EQ(slabsOf[k], t.pieces[k].kind == PieceKind::Jump || t.pieces[k].kind == PieceKind::RunOff ||
                                  t.pieces[k].kind == PieceKind::SplitLine
                              ? 2
                              : 1)
        << pieceName(t.pieces[k].kind) << " " << k;

  int pillars = 0;
  for (const VisualPart& v : t.visuals) {
    EXPECT_GT(volumeOf(v.mesh), 0.0) << "faces point outwards";
    if (v.surface != Surface::Pillar) continue;
    EXPECT_TRUE(closedAndConsistent(v.mesh)) << "pillars of piece " << v.piece;
    pillars += static_cast<int>(v.mesh.indices.size() / 36);
    float low = 1e9f;
    for (const glm::vec3& p : v.mesh.positions) low = std::min(low, p.y);
    EXPECT_NEAR(low, 0.0f, 1e-4f);  // down to the ground
  }
  EXPECT_GE(pillars, static_cast<int>(t.length / kPillarSpacing * 0.7));
}

// A jeep still driven at the end of the run-off meets a wall across the
// whole deck, standing on the deck's last metre, taller than a wheel.
TEST_P(LevelTrack, ABarrierClosesTheRunOff) {
  const TrackLayout& t = track();
  std::vector<const Slab*> barriers;
  for (const Slab& slab : t.slabs)
    if (isBarrier(slab)) barriers.push_back(&slab);
  ASSERT_EQ(barriers.size(), 1u);
  const Slab& wall = *barriers[0];
  EXPECT_EQ(wall.piece, static_cast<int>(t.pieces.size()) - 1);
  EXPECT_TRUE(closedAndConsistent(wall.mesh));
  int red = 0, white = 0;
  for (Surface sf : wall.triangleSurface) (sf == Surface::Barrier ? red : white) += 1;
  EXPECT_GT(red, 0);
  EXPECT_GT(white, 0) << "two colours in turn";

  const Sample& end = t.centreline.back();
  const Axes a = axesOf(trig::radians(end.yaw), trig::radians(end.pitch), trig::radians(end.bank));
  float left = 1e9f, right = -1e9f, back = 1e9f, front = -1e9f, low = 1e9f, high = -1e9f;
  for (const glm::vec3& p : wall.mesh.positions) {
    const glm::dvec3 d = glm::dvec3(p - end.position);
    left = std::min(left, static_cast<float>(glm::dot(d, a.right)));
    right = std::max(right, static_cast<float>(glm::dot(d, a.right)));
    back = std::min(back, static_cast<float>(glm::dot(d, a.forward)));
    front = std::max(front, static_cast<float>(glm::dot(d, a.forward)));
    low = std::min(low, static_cast<float>(glm::dot(d, a.up)));
    high = std::max(high, static_cast<float>(glm::dot(d, a.up)));
  }
  EXPECT_NEAR(left, -end.width / 2.0f, 1e-3f);
  EXPECT_NEAR(right, end.width / 2.0f, 1e-3f);
  EXPECT_NEAR(front, 0.0f, 1e-3f) << "it stands at the deck's end";
  EXPECT_NEAR(back, -static_cast<float>(kBarrierDepth), 1e-3f);
  EXPECT_LE(low, 0.0f) << "no gap under it";
  EXPECT_GE(low, -static_cast<float>(kDeckThickness));
  EXPECT_GE(high, 1.0f) << "higher than a wheel";
  EXPECT_NEAR(volumeOf(wall.mesh), end.width * kBarrierDepth * (high - low), 0.02 * volumeOf(wall.mesh));
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelTrack, ::testing::Range(1, 51), [](const ::testing::TestParamInfo<int>& info) {
  return "Level" + std::to_string(info.param);
});
