// The save's ghosts table: rows kept exactly, beside the record in the same
// file, and written in one transaction with the record's keys.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/store/GhostTable.h"
#include "engine/store/IntStore.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace {

using engine::GhostRow;
using engine::GhostTable;
using engine::IntStore;
using storetest::RawDb;
using storetest::TempDir;

GhostRow row(int32_t level, int32_t timeMs, std::vector<std::uint8_t> samples = {1, 2, 3, 0, 255}) {
  return {level, timeMs, {9, 0, 0, 0}, std::move(samples)};
}

TEST(GhostTable, KeepsEachLevelsRowExactlyAcrossARestart) {
  TempDir dir;
  const auto file = dir / "record.db";
  engine::DebugLog log;
  {
    auto store = IntStore::open(file, log);
    GhostTable ghosts(*store, log);
    ASSERT_TRUE(ghosts.put(row(3, 41000)));
    ASSERT_TRUE(ghosts.put(row(1, 52000, {})));  // an empty blob stays empty, not NULL
    ASSERT_TRUE(ghosts.put(row(3, 39000, {7, 7})));  // the level's row is replaced, not added
    store->setInt("levels", 3);
  }
  auto store = IntStore::open(file, log);
  EXPECT_EQ(store->openReport().outcome, engine::OpenReport::Outcome::Opened) << storetest::dump(log);
  GhostTable ghosts(*store, log);
  EXPECT_EQ(ghosts.all(), (std::vector<GhostRow>{row(1, 52000, {}), row(3, 39000, {7, 7})}));
  EXPECT_EQ(ghosts.get(3), row(3, 39000, {7, 7}));
  EXPECT_FALSE(ghosts.get(2));
  EXPECT_EQ(store->getInt("levels"), 3);
}

TEST(GhostTable, ARowSomeoneEditedIntoAnotherKindReadsAsNoGhost) {
  TempDir dir;
  const auto file = dir / "record.db";
  engine::DebugLog log;
  IntStore::open(file, log).reset();
  {
    RawDb raw(file);
    raw.mustExec("INSERT INTO ghosts VALUES (4, 'fast', x'00', x'00')");
    raw.mustExec("INSERT INTO ghosts VALUES (5, 1000, 'text', x'00')");
  }
  auto store = IntStore::open(file, log);
  GhostTable ghosts(*store, log);
  EXPECT_FALSE(ghosts.get(4));
  EXPECT_FALSE(ghosts.get(5));
  EXPECT_TRUE(ghosts.all().empty());
  EXPECT_TRUE(storetest::hasLineWithAll(log, {"ghost of level 4", "wrong kind"}));
}

// What goes wrong inside the transaction, and what must then be left.
struct Failure {
  const char* name;
  bool ghostFails;   // the ghost's row is refused (a time of 0)
  bool recordFails;  // the record refuses its key (a trigger in the file)
  bool abandon;      // the writes themselves say no
};

class FinishTransaction : public ::testing::TestWithParam<Failure> {};

TEST_P(FinishTransaction, TheResultsAndTheGhostCommitTogetherOrNotAtAll) {
  const Failure f = GetParam();
  TempDir dir;
  const auto file = dir / "record.db";
  engine::DebugLog log;
  auto store = IntStore::open(file, log);
  store->setInt("totalcoins", 10);
  if (f.recordFails) {
    ASSERT_EQ(sqlite3_exec(store->connection(),
                           "CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.record WHEN NEW.key = 'gpBestime1' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
  }
  GhostTable ghosts(*store, log);
  const bool ok = f.recordFails || f.ghostFails || f.abandon;
  const bool committed = store->transaction([&] {
    store->setInt("totalcoins", 20);
    store->setInt("gpBestime1", 41);
    // A nested one joins the outer: it commits nothing of its own.
    store->transaction([&] { return ghosts.put(row(1, f.ghostFails ? 0 : 41000)); });
    return !f.abandon;
  });
  EXPECT_EQ(committed, !ok);
  store.reset();
  // What is on disk, read behind the store's back.
  RawDb raw(file);
  if (ok) {
    EXPECT_EQ(raw.text("SELECT value FROM record WHERE key = 'totalcoins'"), "10");
    EXPECT_EQ(raw.text("SELECT count(*) FROM record WHERE key = 'gpBestime1'"), "0");
    EXPECT_EQ(raw.text("SELECT count(*) FROM ghosts"), "0");
  } else {
    EXPECT_EQ(raw.text("SELECT value FROM record WHERE key = 'totalcoins'"), "20");
    EXPECT_EQ(raw.text("SELECT value FROM record WHERE key = 'gpBestime1'"), "41");
    EXPECT_EQ(raw.text("SELECT time_ms FROM ghosts WHERE level = 1"), "41000");
  }
}

INSTANTIATE_TEST_SUITE_P(Writes, FinishTransaction,
                         ::testing::Values(Failure{"AllWritten", false, false, false},
                                           Failure{"GhostRefused", true, false, false},
                                           Failure{"RecordKeyRefused", false, true, false},
                                           Failure{"Abandoned", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GhostTable, ASaveWithGhostsIsJudgedAndRestoredLikeAnyOther) {
  TempDir dir;
  const auto file = dir / "record.db";
  engine::DebugLog log;
  const engine::StoreOptions onlyKnown{[](std::string_view k) { return k != "stray"; }};
  {
    auto store = IntStore::open(file, log, onlyKnown);
    store->setInt("levels", 7);
    ASSERT_TRUE(GhostTable(*store, log).put(row(2, 30000)));
  }
  {
    // The ghosts table is ours: only the record's stray row is dropped.
    RawDb raw(file);
    raw.mustExec("INSERT INTO record VALUES ('stray', 1)");
  }
  {
    auto store = IntStore::open(file, log, onlyKnown);
    EXPECT_EQ(store->openReport().outcome, engine::OpenReport::Outcome::RowsDropped) << storetest::dump(log);
    EXPECT_EQ(GhostTable(*store, log).get(2), row(2, 30000));
  }
  // Damaged past reading: back to the last good copy's record, in a save whose ghosts table takes a new best run.
  storetest::writeBytes(file, storetest::randomBytes(4096, 3));
  auto store = IntStore::open(file, log, onlyKnown);
  EXPECT_EQ(store->openReport().outcome, engine::OpenReport::Outcome::Restored) << storetest::dump(log);
  EXPECT_EQ(store->getInt("levels"), 7);
  GhostTable ghosts(*store, log);
  EXPECT_TRUE(ghosts.put(row(2, 29000)));
  EXPECT_EQ(ghosts.get(2), row(2, 29000));
}

}  // namespace
