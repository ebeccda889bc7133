// What the game reads back from the record: absent keys, exact keys, the
// whole int32 range, values someone edited by hand, and writes or reads the
// file refuses.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

#include "StoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/store/IntStore.h"

namespace {

using engine::DebugLog;
using engine::IntStore;
using namespace storetest;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

class IntStoreRecord : public ::testing::Test {
 protected:
  std::unique_ptr<IntStore> openStore() { return IntStore::open(file, log); }

  TempDir dir;
  fs::path file = dir / "record.db";
  DebugLog log;
};

TEST_F(IntStoreRecord, AbsentKeyReadsZeroOrTheGivenDefault) {
  auto store = openStore();
  EXPECT_EQ(store->getInt("never-set"), 0);
  EXPECT_EQ(store->getInt("never-set", -7), -7);
  // A stored zero is a value, not an absence.
  store->setInt("crashes", 0);
  EXPECT_EQ(store->getInt("crashes", 99), 0);
  EXPECT_EQ(store->all().size(), 1u);
}

TEST_F(IntStoreRecord, KeysAreExactCaseSensitiveAndNeverSql) {
  const std::vector<std::string> keys = {
      "firsttime", "firstt", "firsttimes", "FirstTime", "FIRSTTIME", "firsttime ", " firsttime",
      std::string(), "x'); DROP TABLE record;--", "say \"hi\"", "it's", "key with spaces",
      "H\xC3\xB6he", "h\xC3\xB6he", "\xF0\x9F\x9A\x99 jump", "a%", "a_", "ab", "?1", ":key", "\\",
      "tab\tand\nnewline"};
  {
    auto store = openStore();
    for (std::size_t i = 0; i < keys.size(); ++i) store->setInt(keys[i], static_cast<int32_t>(1000 + i));
    // A default-constructed view is the empty key too, not a missing one.
    EXPECT_EQ(store->getInt(std::string_view{}, -1), 1000 + 7);
    EXPECT_EQ(store->getInt("firs"), 0);
  }
  auto store = openStore();
  std::vector<std::pair<std::string, int32_t>> expected;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(store->getInt(keys[i], -1), static_cast<int32_t>(1000 + i)) << "key [" << keys[i] << "]";
    expected.emplace_back(keys[i], static_cast<int32_t>(1000 + i));
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(store->all(), expected);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(IntStoreRecord, WholeInt32RangeSurvivesReopen) {
  const std::vector<int32_t> values = {kMin, kMin + 1, -65536, -1, 0, 1, 65536, kMax - 1, kMax};
  {
    auto store = openStore();
    for (std::size_t i = 0; i < values.size(); ++i) store->setInt("v" + std::to_string(i), values[i]);
  }
  auto store = openStore();
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(store->getInt("v" + std::to_string(i), 12345), values[i]);
}

TEST_F(IntStoreRecord, WritingAKeyAgainReplacesItsValue) {
  {
    auto store = openStore();
    store->setInt("best", 10);
    store->setInt("best", 20);
    EXPECT_EQ(store->getInt("best"), 20);
  }
  auto store = openStore();
  EXPECT_EQ(store->getInt("best"), 20);
  EXPECT_EQ(store->all(), (std::vector<std::pair<std::string, int32_t>>{{"best", 20}}));
}

// Out-of-range whole numbers are still numbers: kept, and read clamped. (A
// value that is not a whole number is dropped at open: see the damaged saves.)
TEST_F(IntStoreRecord, HandEditedValuesOutOfRangeAreClampedAndLoggedOnce) {
  struct Edited {
    const char* key;
    const char* sql;      // the value as someone typed it into the file
    int32_t read;         // what getInt and all() give
    const char* logged;   // in the log line
  };
  const Edited cases[] = {
      {"huge", "5000000000", kMax, "5000000000"},
      {"just-over", "2147483648", kMax, "2147483648"},
      {"tiny", "-5000000000", kMin, "-5000000000"},
      {"just-under", "-2147483649", kMin, "-2147483649"},
      {"fine", "42", 42, nullptr},
  };
  openStore();
  {
    RawDb raw(file);
    for (const auto& c : cases)
      raw.mustExec(std::string("INSERT INTO record VALUES ('") + c.key + "', " + c.sql + ")");
  }
  auto store = openStore();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const std::string quoted = std::string("\"") + c.key + "\"";
    EXPECT_EQ(store->getInt(c.key, -3), c.read);
    for (int i = 0; i < 3; ++i) store->getInt(c.key, -3);
    const auto mentions = std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& l) {
      return l.find(quoted) != std::string::npos;
    });
    if (c.logged) {
      EXPECT_EQ(mentions, 1) << "one line per bad key, however often it is read";
      EXPECT_TRUE(log.contains(c.logged));
    } else {
      EXPECT_EQ(mentions, 0);
    }
  }
  const auto listed = store->all();
  ASSERT_EQ(listed.size(), std::size(cases));
  for (const auto& c : cases) {
    const auto it = std::find_if(listed.begin(), listed.end(), [&](const auto& kv) { return kv.first == c.key; });
    ASSERT_NE(it, listed.end()) << c.key;
    EXPECT_EQ(it->second, c.read) << c.key;
  }
}

