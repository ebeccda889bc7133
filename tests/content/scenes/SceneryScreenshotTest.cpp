// A level of each gameplay scene in a window, seen from over its start with
// the road and the HUD put away: the band just above the horizon must not be
// one flat colour. The same view without the scenery is, which shows the
// measure sees what the scenery adds and not the sky's own clouds or glow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "tests/content/scenes/PreviewShots.h"

namespace {

using previewshots::Picture;
using previewshots::Shot;

// Share of the pixels in the band about the horizon (just under the middle row:
// the camera looks level from over the deck) that stand out from their row's
// median colour.
double horizonRelief(const Picture& p) {
  const int top = p.h / 2 - p.h / 16, bottom = p.h / 2 + p.h / 20;
  int standOut = 0, all = 0;
  std::vector<int> channel(static_cast<std::size_t>(p.w));
  for (int y = top; y < bottom; ++y) {
    int median[3];
    for (int c = 0; c < 3; ++c) {
      for (int x = 0; x < p.w; ++x) channel[static_cast<std::size_t>(x)] = p.at(x, y)[static_cast<std::size_t>(c)];
      std::nth_element(channel.begin(), channel.begin() + p.w / 2, channel.end());
      median[c] = channel[static_cast<std::size_t>(p.w / 2)];
    }
    for (int x = 0; x < p.w; ++x, ++all) {
      const auto v = p.at(x, y);
      if (std::abs(v[0] - median[0]) + std::abs(v[1] - median[1]) + std::abs(v[2] - median[2]) > 24) ++standOut;
    }
  }
  return all ? static_cast<double>(standOut) / all : 0.0;
}

struct Case {
  int level;
  int w, h;
};
void PrintTo(const Case& c, std::ostream* os) { *os << "level " << c.level << " at " << c.w << "x" << c.h; }

class SceneryScreenshot : public ::testing::TestWithParam<Case> {};

TEST_P(SceneryScreenshot, TheHorizonIsNotOneFlatColour) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const Case c = GetParam();
  const std::string dressed = std::to_string(c.level) + "-scenery", bare = std::to_string(c.level) + "-bare";
  const Picture withScenery = previewshots::shootChecked(SCENERY_PREVIEW, "scenery", Shot{c.w, c.h, dressed.c_str()});
  const Picture without = previewshots::shootChecked(SCENERY_PREVIEW, "scenery", Shot{c.w, c.h, bare.c_str()});
  ASSERT_TRUE(withScenery.px && without.px);
  const double dressedRelief = horizonRelief(withScenery), bareRelief = horizonRelief(without);
  std::printf("level %d: %.3f of the horizon band stands out, %.3f without the scenery\n", c.level, dressedRelief,
              bareRelief);
  EXPECT_LT(bareRelief, 0.025) << "the empty world's horizon is not flat: the measure sees the sky itself";
  EXPECT_GT(dressedRelief, 0.06) << "the horizon is nearly one flat colour";
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SceneryScreenshot,
                         ::testing::Values(Case{1, 1280, 720}, Case{11, 1280, 720}, Case{21, 1280, 720},
                                           Case{31, 1280, 720}, Case{41, 1280, 720}, Case{21, 480, 854},
                                           // The night harbour: its lights must carry through the haze.
                                           Case{45, 1280, 720}, Case{41, 480, 854}),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level) + "_" + std::to_string(info.param.w) +
                                  "x" + std::to_string(info.param.h);
                         });

}  // namespace
