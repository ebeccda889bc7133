// Scene 1 in a window under a virtual X server, on a monitor, a landscape
// phone and a portrait phone: the green PLAY under the gold title on the main
// menu, the orange buy buttons of a locked jeep and the green play button of
// an owned one in the garage, the level list's blue way back, and the red
// close button of the free gifts, each where the layout puts it. The PNGs are
// kept for people to look at (the path is printed).
#include <gtest/gtest.h>

#include <string>

#include "tests/content/scenes/PreviewShots.h"

namespace {

using namespace previewshots;

constexpr std::array<int, 3> kGreen{71, 199, 92}, kOrange{250, 184, 41}, kBlue{51, 140, 242}, kRed{230, 77, 71},
    kGold{255, 209, 51};

class MenuScreenshot : public ::testing::TestWithParam<Shot> {};

TEST_P(MenuScreenshot, ShowsWhatThePlayerNeeds) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const Shot s = GetParam();
  const Picture p = shootChecked(MENU_PREVIEW, "menu", s);
  if (!p.px) return;
  const Layout l(s.w, s.h);
  const std::string mode = s.mode;
  // Boxes a little inside each button, clear of its rounded corners; the label takes some of it.
  if (mode == "menu") {
    EXPECT_GT(shareNear(p, l.place(0.5f, 1, 0, -215, 280, 80), kGreen), 0.6) << "no PLAY button";
    EXPECT_GT(shareNear(p, l.place(0.5f, 0, 0, 150, 500, 80), kGold), 0.08) << "no title";
    EXPECT_GT(shareNear(p, l.place(0.5f, 1, -255, -90, 130, 80), kOrange), 0.5) << "no RATE button";
    EXPECT_GT(shareNear(p, l.place(0.5f, 1, 255, -90, 130, 80), kRed), 0.5) << "no QUIT button";
  } else if (mode == "locked") {
    EXPECT_GT(shareNear(p, l.place(0.5f, 1, -170, -80, 280, 80), kOrange), 0.4) << "no coin buy button";
    EXPECT_GT(shareNear(p, l.place(0.5f, 1, 170, -80, 280, 80), kOrange), 0.4) << "no diamond buy button";
    EXPECT_LT(shareNear(p, l.place(0.5f, 1, 0, -80, 20, 80), kGreen), 0.05) << "play shown for a locked jeep";
  } else if (mode == "owned") {
    EXPECT_GT(shareNear(p, l.place(0.5f, 1, 0, -80, 300, 80), kGreen), 0.6) << "no play button";
    EXPECT_LT(shareNear(p, l.place(0.5f, 1, -270, -80, 60, 80), kOrange), 0.05) << "buy shown for an owned jeep";
  } else if (mode == "levels") {
    EXPECT_GT(shareNear(p, l.place(0, 1, 100, -70, 150, 80), kBlue), 0.5) << "no way back";
  } else if (mode == "gifts") {
    EXPECT_GT(shareNear(p, l.place(0.5f, 1, 0, -110, 280, 80), kRed), 0.5) << "no close button";
    // The backdrop dims the menu under it: the PLAY button's green is gone.
    EXPECT_LT(shareNear(p, l.place(0.5f, 1, 0, -215, 280, 30), kGreen), 0.05) << "the menu is not covered";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuScreenshot,
                         ::testing::Values(Shot{1280, 720, "menu"}, Shot{854, 480, "menu"}, Shot{480, 854, "menu"},
                                           Shot{1280, 720, "locked"}, Shot{480, 854, "locked"},
                                           Shot{854, 480, "owned"}, Shot{480, 854, "owned"},
                                           Shot{854, 480, "levels"}, Shot{480, 854, "levels"},
                                           Shot{1280, 720, "gifts"}, Shot{480, 854, "gifts"}),
                         [](const auto& info) {
                           return std::string(info.param.mode) + "_" + std::to_string(info.param.w) + "x" +
                                  std::to_string(info.param.h);
                         });

}  // namespace
