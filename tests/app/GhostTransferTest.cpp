// The ghosts carried with a save: export then import restores each level's
// best run exactly, replacing the ghosts the save had; a file with a ghost
// the game cannot play is refused with the save unchanged byte for byte; and
// `skyjeep ghosts` lists what the save keeps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

#include "app/GhostList.h"
#include "app/SaveTransfer.h"
#include "engine/core/Log.h"
#include "engine/store/GhostTable.h"
#include "engine/store/IntStore.h"
#include "game/ghost/GhostCodec.h"
#include "game/record/RecordKeys.h"
#include "tests/kit/TestDir.h"

namespace fs = std::filesystem;

namespace {

using engine::GhostRow;
using game::ghost::GhostRun;

// Builds a drive with one sample per 50 ms from 0 up to timeMs, so it holds timeMs / 50 + 1
// samples: 55699 gives 1114. Position and turn change with each sample, so samples lost or
// reordered on the way would show in a comparison.
GhostRun runOf(int32_t timeMs, float lane) {
  GhostRun run;
  run.timeMs = timeMs;
  // The second split is marked as not reached, so the round trip also carries that marker beside a
  // real time.
  run.splitsMs = {timeMs / 3, game::ghost::kNotReached};
  for (int i = 0; i * 50 <= timeMs; ++i)
    run.samples.push_back({glm::vec3(lane, 3.0f, 0.7f * static_cast<float>(i)), glm::angleAxis(0.01f * i, glm::vec3(0, 1, 0))});
  return run;
}

// Plays both devices: each named folder under dir holds a separate save, and the exported file
// lies beside the folders. The helpers open a store only for their own call, so each test works on
// what reached the disk.
class GhostTransfer : public testing::Test {
 protected:
  void SetUp() override {
    dir = kit::freshTestDir("ghosts");
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path save(const char* folder) const { return dir / folder / "record.db"; }
  // The ASSERTs in here leave only this helper, not the test that called it; a failed fill still
  // marks the test as failed.
  void fill(const fs::path& file, std::vector<GhostRow> ghosts, int levels = 3) {
    auto store = engine::IntStore::open(file, log, {game::keys::isRecordKey});
    ASSERT_TRUE(store->persistent());
    store->setInt("levels", levels);
    engine::GhostTable table(*store, log);
    // Damaged rows have to go in as well: the tests rely on the table storing a ghost the game
    // could not play.
    for (const GhostRow& g : ghosts) ASSERT_TRUE(table.put(g));
  }
  std::vector<GhostRow> ghostsIn(const fs::path& file) {
    auto store = engine::IntStore::open(file, log, {game::keys::isRecordKey});
    return engine::GhostTable(*store, log).all();
  }
  app::TransferResult exportTo(const fs::path& saveFile, const fs::path& file) {
    // The same ghost check serves both directions with different results: an export leaves out a
    // ghost it rejects, an import refuses the whole file.
    return app::exportSave(saveFile, file, game::keys::isRecordKey, log, game::ghost::whyNotAGhost);
  }
  app::TransferResult importFrom(const fs::path& saveFile, const fs::path& file) {
    return app::importSave(saveFile, file, game::keys::isRecordKey, log, game::ghost::whyNotAGhost);
  }
  std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir;
  engine::DebugLog log;
};

TEST_F(GhostTransfer, ExportThenImportRestoresEveryGhostAndDropsTheOldOnes) {
  // Kept in ascending level order, because the comparison after the import is of whole vectors and
  // so depends on order.
  const std::vector<GhostRow> carried = {game::ghost::encode(1, runOf(55699, 0.0f)),
                                         game::ghost::encode(12, runOf(61020, 2.0f))};
  fill(save("phone"), carried);
  // The other device had a ghost of its own for a level the carried save never drove.
  fill(save("tablet"), {game::ghost::encode(30, runOf(9000, 1.0f))}, 30);
  const fs::path file = dir / "carried.txt";
  const app::TransferResult out = exportTo(save("phone"), file);
  ASSERT_EQ(out.exitCode, 0) << out.message;
  EXPECT_NE(out.message.find("and 2 ghosts"), std::string::npos) << out.message;

  const app::TransferResult in = importFrom(save("tablet"), file);
  ASSERT_EQ(in.exitCode, 0) << in.message;
  // Equality also proves that the tablet's level 30 ghost is gone, not merely that the carried
  // ones arrived.
  EXPECT_EQ(ghostsIn(save("tablet")), carried);
  // The tablet had 30 and the file carries 3: the import replaces the value even when it is lower.
  EXPECT_EQ(engine::IntStore::open(save("tablet"), log, {game::keys::isRecordKey})->getInt("levels"), 3);
}

TEST_F(GhostTransfer, AGhostTheGameCannotPlayIsLeftOutOfAnExport) {
  GhostRow damaged = game::ghost::encode(5, runOf(3000, 0.0f));
  // Three bytes short, the data ends in the middle of a sample.
  damaged.samples.resize(damaged.samples.size() - 3);
  const GhostRow sound = game::ghost::encode(6, runOf(3000, 0.0f));
  fill(save("phone"), {damaged, sound});
  const fs::path file = dir / "carried.txt";
  ASSERT_EQ(exportTo(save("phone"), file).exitCode, 0);
  // The tablet has no save yet, so this import also has to create one.
  ASSERT_EQ(importFrom(save("tablet"), file).exitCode, 0);
  EXPECT_EQ(ghostsIn(save("tablet")), std::vector<GhostRow>{sound});
}

TEST_F(GhostTransfer, AFileWithABadGhostIsRefusedWithTheSaveUnchanged) {
  fill(save("tablet"), {game::ghost::encode(2, runOf(4000, 0.0f))});
  GhostRow cut = game::ghost::encode(1, runOf(3000, 0.0f));
  cut.samples.resize(cut.samples.size() / 2);
  GhostRow nowhere = game::ghost::encode(51, runOf(3000, 0.0f));
  const struct {
    const char* what;
    GhostRow bad;
    const char* error;
  } cases[] = {{"cut short", cut, "the ghost of level 1 is cut short"},
               {"a level the game lacks", nowhere, "the ghost of level 51 is for no level of the game"}};
  std::map<std::string, std::string> before;
  // Takes in every file of the save's folder, so a file added or removed beside record.db counts
  // as a change too. The imported text stays outside that folder.
  for (const auto& e : fs::directory_iterator(dir / "tablet")) before[e.path().filename()] = bytesOf(e.path());
  for (const auto& c : cases) {
    const fs::path file = dir / "bad.txt";
    // A sound level 3 ghost and a changed levels value come with the bad ghost, so an import that
    // stopped halfway would show. The temporary stream closes at the end of the statement, before
    // the import reads the file.
    std::ofstream(file, std::ios::binary)
        << engine::saveexport::writeText({{"levels", 40}}, {}, {game::ghost::encode(3, runOf(2000, 0.0f)), c.bad});
    const app::TransferResult r = importFrom(save("tablet"), file);
    EXPECT_EQ(r.exitCode, 2) << c.what;
    EXPECT_NE(r.message.find(c.error), std::string::npos) << c.what << ": " << r.message;
    EXPECT_NE(r.message.find("the save is unchanged"), std::string::npos) << r.message;
    std::map<std::string, std::string> after;
    for (const auto& e : fs::directory_iterator(dir / "tablet")) after[e.path().filename()] = bytesOf(e.path());
    EXPECT_EQ(after, before) << c.what;
  }
}

TEST_F(GhostTransfer, TheGhostsCommandListsEachLevelsTimeAndSamples) {
  GhostRow damaged = game::ghost::encode(4, runOf(3000, 0.0f));
  damaged.samples.push_back(0);
  // Stored as 12, 4, 1 but expected in ascending level order below.
  fill(save("phone"), {game::ghost::encode(12, runOf(61020, 0.0f)), damaged, game::ghost::encode(1, runOf(55699, 0.0f))});
  auto store = engine::IntStore::open(save("phone"), log, {game::keys::isRecordKey});
  std::ostringstream out, err;
  // A damaged ghost is reported on the error stream and does not turn the exit code into a
  // failure.
  EXPECT_EQ(app::listGhosts(*store, log, out, err), 0);
  // Level, seconds with three decimals, then samples: 61020 ms is 61.020, and 61020 / 50 + 1 =
  // 1221.
  EXPECT_EQ(out.str(), "1 55.699 1114\n12 61.020 1221\n");
  EXPECT_NE(err.str().find("the ghost of level 4 has 1 bytes past its last sample; not listed"), std::string::npos)
      << err.str();

  auto memory = engine::IntStore::openInMemory(log);
  std::ostringstream none, why;
  // With no ghost to list the result is 1, and the normal output stays empty.
  EXPECT_EQ(app::listGhosts(*memory, log, none, why), 1);
  EXPECT_EQ(none.str(), "");
}

}  // namespace
