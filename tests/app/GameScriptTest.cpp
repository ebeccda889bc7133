// QA scripts in the real game: in a window (under a virtual X server) the
// script runs at real frames and its screenshots are the window's frames; the
// headless game refuses a screenshot before it runs anything.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include <stb/stb_image.h>

#include "tests/kit/TestDir.h"

namespace {

namespace fs = std::filesystem;

struct Png {
  int w = 0, h = 0;
  std::set<int> colours;
};

Png load(const fs::path& file) {
  Png p;
  int channels = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> px(stbi_load(file.c_str(), &p.w, &p.h, &channels, 3),
                                                     stbi_image_free);
  if (!px) return {};
  for (int i = 0; i < p.w * p.h; i += 7) {
    const unsigned char* c = px.get() + static_cast<std::size_t>(i) * 3;
    p.colours.insert((c[0] << 16) | (c[1] << 8) | c[2]);
  }
  return p;
}

std::string slurp(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class GameScript : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = kit::freshTestDir("script");
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);  // kept for a look when something is wrong
  }
  // Runs the game on the script; its exit code (-1 when it did not exit).
  // start: where the game starts (nothing: where it starts unless told).
  int play(const std::string& script, const std::string& flags, const std::string& start = "--level 1") {
    std::ofstream(dir / "qa.skj") << script;
    const std::string run = "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 " +
                            std::string(flags.find("--headless") == std::string::npos
                                            ? "xvfb-run -a -s '-screen 0 1280x720x24' "
                                            : "") +
                            SKYJEEP_BINARY + " " + start + " " + flags + " --script " + (dir / "qa.skj").string() +
                            " --data-dir " + dir.string() + " >" + (dir / "log.txt").string() + " 2>&1";
    const int status = std::system(run.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  bool haveX() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }
  fs::path dir;
};

}  // namespace

TEST_F(GameScript, RunsInTheWindowAndSavesItsFrames) {
  if (!haveX()) GTEST_SKIP() << "xvfb-run is not installed";
  const fs::path first = dir / "first.png", second = dir / "second.png";
  const int code = play("screenshot " + first.string() +
                            "\n"
                            "click Canvas/HelpPanel/Box/Start\n"
                            "wait 0.25\n"
                            "expect visible Canvas/HUD\n"
                            "screenshot " +
                            second.string() + "\nexpect texture-limit 0\n",
                        "--size 640x360");
  ASSERT_EQ(code, 0) << slurp(dir / "log.txt");
  for (const fs::path& png : {first, second}) {
    const Png p = load(png);
    EXPECT_EQ(p.w, 640) << png;
    EXPECT_EQ(p.h, 360) << png;
    EXPECT_GT(p.colours.size(), 50u) << png << " is nearly flat: no frame was drawn";
  }
}

TEST_F(GameScript, AFailedExpectationInTheWindowEndsTheRun) {
  if (!haveX()) GTEST_SKIP() << "xvfb-run is not installed";
  const int code = play("frames 3\nexpect scene 40\nwait 3600\n", "--size 640x360");
  EXPECT_EQ(code, 1);
  EXPECT_NE(slurp(dir / "log.txt").find("script line 2: expected scene 40, found scene "), std::string::npos)
      << slurp(dir / "log.txt");
}

TEST_F(GameScript, TheHeadlessGameRefusesAScreenshotBeforeItRuns) {
  const int code = play("record set levels 7\nscreenshot " + (dir / "shot.png").string() + "\n", "--headless");
  EXPECT_EQ(code, 2);
  EXPECT_NE(slurp(dir / "log.txt").find("script line 2: screenshot needs the window game"), std::string::npos)
      << slurp(dir / "log.txt");
  EXPECT_FALSE(fs::exists(dir / "shot.png"));
}

// Unless told otherwise the game opens on the first-launch scene, which on a
// fresh save asks for the privacy consent (the clock stands still behind it),
// headless and in the window alike.
TEST_F(GameScript, TheDefaultStartIsTheFirstLaunchScene) {
  const std::string consent =
      "expect scene 0\n"
      "expect visible Canvas/PrivacyPanel\n"
      "expect visible Canvas/PrivacyPanel/Card/Accept\n"
      "expect timescale 0\n"
      "expect record firsttime 0\n";
  EXPECT_EQ(play(consent, "--headless", ""), 0) << slurp(dir / "log.txt");
  if (!haveX()) GTEST_SKIP() << "xvfb-run is not installed";
  fs::remove_all(dir / "record.db");
  EXPECT_EQ(play(consent, "--size 640x360", ""), 0) << slurp(dir / "log.txt");
}

// --scene 1 asks for the menu straight away: the first-launch scene never runs
// (the menu's own content is for its tests).
TEST_F(GameScript, SceneOneSkipsTheFirstLaunch) {
  EXPECT_EQ(play("expect scene 0\n", "--headless", "--scene 1"), 1);
  const std::string log = slurp(dir / "log.txt");
  EXPECT_NE(log.find("script line 1: expected scene 0, found scene "), std::string::npos) << log;
  EXPECT_EQ(log.find("found scene 0"), std::string::npos) << log;
}
