// The real game in a window: 120 frames of a level from each gameplay scene,
// rendered under a virtual X server with Mesa's software renderer, and the
// picture checked for what a player must see: a sky above, a track and the
// ground below, the HUD's colours and its text.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include <stb/stb_image.h>

#include "engine/render/Sky.h"
#include "game/level/LevelTables.h"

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

Picture load(const fs::path& png) {
  Picture p;
  int channels = 0;
  p.px.reset(stbi_load(png.c_str(), &p.w, &p.h, &channels, 3));
  return p;
}

// Mean colour of a rectangle.
std::array<double, 3> mean(const Picture& p, int x0, int y0, int x1, int y1) {
  std::array<double, 3> m{0, 0, 0};
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++n)
      for (int c = 0; c < 3; ++c) m[c] += p.at(x, y)[c];
  for (double& v : m) v /= std::max(1, n);
  return m;
}

int countNear(const Picture& p, int x0, int y0, int x1, int y1, std::array<int, 3> color, int tolerance) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const auto c = p.at(x, y);
      if (std::abs(c[0] - color[0]) <= tolerance && std::abs(c[1] - color[1]) <= tolerance &&
          std::abs(c[2] - color[2]) <= tolerance)
        ++n;
    }
  return n;
}

class GameScreenshot : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(GameScreenshot, ShowsSkyTrackAndHud) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const int level = GetParam();
  const fs::path dir = fs::temp_directory_path() / ("skyjeep-shot-" + std::to_string(level) + "-" +
                                                    std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path png = dir / "shot.png";
  // The help panel would cover the level: this player has seen it before.
  const fs::path seedScript = dir / "seen-help.skj";
  std::FILE* f = std::fopen(seedScript.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("record set firstt 1\n", f);
  std::fclose(f);
  const std::string seed = std::string(SKYJEEP_BINARY) + " --headless --level " + std::to_string(level) +
                           " --script " + seedScript.string() + " --data-dir " + dir.string() + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(seed.c_str()), 0);
  const std::string run =
      "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 "
      "xvfb-run -a -s '-screen 0 1280x720x24' " +
      std::string(SKYJEEP_BINARY) + " --level " + std::to_string(level) + " --autopilot --frames 120 --screenshot " +
      png.string() + " --data-dir " + dir.string() + " >" + (dir / "log.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(run.c_str()), 0) << "see " << (dir / "log.txt");

  const Picture p = load(png);
  ASSERT_EQ(p.w, 1280);
  ASSERT_EQ(p.h, 720);

  std::set<int> colours;
  for (int y = 0; y < p.h; y += 3)
    for (int x = 0; x < p.w; x += 3) {
      const auto c = p.at(x, y);
      colours.insert((c[0] << 16) | (c[1] << 8) | c[2]);
    }
  EXPECT_GT(colours.size(), 800u) << "the picture is nearly flat";

  // The level's own sky across the top (away from the HUD's corners): its
  // colours lie between that look's zenith and horizon.
  const auto sky = mean(p, 400, 90, 880, 150);
  const engine::render::SkyLook& look = engine::render::SkyMaterial::lookAt(game::skyForLevel(level)->material);
  const auto skyDistance = [&look](std::array<double, 3> v) {
    double nearest = 1e9;
    for (int i = 0; i <= 20; ++i) {
      const glm::vec3 c = glm::mix(look.top, look.horizon, static_cast<float>(i) / 20.0f) * 255.0f;
      nearest = std::min(nearest, std::abs(c.r - v[0]) + std::abs(c.g - v[1]) + std::abs(c.b - v[2]));
    }
    return nearest;
  };
  EXPECT_LT(skyDistance(sky), 90.0) << "the sky is not the level's sky (" << look.name << "): " << sky[0] << " "
                                    << sky[1] << " " << sky[2];
  // Below the horizon, between the HUD's controls: the track, its curbs and
  // the jeep, some of it in colours the sky does not have (a night's road
  // alone can be as dark as its sky, and so can the HUD's dark backings).
  int notSky = 0, all = 0;
  for (int y = 380; y < 560; y += 2)
    for (int x = 300; x < 940; x += 2, ++all) {
      const auto c = p.at(x, y);
      notSky += skyDistance({double(c[0]), double(c[1]), double(c[2])}) > 40.0;
    }
  EXPECT_GT(notSky, all / 20) << "the lower half looks like the sky: no track or ground";

  // The pause button's gold, top right, and the white digits of the timer, top centre.
  EXPECT_GT(countNear(p, 1180, 20, 1260, 90, {250, 184, 41}, 40), 200) << "no pause button";
  EXPECT_GT(countNear(p, 540, 15, 740, 68, {255, 255, 255}, 40), 100) << "no timer text";
  if (!HasFailure()) fs::remove_all(dir);  // kept for a look when something is wrong
}

INSTANTIATE_TEST_SUITE_P(EveryScene, GameScreenshot, ::testing::Values(1, 11, 21, 31, 41),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// --size opens the window, and so the picture, at the size asked, portrait included.
TEST(GameWindow, OpensAtTheSizeAsked) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const fs::path dir = fs::temp_directory_path() /
                       ("skyjeep-size-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path png = dir / "shot.png";
  const std::string run =
      "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 "
      "xvfb-run -a -s '-screen 0 1920x1080x24' " +
      std::string(SKYJEEP_BINARY) + " --level 1 --size 480x854 --frames 2 --screenshot " + png.string() +
      " --data-dir " + dir.string() + " >" + (dir / "log.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(run.c_str()), 0) << "see " << (dir / "log.txt");
  const Picture p = load(png);
  EXPECT_EQ(p.w, 480);
  EXPECT_EQ(p.h, 854);
  if (!HasFailure()) fs::remove_all(dir);
}
