// Scene 0 in a window under a virtual X server, on a monitor, a landscape
// phone and a portrait phone: the consent card with its blue READ and green
// ACCEPT buttons where the layout puts them, big enough for a thumb, and on a
// later launch the gold title over the jeep with the percentage below it.
// The PNGs are kept for people to look at (the path is printed).
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/content/scenes/PreviewShots.h"

namespace {

using namespace previewshots;

// A box of the card (660 x 600 at the centre), by its centre offset and size, in pixels.
Box onCard(const Layout& l, float dx, float dy, float bw, float bh) { return l.place(0.5f, 0.5f, dx, dy, bw, bh); }

// A screen rectangle's share of pixels near a colour.
double shareNear(const Picture& p, float x0, float y0, float x1, float y1, std::array<int, 3> c, int tolerance) {
  return previewshots::shareNear(p, Box{x0, y0, x1, y1}, c, tolerance);
}

class StartupScreenshot : public ::testing::TestWithParam<Shot> {};

}  // namespace

TEST_P(StartupScreenshot, ShowsWhatThePlayerNeeds) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const Shot s = GetParam();
  const Picture p = shootChecked(STARTUP_PREVIEW, "startup", s);
  if (!p.px) return;
  const Layout l(s.w, s.h);

  if (std::string(s.mode) == "consent") {
    // The buttons' own colours fill most of their boxes (the label takes the rest).
    const auto read = onCard(l, -150, 300 - 70, 240, 70);
    const auto accept = onCard(l, 150, 300 - 70, 240, 70);
    EXPECT_GT(shareNear(p, read[0], read[1], read[2], read[3], {51, 140, 242}, 30), 0.6) << "no READ button";
    EXPECT_GT(shareNear(p, accept[0], accept[1], accept[2], accept[3], {71, 199, 92}, 30), 0.6) << "no ACCEPT button";
    // A thumb needs about 7 mm: at least 48 pixels on a phone's screen.
    EXPECT_GE((accept[3] - accept[1]) * 90.0f / 70.0f, 48.0f);
    // The typed summary: light text on the dark card, between the heading and the buttons.
    const auto body = onCard(l, 0, -300 + 262, 590, 330);
    EXPECT_GT(shareNear(p, body[0], body[1], body[2], body[3], {255, 255, 255}, 60), 0.03) << "no policy text";
    EXPECT_GT(shareNear(p, body[0], body[1], body[2], body[3], {18, 23, 36}, 25), 0.5) << "the card is not dark";
  } else {
    // The gold title at the top, the percentage (white) at the bottom centre.
    const float titleTop = 30 * l.scale, titleBottom = 150 * l.scale;
    EXPECT_GT(shareNear(p, p.w * 0.2f, titleTop, p.w * 0.8f, titleBottom, {255, 209, 51}, 40), 0.04) << "no title";
    const float cx = p.w / 2.0f;
    const float y1 = p.h - 35 * l.scale, y0 = p.h - 105 * l.scale;
    EXPECT_GT(shareNear(p, cx - 160 * l.scale, y0, cx + 160 * l.scale, y1, {255, 255, 255}, 40), 0.02)
        << "no percentage";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, StartupScreenshot,
                         ::testing::Values(Shot{1280, 720, "consent"}, Shot{854, 480, "consent"},
                                           Shot{480, 854, "consent"}, Shot{1280, 720, "loading"},
                                           Shot{854, 480, "loading"}, Shot{480, 854, "loading"}),
                         [](const auto& info) {
                           return std::string(info.param.mode) + "_" + std::to_string(info.param.w) + "x" +
                                  std::to_string(info.param.h);
                         });
