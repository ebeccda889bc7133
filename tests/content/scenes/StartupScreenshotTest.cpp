// Scene 0 in a window under a virtual X server, on a monitor, a landscape
// phone and a portrait phone: the consent card with its blue READ and green
// ACCEPT buttons where the layout puts them, big enough for a thumb, and on a
// later launch the gold title over the jeep with the percentage below it.
// The PNGs are kept for people to look at (the path is printed).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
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

// Share of the pixels of a screen rectangle that are near a colour.
double shareNear(const Picture& p, float x0, float y0, float x1, float y1, std::array<int, 3> c, int tolerance) {
  int n = 0, all = 0;
  for (int y = std::max(0, static_cast<int>(y0)); y < std::min(p.h, static_cast<int>(y1)); ++y)
    for (int x = std::max(0, static_cast<int>(x0)); x < std::min(p.w, static_cast<int>(x1)); ++x, ++all) {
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
  // A box of the card (660 x 600 at the centre), by its centre offset and size, in pixels.
  std::array<float, 4> onCard(float dx, float dy, float bw, float bh) const {
    const float cx = cw / 2 + dx, cy = ch / 2 + dy;
    return {(cx - bw / 2) * scale, (cy - bh / 2) * scale, (cx + bw / 2) * scale, (cy + bh / 2) * scale};
  }
};

struct Shot {
  int w, h;
  const char* mode;
};

class StartupScreenshot : public ::testing::TestWithParam<Shot> {};

Picture shoot(const Shot& s, fs::path& png) {
  // One folder per run: two trees testing at once must not share pictures.
  const fs::path dir = fs::temp_directory_path() / ("skyjeep-startup-shots-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  png = dir / (std::string(s.mode) + "-" + std::to_string(s.w) + "x" + std::to_string(s.h) + ".png");
  fs::remove(png);
  const std::string run = "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 "
                          "xvfb-run -a -s '-screen 0 1920x1080x24' " +
                          std::string(STARTUP_PREVIEW) + " " + png.string() + " " + std::to_string(s.w) + "x" +
                          std::to_string(s.h) + " " + s.mode + " >" + png.string() + ".log 2>&1";
  Picture p;
  if (std::system(run.c_str()) != 0) return p;
  int channels = 0;
  p.px.reset(stbi_load(png.c_str(), &p.w, &p.h, &channels, 3));
  return p;
}

}  // namespace

TEST_P(StartupScreenshot, ShowsWhatThePlayerNeeds) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const Shot s = GetParam();
  fs::path png;
  const Picture p = shoot(s, png);
  ASSERT_NE(p.px, nullptr) << "no picture; see " << png << ".log";
  std::printf("saved %s\n", png.c_str());
  ASSERT_EQ(p.w, s.w);
  ASSERT_EQ(p.h, s.h);
  const Layout l(s.w, s.h);

  if (std::string(s.mode) == "consent") {
    // The buttons' own colours fill most of their boxes (the label takes the rest).
    const auto read = l.onCard(-150, 300 - 70, 240, 70);
    const auto accept = l.onCard(150, 300 - 70, 240, 70);
    EXPECT_GT(shareNear(p, read[0], read[1], read[2], read[3], {51, 140, 242}, 30), 0.6) << "no READ button";
    EXPECT_GT(shareNear(p, accept[0], accept[1], accept[2], accept[3], {71, 199, 92}, 30), 0.6) << "no ACCEPT button";
    // A thumb needs about 7 mm: at least 48 pixels on a phone's screen.
    EXPECT_GE((accept[3] - accept[1]) * 90.0f / 70.0f, 48.0f);
    // The typed summary: light text on the dark card, between the heading and the buttons.
    const auto body = l.onCard(0, -300 + 262, 590, 330);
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