// The file may not grow (disk full, quota): run in a child so the limit
// stays out of the test runner.
TEST_F(IntStoreRecord, WriteThatCannotGrowTheFileIsLoggedNotThrown) {
  openStore()->setInt("best", 1);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    DebugLog childLog;
    auto store = IntStore::open(file, childLog);
    signal(SIGXFSZ, SIG_IGN);
    rlimit lim{};
    getrlimit(RLIMIT_FSIZE, &lim);
    lim.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &lim);
    store->setInt("best", 2);
    int code = 0;
    // One line, naming the key and the file, and what the player can do.
    if (!hasLineWithAll(childLog, {"\"best\"", file.string(), "the disk"}) || childLog.lines().size() != 1) code |= 1;
    if (store->getInt("best") != 1) code |= 2;
    // Once there is room again the store saves as before.
    lim.rlim_cur = lim.rlim_max;
    setrlimit(RLIMIT_FSIZE, &lim);
    store->setInt("best", 3);
    if (store->getInt("best") != 3) code |= 4;
    _exit(code);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "the child died instead of logging";
  EXPECT_EQ(WEXITSTATUS(status) & 1, 0) << "the failed write was not logged on one line with its key, file and cause";
  EXPECT_EQ(WEXITSTATUS(status) & 2, 0) << "the failed write changed the value, or reads broke";
  EXPECT_EQ(WEXITSTATUS(status) & 4, 0) << "the store stayed broken after the failure";
  EXPECT_EQ(openStore()->getInt("best"), 3);
}

// The save is cut short on disk while the game runs (a failing disk, another
// program) and a read reaches a page the store had not kept in memory.
TEST_F(IntStoreRecord, ReadThatFailsIsLoggedAndReadsTheDefault) {
  const auto longKey = [](int i) { return std::to_string(100000 + i) + std::string(900, 'x'); };
  openStore();
  // Far more than SQLite keeps cached, so the first keys fall out of memory.
  RawDb(file).mustExec(
      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 3999) "
      "INSERT INTO record SELECT (100000 + i) || replace(hex(zeroblob(450)), '0', 'x'), i FROM n");
  auto store = openStore();
  ASSERT_TRUE(store->persistent()) << dump(log);
  fs::resize_file(file, 8192);

  EXPECT_EQ(store->getInt(longKey(0), -9), -9);
  // The key came out of the file: it reaches the log cut short.
  EXPECT_TRUE(hasLineWithAll(log, {"store: could not read \"" + longKey(0).substr(0, 60), "(906 bytes)", "malformed"}))
      << dump(log);
}

}  // namespace
