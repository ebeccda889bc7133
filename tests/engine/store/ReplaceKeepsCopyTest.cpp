// A save replaced by an import is kept beside it whenever it held anything
// at all: record rows, settings, ghosts, or a table someone added. A save
// with nothing in it is replaced without a copy.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/store/IntStore.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace {

using engine::IntStore;
using storetest::RawDb;
using storetest::TempDir;

struct Held {
  const char* name;
  const char* sql;        // what the save holds, written behind the store's back
  const char* countKept;  // counts, in the kept copy, what it held
};

class ReplacedSave : public ::testing::TestWithParam<Held> {};

TEST_P(ReplacedSave, IsKeptWhenAnyOfItsTablesHoldsARow) {
  const Held c = GetParam();
  TempDir dir;
  const auto file = dir / "record.db";
  engine::DebugLog log;
  IntStore::open(file, log).reset();
  if (*c.sql) RawDb(file).mustExec(c.sql);

  auto store = IntStore::open(file, log);
  std::filesystem::path kept;
  ASSERT_EQ(store->replaceAll({{"levels", 9}}, "before-import", kept), "") << storetest::dump(log);
  EXPECT_EQ(store->getInt("levels"), 9);
  const auto copies = storetest::keptCopies(dir.path(), "record.db.before-import");
  if (!*c.countKept) {
    EXPECT_TRUE(kept.empty()) << kept;
    EXPECT_TRUE(copies.empty());
    return;
  }
  ASSERT_FALSE(kept.empty()) << storetest::dump(log);
  ASSERT_EQ(copies, std::vector<std::filesystem::path>{kept});
  store.reset();
  EXPECT_EQ(RawDb(kept).text(c.countKept), "1");
}

INSTANTIATE_TEST_SUITE_P(
    Holding, ReplacedSave,
    ::testing::Values(
        Held{"Nothing", "", ""},
        Held{"OnlyEmptyTables", "CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER)", ""},
        Held{"RecordRows", "INSERT INTO record VALUES ('levels', 4)", "SELECT count(*) FROM record"},
        Held{"OnlySettings",
             "CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER); INSERT INTO settings VALUES ('camera', 2)",
             "SELECT count(*) FROM settings"},
        Held{"OnlyGhosts", "INSERT INTO ghosts VALUES (3, 41000, x'00', x'01')", "SELECT count(*) FROM ghosts"},
        // The name is quoted as the file spells it, odd characters and all.
        Held{"OnlyATableSomeoneAdded",
             "CREATE TABLE \"my \"\"notes\"\"; --\" (x); INSERT INTO \"my \"\"notes\"\"; --\" VALUES (1)",
             "SELECT count(*) FROM \"my \"\"notes\"\"; --\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
