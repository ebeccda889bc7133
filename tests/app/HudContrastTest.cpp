// Every text of the driving HUD reads over the level behind it: the real game
// drives a level in a window (under a virtual X server with Mesa's software
// renderer), and around each text's glyphs in the picture the pixels that
// back them (its edge, its backing, or the sky and ground where it has
// neither) must stand apart from the text's colour by a contrast ratio of at
// least 3 (the WCAG measure for large text). Where the texts sit comes from
// the same scene built headless at the same screen size.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/UiBatch.h"
#include "engine/ui/RectTransform.h"
#include "tests/content/scenes/GameplaySceneFixture.h"
#include "tests/content/scenes/PreviewShots.h"

namespace {

namespace fs = std::filesystem;
using previewshots::Picture;

// WCAG relative luminance of an sRGB colour given 0..255 a channel.
double luminance(double r, double g, double b) {
  const auto lin = [](double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

double ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

struct Reading {
  int face = 0, backing = 0;  // pixels
  double contrast = 1.0;
};

// Inside the text's box, the pixels near its colour are its face; the pixels
// within a few of a face pixel that are not face-coloured back it. The
// backing's median luminance against the text's colour is the contrast. A
// text whose colour is all over its box (white on a white sun) has little or
// no backing of another colour: it does not stand out, whatever it says.
Reading contrastOf(const Picture& p, const engine::ui::Rect& r, glm::vec4 color) {
  constexpr int kTolerance = 40, kReach = 3;
  const std::array<int, 3> c{static_cast<int>(std::lround(color.r * 255.0f)), static_cast<int>(std::lround(color.g * 255.0f)),
                             static_cast<int>(std::lround(color.b * 255.0f))};
  const int x0 = std::max(0, static_cast<int>(r.x) - kReach), y0 = std::max(0, static_cast<int>(r.y) - kReach);
  const int x1 = std::min(p.w, static_cast<int>(r.x + r.w) + kReach), y1 = std::min(p.h, static_cast<int>(r.y + r.h) + kReach);
  Reading out;
  if (x1 <= x0 || y1 <= y0) return out;
  const int w = x1 - x0, h = y1 - y0;
  std::vector<char> face(static_cast<std::size_t>(w * h), 0);
  const auto inBox = [&](int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; };
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const auto v = p.at(x, y);
      const bool near = std::abs(v[0] - c[0]) <= kTolerance && std::abs(v[1] - c[1]) <= kTolerance &&
                        std::abs(v[2] - c[2]) <= kTolerance;
      if (near && inBox(x, y)) {
        face[static_cast<std::size_t>((y - y0) * w + (x - x0))] = 1;
        ++out.face;
      }
    }
  std::vector<double> backing;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const auto v = p.at(x, y);
      const bool near = std::abs(v[0] - c[0]) <= kTolerance && std::abs(v[1] - c[1]) <= kTolerance &&
                        std::abs(v[2] - c[2]) <= kTolerance;
      if (near) continue;
      bool touches = false;
      for (int dy = -kReach; dy <= kReach && !touches; ++dy)
        for (int dx = -kReach; dx <= kReach && !touches; ++dx) {
          const int fx = x + dx - x0, fy = y + dy - y0;
          touches = fx >= 0 && fy >= 0 && fx < w && fy < h && face[static_cast<std::size_t>(fy * w + fx)];
        }
      if (touches) backing.push_back(luminance(v[0], v[1], v[2]));
    }
  out.backing = static_cast<int>(backing.size());
  if (backing.empty() || out.face < 8) return out;
  std::nth_element(backing.begin(), backing.begin() + static_cast<std::ptrdiff_t>(backing.size() / 2), backing.end());
  out.contrast = ratio(luminance(c[0], c[1], c[2]), backing[backing.size() / 2]);
  return out;
}

struct Case {
  int level, w, h;
};
void PrintTo(const Case& c, std::ostream* os) { *os << "level " << c.level << " at " << c.w << "x" << c.h; }

class HudContrast : public ::testing::TestWithParam<Case> {};

// The window game's picture of the level after `frames` frames of the autopilot's drive.
Picture drive(const Case& c, int frames, const fs::path& dir) {
  fs::create_directories(dir);
  const fs::path png = dir / "shot.png";
  // The help panel would cover the level: this player has seen it before.
  const fs::path seedScript = dir / "seen-help.skj";
  if (std::FILE* f = std::fopen(seedScript.c_str(), "w")) {
    std::fputs("record set firstt 1\n", f);
    std::fclose(f);
  }
  const std::string seed = std::string(SKYJEEP_BINARY) + " --headless --level " + std::to_string(c.level) +
                           " --script " + seedScript.string() + " --data-dir " + dir.string() + " >/dev/null 2>&1";
  Picture p;
  if (std::system(seed.c_str()) != 0) return p;
  // The HUD a phone player sees: a desktop starts as a keyboard machine, whose
  // touch controls stand back, so a press on a plain text first brings them in.
  const fs::path driveScript = dir / "drive.skj";
  if (std::FILE* f = std::fopen(driveScript.c_str(), "w")) {
    std::fprintf(f, "click Canvas/HUD/SpeedUnit\nautopilot on\nframes %d\nscreenshot %s\n", frames, png.c_str());
    std::fclose(f);
  }
  const std::string run = "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 "
                          "xvfb-run -a -s '-screen 0 1920x1080x24' " +
                          std::string(SKYJEEP_BINARY) + " --level " + std::to_string(c.level) + " --size " +
                          std::to_string(c.w) + "x" + std::to_string(c.h) + " --script " + driveScript.string() +
                          " --data-dir " + dir.string() + " >" + (dir / "log.txt").string() + " 2>&1";
  if (std::system(run.c_str()) != 0) return p;
  int channels = 0;
  p.px.reset(stbi_load(png.c_str(), &p.w, &p.h, &channels, 3));
  return p;
}

}  // namespace

