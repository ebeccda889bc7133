// The failure zones under a deck that leans hard: one box under both edges
// would either reach into the low edge's solid or hang so deep under the
// high edge that a jeep off it falls for seconds. A box on each side keeps
// both falls short and both edges clear.
#include <gtest/gtest.h>

#include <cmath>

#include "TrackFixture.h"
#include "content/track/FailureZones.h"
#include "content/track/SlabMesh.h"

using namespace tracktest;

namespace {

// A straight deck 9.5 m wide along +Z, leaning into `bankDeg` over its first
// 30 m and holding it for 90 m.
std::vector<Sample> leaningDeck(float bankDeg) {
  std::vector<Sample> line;
  for (int i = 0; i <= 120; ++i) {
    Sample s;
    s.position = {0.0f, 50.0f, static_cast<float>(i)};
    s.bank = bankDeg * std::min(1.0f, static_cast<float>(i) / 30.0f);
    s.width = 9.5f;
    s.distance = static_cast<float>(i);
    line.push_back(s);
  }
  return line;
}

class LeaningDeck : public ::testing::TestWithParam<float> {};

TEST_P(LeaningDeck, ZonesCatchAFallOffEitherEdgeAndStayOffTheDeck) {
  const std::vector<Sample> line = leaningDeck(GetParam());
  const ZoneIndex zones(buildFailureZones(line));
  int missed = 0, entered = 0;
  for (const Sample& s : line) {
    const DeckAxes a = axesOf(s);
    const float half = s.width / 2.0f;
    for (float side : {-1.0f, 1.0f}) {
      const glm::vec3 edge = s.position + a.right * (side * half);
      // Off the edge: inside a zone 6 m down, 3 m out.
      missed += !zones.contains(edge + glm::vec3(side * 3.0f, -6.0f, 0.0f));
      // The deck's solid at the edge and the room above it: never.
      entered += zones.contains(edge - a.up * static_cast<float>(kDeckThickness));
      entered += zones.contains(edge + glm::vec3(0.0f, 1.5f, 0.0f));
    }
  }
  EXPECT_EQ(missed, 0);
  EXPECT_EQ(entered, 0);
}

INSTANTIATE_TEST_SUITE_P(Banks, LeaningDeck, ::testing::Values(0.0f, 15.0f, 28.0f, 35.0f, 40.0f));

}  // namespace
