// The coin lane on a leaning deck. The lane is measured level, across the
// heading, and a deck leaning into a wall reaches less far out that way: a
// lane held to the flat deck's room would put the jeep's wheels past the edge
// of a steep wall.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/autopilot/CoinLane.h"
#include "content/track/TrackLayout.h"

using namespace content::track;

namespace {

constexpr float kWidth = 8.5f;

// A straight deck 300 m along +Z leaning `bankDeg` all the way, with coins
// from 100 m to 130 m standing `reach` metres out along the deck's surface.
TrackLayout leaningWithCoins(float bankDeg, float reach) {
  TrackLayout t;
  const float lean = bankDeg * 3.14159265f / 180.0f;
  for (int i = 0; i <= 300; ++i) {
    Sample s;
    s.position = {0.0f, 30.0f, static_cast<float>(i)};
    s.bank = bankDeg;
    s.width = kWidth;
    s.distance = static_cast<float>(i);
    t.centreline.push_back(s);
  }
  Piece p;
  p.kind = bankDeg > 0.0f ? PieceKind::BankLeft : PieceKind::BankRight;
  p.firstSample = 0;
  p.lastSample = 300;
  p.params.width = kWidth;
  p.params.length = 300.0f;
  t.pieces.push_back(p);
  for (int d = 100; d <= 130; d += 5) {
    Marker m;
    m.kind = MarkerKind::Coin;
    m.sample = d;
    // Out to the right along the surface: level by the cosine, up or down by the sine.
    m.position = t.centreline[static_cast<std::size_t>(d)].position +
                 glm::vec3(reach * std::cos(lean), reach * std::sin(lean) + 1.0f, 0.0f);
    t.markers.push_back(m);
  }
  return t;
}

TEST(CoinLane, OnALeaningDeckStaysAsFarInsideTheEdgeAsOnTheFlat) {
  struct Case {
    const char* what;
    float bankDeg;
    float reach;     // where the coins stand, along the deck from the middle
    float expected;  // the lane alongside them, level across the heading
  };
  const float room = kWidth / 2.0f - 1.7f;
  const float c40 = std::cos(40.0f * 3.14159265f / 180.0f);
  const Case cases[] = {
      {"flat, coins near the edge", 0.0f, 4.0f, room},
      {"a wall, coins near its high edge", 40.0f, 4.0f, room * c40},
      {"a wall, coins near its low edge", -40.0f, 4.0f, room * c40},
      {"a wall, coins well inside", 40.0f, 1.5f, 1.5f * c40},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::vector<float> lane = content::autopilot::coinLane(leaningWithCoins(k.bankDeg, k.reach));
    ASSERT_EQ(lane.size(), 301u);
    EXPECT_NEAR(lane[115], k.expected, 0.05f);
  }
}

}  // namespace