TEST_P(HudContrast, EveryTextStandsOutFromWhatBacksIt) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const Case c = GetParam();
  const fs::path dir = fs::temp_directory_path() /
                       ("skyjeep-contrast-" + std::to_string(c.level) + "-" + std::to_string(c.w) + "x" +
                        std::to_string(c.h) + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::remove_all(dir);
  // A second and a half in: the jeep on its way, the camera behind it facing down the track.
  const Picture p = drive(c, 90, dir);
  ASSERT_TRUE(p.px) << "no picture; see " << (dir / "log.txt");
  ASSERT_EQ(p.w, c.w);
  ASSERT_EQ(p.h, c.h);

  gameplayscene::Level level(c.level, {c.w, c.h});
  int checked = 0;
  for (const engine::ui::Text* t : level.at("Canvas/HUD").getComponentsInChildren<engine::ui::Text>()) {
    const engine::GameObject& g = t->gameObject();
    if (!g.activeInHierarchy() || t->text.empty()) continue;
    const engine::ui::Rect r = g.getComponent<engine::ui::RectTransform>()->screenRect();
    const Reading got = contrastOf(p, r, engine::render::UiBatch::drawColor(*t));
    std::printf("%-32s contrast %5.2f (%d face, %d backing pixels)\n", g.path().c_str(), got.contrast, got.face,
                got.backing);
    EXPECT_GE(got.contrast, 3.0) << g.path() << " \"" << t->text << "\" does not stand out from what backs it ("
                                 << got.face << " pixels of its colour, " << got.backing << " around them); see "
                                 << dir / "shot.png";
    ++checked;
  }
  EXPECT_GE(checked, 8) << "the HUD's texts were not found";
  if (!HasFailure()) fs::remove_all(dir);  // kept for a look when something is wrong
}

INSTANTIATE_TEST_SUITE_P(SunSnowAndNight, HudContrast,
                         ::testing::Values(Case{5, 1280, 720}, Case{23, 1280, 720}, Case{45, 1280, 720},
                                           Case{5, 720, 1280}, Case{23, 854, 480}),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level) + "At" + std::to_string(info.param.w) +
                                  "x" + std::to_string(info.param.h);
                         });
