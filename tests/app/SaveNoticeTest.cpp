// What the player is told about their save: the toast comes once the game is
// up, and the real game restores a damaged save, says so, and never prints
// raw bytes from a save.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/GameServices.h"
#include "app/SaveNotice.h"
#include "engine/core/Scene.h"
#include "tests/engine/store/StoreTestSupport.h"
#include "tests/kit/TestGame.h"

namespace {

using namespace storetest;

// Notes whether a toast was already out when its scene started.
class StartWatcher : public engine::Behaviour<StartWatcher> {
 public:
  const app::RecordingToaster* toaster = nullptr;
  std::size_t shownAtStart = 99;
  void Start() override { shownAtStart = toaster->shown().size(); }
};

TEST(SaveNotice, ToastComesOnceAfterTheFirstSceneHasStarted) {
  kit::TestGame game;
  app::RecordingToaster toaster(game.engine().log());
  game.engine().provide<platform::Toaster>(&toaster);
  StartWatcher* watcher = nullptr;
  game.engine().scenes().registerScene(2, "Gameplay", engine::SimpleSceneBuilder([&](engine::Scene& s) {
    watcher = &s.createObject("Watcher").addComponent<StartWatcher>();
    watcher->toaster = &toaster;
  }));
  const app::SaveNotice notice(game.engine(), "Your save was damaged.");
  game.frames(3);
  EXPECT_TRUE(toaster.shown().empty()) << "shown with no scene to show it over";

  game.engine().scenes().loadScene(2);
  game.frames(2);
  ASSERT_NE(watcher, nullptr);
  EXPECT_EQ(watcher->shownAtStart, 0u);
  game.frames(60);
  EXPECT_EQ(toaster.shown(), std::vector<std::string>{"Your save was damaged."});
  game.engine().provide<platform::Toaster>(nullptr);
}

// --- the real game --------------------------------------------------------

// Runs the game; returns its exit code and what it printed on stdout.
int runGame(const std::string& args, std::string& out) {
  const std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 ") + SKYJEEP_BINARY + " " + args + " 2>/dev/null";
  std::FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  out.clear();
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  const int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class RealGameSave : public ::testing::Test {
 protected:
  // A save from an earlier session of the real game.
  void SetUp() override {
    writeBytes(dir / "seed.skj", "record set firstt 1\nrecord set levels 12\nrecord set totalcoins 3000\n");
    std::string out;
    ASSERT_EQ(runGame("--headless --script " + (dir / "seed.skj").string() + " --data-dir " + data.string(), out), 0)
        << out;
  }
  TempDir dir;
  fs::path data = dir / "data";
  fs::path save = data / "record.db";
};

TEST_F(RealGameSave, DamagedSaveIsRestoredFromItsLastGoodCopyAndThePlayerIsTold) {
  writeBytes(save, randomBytes(8192, 5));
  engine::OpenReport restored;
  restored.outcome = engine::OpenReport::Outcome::Restored;
  writeBytes(dir / "check.skj", "frames 1\nexpect toast " + app::saveNoticeText(restored) +
                                    "\nexpect record levels 12\nexpect record totalcoins 3000\n");
  std::string out;
  EXPECT_EQ(runGame("--headless --script " + (dir / "check.skj").string() + " --data-dir " + data.string(), out), 0)
      << out;
  EXPECT_EQ(keptCopies(data, "record.db.broken-").size(), 1u);
}

TEST_F(RealGameSave, RecordCommandKeepsTheGoodRowsAndPrintsNoRawBytes) {
  RawDb(save).mustExec(
      "INSERT INTO record VALUES (CAST(x'98657374726174653133' AS TEXT), 3);"
      "INSERT INTO record VALUES ('gpBestrate13', 'three');"
      "INSERT INTO record VALUES ('gpBestrate12', 3)");
  std::string out;
  ASSERT_EQ(runGame("record --data-dir " + data.string(), out), 0);
  EXPECT_EQ(out, "firstt 1\ngpBestrate12 3\nlevels 12\ntotalcoins 3000\n");
  for (const char c : out) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << "byte " << int(c & 0xff);
  EXPECT_EQ(keptCopies(data, "record.db.broken-").size(), 1u) << "no copy kept of the rows dropped";
}

}  // namespace
