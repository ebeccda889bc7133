// Scene 1 in a window under a virtual X server, on a monitor, a landscape
// phone and a portrait phone: the green PLAY under the gold title on the main
// menu, the orange buy buttons of a locked jeep and the green play button of
// an owned one in the garage, the level list's blue way back, and the red
// close button of the free gifts, each where the layout puts it. The PNGs are
// kept for people to look at (the path is printed).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <stb/stb_image.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Picture {
  int w = 0, h = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> px{nullptr, stbi_image_free};
  std::array<int, 3> at(int x, int y) const {
    const unsigned char* p = px.get() + (static_cast<std::size_t>(y) * w + x) * 3;
    return {p[0], p[1], p[2]};
  }
};

using Box = std::array<float, 4>;  // x0, y0, x1, y1 in pixels

// Share of the pixels of a box that are near a colour.
double shareNear(const Picture& p, const Box& b, std::array<int, 3> c, int tolerance = 30) {
  int n = 0, all = 0;
  for (int y = std::max(0, static_cast<int>(b[1])); y < std::min(p.h, static_cast<int>(b[3])); ++y)
    for (int x = std::max(0, static_cast<int>(b[0])); x < std::min(p.w, static_cast<int>(b[2])); ++x, ++all) {
      const auto v = p.at(x, y);
      if (std::abs(v[0] - c[0]) <= tolerance && std::abs(v[1] - c[1]) <= tolerance && std::abs(v[2] - c[2]) <= tolerance)
        ++n;
    }
  return all ? static_cast<double>(n) / all : 0.0;
}

// The interface's mapping: a 1280 x 720 layout, matched half on width, half on height.
struct Layout {
  float scale, cw, ch;
  Layout(int w, int h)
      : scale(std::sqrt((static_cast<float>(w) / 1280.0f) * (static_cast<float>(h) / 720.0f))),
        cw(static_cast<float>(w) / scale),
        ch(static_cast<float>(h) / scale) {}
  // A box placed like the layout places an element: anchor, centre offset, size (canvas units).
  Box place(float ax, float ay, float dx, float dy, float bw, float bh) const {
    const float cx = ax * cw + dx, cy = ay * ch + dy;
    return {(cx - bw / 2) * scale, (cy - bh / 2) * scale, (cx + bw / 2) * scale, (cy + bh / 2) * scale};
  }
};

constexpr std::array<int, 3> kGreen{71, 199, 92}, kOrange{250, 184, 41}, kBlue{51, 140, 242}, kRed{230, 77, 71},
    kGold{255, 209, 51};

struct Shot {
  int w, h;
  const char* mode;
};

Picture shoot(const Shot& s, fs::path& png) {
  // One folder per run: two trees testing at once must not share pictures.
  const fs::path dir = fs::temp_directory_path() / ("skyjeep-menu-shots-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  png = dir / (std::string(s.mode) + "-" + std::to_string(s.w) + "x" + std::to_string(s.h) + ".png");
  fs::remove(png);
  const std::string run = "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 "
                          "xvfb-run -a -s '-screen 0 1920x1080x24' " +
                          std::string(MENU_PREVIEW) + " " + png.string() + " " + std::to_string(s.w) + "x" +
                          std::to_string(s.h) + " " + s.mode + " >" + png.string() + ".log 2>&1";
  Picture p;
  if (std::system(run.c_str()) != 0) return p;
  int channels = 0;
  p.px.reset(stbi_load(png.c_str(), &p.w, &p.h, &channels, 3));
  return p;
}

class MenuScreenshot : public ::testing::TestWithParam<Shot> {};

TEST_P(MenuScreenshot, ShowsWhatThePlayerNeeds) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const Shot s = GetParam();
  fs::path png;
  const Picture p = shoot(s, png);
  ASSERT_NE(p.px, nullptr) << "no picture; see " << png << ".log";
  std::printf("saved %s\n", png.c_str());
  ASSERT_EQ(p.w, s.w);
  ASSERT_EQ(p.h, s.h);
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
