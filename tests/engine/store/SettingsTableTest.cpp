// The settings' own table in the save: kept across a restart beside the
// record without the record's checks taking it for damage, carried into the
// fresh save when a damaged one is set aside, left alone (and logged) when it
// is not ours, and replaced with the record in one transaction or not at all.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/IntStore.h"
#include "engine/store/SettingsTable.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace {

using namespace storetest;
using Outcome = engine::OpenReport::Outcome;
using Rows = engine::SettingsTable::Rows;

bool recordKey(std::string_view k) { return k == "levels" || k == "totalcoins"; }

std::unique_ptr<engine::IntStore> open(const fs::path& file, engine::DebugLog& log) {
  return engine::IntStore::open(file, log, {recordKey});
}

// A save with a record and settings, closed (checkpointed, last good copy written).
void makeSave(const fs::path& file, const Rows& settings) {
  engine::DebugLog log;
  auto store = open(file, log);
  store->setInt("levels", 12);
  engine::SettingsTable table(*store);
  for (const auto& [k, v] : settings) table.set(k, static_cast<int32_t>(v));
}

const Rows kSettings{{"camera", 2}, {"music_volume", 35}, {"ui_scale", 125}};

}  // namespace

TEST(SettingsTable, KeptAcrossARestartBesideTheRecordWhichOpensAsItWas) {
  TempDir dir;
  const fs::path file = dir / "record.db";
  makeSave(file, kSettings);
  engine::DebugLog log;
  auto store = open(file, log);
  // The record's key filter never sees the settings' keys: nothing dropped, nothing set aside.
  EXPECT_EQ(store->openReport().outcome, Outcome::Opened) << store->openReport().message;
  EXPECT_EQ(store->all(), (std::vector<std::pair<std::string, int32_t>>{{"levels", 12}}));
  EXPECT_EQ(engine::SettingsTable(*store).rows(), kSettings);
  // A value changed again replaces the old one.
  engine::SettingsTable(*store).set("music_volume", 70);
  store.reset();
  store = open(file, log);
  EXPECT_EQ(engine::SettingsTable(*store).rows(), (Rows{{"camera", 2}, {"music_volume", 70}, {"ui_scale", 125}}));
}

TEST(SettingsTable, ASaveWithoutTheTableReadsNoSettings) {
  TempDir dir;
  engine::DebugLog log;
  auto store = open(dir / "record.db", log);
  EXPECT_TRUE(engine::SettingsTable(*store).rows().empty());
  EXPECT_TRUE(log.lines().empty()) << dump(log);
  auto memory = engine::IntStore::openInMemory(log);
  engine::SettingsTable(*memory).set("camera", 1);
  EXPECT_EQ(engine::SettingsTable(*memory).rows(), (Rows{{"camera", 1}}));
}

TEST(SettingsTable, ADamagedSaveCarriesItsSettingsIntoTheFreshOne) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> damage;
    Outcome outcome;
  };
  const Case cases[] = {
      // Every row still reads: the file's own settings come along.
      {"will not be written", [](const fs::path& f) {
         std::string b = readBytes(f);
         b[18] = 3;
         writeBytes(f, b);
       }, Outcome::Recovered},
      // Nothing reads: the last good copy's settings come along.
      {"random bytes", [](const fs::path& f) { writeBytes(f, randomBytes(3 * 4096, 7)); }, Outcome::Restored},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const fs::path file = dir / "record.db";
    makeSave(file, kSettings);
    c.damage(file);
    engine::DebugLog log;
    auto store = open(file, log);
    EXPECT_EQ(store->openReport().outcome, c.outcome) << c.what << ": " << store->openReport().message;
    EXPECT_EQ(store->getInt("levels"), 12) << c.what;
    EXPECT_EQ(engine::SettingsTable(*store).rows(), kSettings) << c.what;
    store.reset();
    // And they are in the new file, not only in memory.
    store = open(file, log);
    EXPECT_EQ(engine::SettingsTable(*store).rows(), kSettings) << c.what;
  }
}

TEST(SettingsTable, ATableOfAnotherShapeIsLeftAloneAndTheRecordStillWorks) {
  TempDir dir;
  const fs::path file = dir / "record.db";
  makeSave(file, {});
  RawDb(file).mustExec("CREATE TABLE settings (name TEXT, weight REAL); INSERT INTO settings VALUES ('a', 1.5)");
  engine::DebugLog log;
  auto store = open(file, log);
  EXPECT_EQ(store->openReport().outcome, Outcome::Opened) << store->openReport().message;
  engine::SettingsTable table(*store);
  EXPECT_TRUE(table.rows().empty());
  EXPECT_TRUE(hasLineWithAll(log, {"settings: cannot read the settings table", "start from their defaults"}))
      << dump(log);
  table.set("camera", 1);
  EXPECT_TRUE(hasLineWithAll(log, {"settings: could not save \"camera\" = 1"})) << dump(log);
  store->setInt("levels", 13);
  EXPECT_EQ(store->getInt("levels"), 13);
  store.reset();
  EXPECT_EQ(RawDb(file).text("SELECT name FROM settings"), "a");
}

TEST(SettingsTable, AValueThatIsNoWholeNumberIsLeftOutSaySoMadeSafe) {
  TempDir dir;
  const fs::path file = dir / "record.db";
  makeSave(file, {{"camera", 1}});
  RawDb(file).mustExec("INSERT INTO settings VALUES ('ui\x1b[2J', 'big')");
  engine::DebugLog log;
  auto store = open(file, log);
  EXPECT_EQ(engine::SettingsTable(*store).rows(), (Rows{{"camera", 1}}));
  EXPECT_TRUE(hasLineWithAll(log, {"\"ui\\x1b[2J\"", "is not a whole number"})) << dump(log);
}

TEST(SettingsTable, ReplacedWithTheRecordInOneTransactionOrNotAtAll) {
  TempDir dir;
  const fs::path file = dir / "record.db";
  makeSave(file, kSettings);
  engine::DebugLog log;
  auto store = open(file, log);
  fs::path kept;
  const std::vector<std::pair<std::string, int32_t>> incoming{{"camera", 0}};
  // The settings' write fails after the record's rows went in: neither changes.
  std::string err = store->replaceAll({{"levels", 40}, {"totalcoins", 5}}, "before-import", kept,
                                      [] { return std::string("the settings would not write"); });
  EXPECT_FALSE(err.empty());
  EXPECT_EQ(store->getInt("levels"), 12);
  EXPECT_EQ(store->getInt("totalcoins"), 0);
  EXPECT_EQ(engine::SettingsTable(*store).rows(), kSettings);

  err = store->replaceAll({{"levels", 40}}, "before-import", kept,
                          [&] {
                            const int rc = engine::SettingsTable::replaceRows(store->connection(), incoming);
                            return rc == SQLITE_OK ? std::string() : std::string("the settings would not write");
                          });
  EXPECT_EQ(err, "");
  EXPECT_EQ(store->getInt("levels"), 40);
  EXPECT_EQ(engine::SettingsTable(*store).rows(), (Rows{{"camera", 0}}));
}
