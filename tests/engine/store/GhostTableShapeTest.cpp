// A ghosts table of another shape in a save (edited by hand, or made by some
// other program): the first ghost written sets it aside whole and keeps the
// new one in a fresh table, and a ghost that cannot be written takes nothing
// else of its transaction with it.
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

GhostRow row(int32_t level, int32_t timeMs) { return {level, timeMs, {1, 0, 0, 0}, {5, 6, 7}}; }

int countLines(const engine::DebugLog& log, const std::string& part) {
  int n = 0;
  for (const auto& line : log.lines()) n += line.find(part) != std::string::npos;
  return n;
}

struct Foreign {
  const char* name;
  const char* create;  // the table found under the name, with one row in it
};

class ForeignGhosts : public ::testing::TestWithParam<Foreign> {};

TEST_P(ForeignGhosts, TheFirstWriteSetsItAsideWholeAndKeepsTheGhostInAFreshOne) {
  TempDir dir;
  const auto file = dir / "record.db";
  engine::DebugLog log;
  IntStore::open(file, log).reset();
  {
    RawDb raw(file);
    raw.mustExec(std::string("DROP TABLE ghosts; ") + GetParam().create);
    raw.mustExec("INSERT INTO ghosts (level) VALUES (3)");
  }
  {
    auto store = IntStore::open(file, log);
    EXPECT_EQ(store->openReport().outcome, engine::OpenReport::Outcome::Opened) << storetest::dump(log);
    GhostTable ghosts(*store, log);
    EXPECT_FALSE(ghosts.get(3));
    bool put = false;
    const bool committed = store->transaction([&] {
      store->setInt("gpBestime1", 41);
      put = ghosts.put(row(1, 41000));
      return put;
    });
    EXPECT_TRUE(put) << storetest::dump(log);
    EXPECT_TRUE(committed);
    // Written again, the table is ours now: nothing more is set aside or said.
    EXPECT_TRUE(ghosts.put(row(2, 52000)));
    EXPECT_TRUE(GhostTable(*store, log).put(row(1, 40000)));
  }
  EXPECT_EQ(countLines(log, "kept it as ghosts_unreadable_1"), 1) << storetest::dump(log);
  EXPECT_TRUE(storetest::hasLineWithAll(log, {"ghosts table of " + file.string(), "not ours"}));
  RawDb raw(file);
  EXPECT_EQ(raw.text("SELECT value FROM record WHERE key = 'gpBestime1'"), "41");
  EXPECT_EQ(raw.text("SELECT group_concat(level || ':' || time_ms) FROM ghosts ORDER BY level"), "1:40000,2:52000");
  // The table that was there is kept as it was, its row with it.
  EXPECT_EQ(raw.text("SELECT group_concat(level) FROM ghosts_unreadable_1"), "3");
  EXPECT_EQ(raw.text("SELECT count(*) FROM sqlite_schema WHERE name = 'ghosts_unreadable_2'"), "0");
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ForeignGhosts,
    ::testing::Values(
        Foreign{"OtherColumns", "CREATE TABLE ghosts (level INTEGER PRIMARY KEY, data BLOB)"},
        Foreign{"NoPrimaryKey", "CREATE TABLE ghosts (level INTEGER, time_ms INTEGER, splits BLOB, samples BLOB)"},
        Foreign{"OtherTypes", "CREATE TABLE ghosts (level TEXT PRIMARY KEY, time_ms TEXT, splits TEXT, samples TEXT)"},
        Foreign{"AnExtraColumnAndACheckOfTheirs",
                "CREATE TABLE ghosts (level INTEGER PRIMARY KEY, time_ms INTEGER, splits BLOB, samples BLOB, "
                "owner TEXT DEFAULT 'them', CHECK (level > 2))"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ForeignGhosts, ANameAlreadyTakenIsPassedOverAndNothingIsClobbered) {
  TempDir dir;
  const auto file = dir / "record.db";
  engine::DebugLog log;
  IntStore::open(file, log).reset();
  {
    RawDb raw(file);
    raw.mustExec("CREATE TABLE ghosts_unreadable_1 (x INTEGER); INSERT INTO ghosts_unreadable_1 VALUES (11)");
    raw.mustExec("DROP TABLE ghosts; CREATE TABLE ghosts (note TEXT); INSERT INTO ghosts VALUES ('mine')");
  }
  {
    auto store = IntStore::open(file, log);
    ASSERT_TRUE(GhostTable(*store, log).put(row(4, 30000))) << storetest::dump(log);
  }
  RawDb raw(file);
  EXPECT_EQ(raw.text("SELECT x FROM ghosts_unreadable_1"), "11");
  EXPECT_EQ(raw.text("SELECT note FROM ghosts_unreadable_2"), "mine");
  EXPECT_EQ(raw.text("SELECT time_ms FROM ghosts WHERE level = 4"), "30000");
}

TEST(ForeignGhosts, AnImportIntoSuchASaveWritesItsGhostsAndKeepsTheOldTable) {
  TempDir dir;
  const auto file = dir / "record.db";
  engine::DebugLog log;
  IntStore::open(file, log).reset();
  {
    RawDb raw(file);
    raw.mustExec("DROP TABLE ghosts; CREATE TABLE ghosts (level INTEGER PRIMARY KEY); INSERT INTO ghosts VALUES (8)");
  }
  {
    auto store = IntStore::open(file, log);
    GhostTable ghosts(*store, log);
    std::filesystem::path kept;
    const std::string err =
        store->replaceAll({{"levels", 9}}, "before-import", kept, [&] { return ghosts.replaceAll({row(2, 20000)}); });
    ASSERT_EQ(err, "") << storetest::dump(log);
    EXPECT_EQ(ghosts.all(), std::vector<GhostRow>{row(2, 20000)});
  }
  RawDb raw(file);
  EXPECT_EQ(raw.text("SELECT level FROM ghosts_unreadable_1"), "8");
}

// What a ghost that will not be written leaves of the transaction it is in.
struct Unwritable {
  const char* name;
  const char* sql;
};

class UnwritableGhost : public ::testing::TestWithParam<Unwritable> {};

TEST_P(UnwritableGhost, ItLeavesNothingOfItselfAndTheRestStillCommits) {
  TempDir dir;
  const auto file = dir / "record.db";
  engine::DebugLog log;
  {
    auto store = IntStore::open(file, log);
    ASSERT_EQ(sqlite3_exec(store->connection(), GetParam().sql, nullptr, nullptr, nullptr), SQLITE_OK);
    GhostTable ghosts(*store, log);
    bool put = true;
    const bool committed = store->transaction([&] {
      store->setInt("gpBestime1", 41);
      put = ghosts.put(row(1, 41000));
      store->setInt("gpBestrate1", 3);
      return true;
    });
    EXPECT_FALSE(put);
    EXPECT_TRUE(committed) << storetest::dump(log);
  }
  RawDb raw(file);
  EXPECT_EQ(raw.text("SELECT group_concat(key || '=' || value) FROM (SELECT * FROM record ORDER BY key)"),
            "gpBestime1=41,gpBestrate1=3");
  // Nothing of the failed write: no ghost, and the table under the name as it was.
  EXPECT_EQ(raw.text("SELECT count(*) FROM sqlite_schema WHERE name LIKE 'ghosts_unreadable%'"), "0");
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, UnwritableGhost,
    ::testing::Values(Unwritable{"ATriggerRefusesIt", "CREATE TRIGGER refuse BEFORE INSERT ON ghosts "
                                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END"},
                      // Someone else's table that cannot be renamed aside (a view of theirs points nowhere).
                      Unwritable{"TheOldTableCannotBeSetAside",
                                 "DROP TABLE ghosts; CREATE TABLE ghosts (level INTEGER); "
                                 "CREATE VIEW theirs AS SELECT * FROM nowhere"},
                      Unwritable{"AViewUnderTheName", "DROP TABLE ghosts; CREATE VIEW ghosts AS SELECT 1 AS level"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
