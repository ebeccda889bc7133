// The save file itself: what survives a crash, what checkpointing leaves on
// disk, how a damaged save is kept, and where the game goes when it cannot
// save at all.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <functional>

#include "StoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/store/IntStore.h"

namespace {

using engine::DebugLog;
using engine::IntStore;
using namespace storetest;

void makeRealSave(const fs::path& file, int keys) {
  DebugLog scratch;
  auto store = IntStore::open(file, scratch);
  for (int i = 0; i < keys; ++i) store->setInt("stage-" + std::to_string(i) + "-best-time", i);
}

class IntStoreFile : public ::testing::Test {
 protected:
  std::unique_ptr<IntStore> openStore() { return IntStore::open(file, log); }
  fs::path side(const char* suffix) const { return file.string() + suffix; }

  TempDir dir;
  fs::path file = dir / "saves" / "record.db";
  DebugLog log;
};

// --- durability -------------------------------------------------------------

TEST_F(IntStoreFile, CreatesItsFolderAndSavesThere) {
  auto store = openStore();
  EXPECT_TRUE(store->persistent());
  EXPECT_EQ(store->path(), file);
  store->setInt("best", 7);
  EXPECT_TRUE(fs::is_regular_file(file));
  EXPECT_TRUE(log.lines().empty()) << dump(log);
}

TEST_F(IntStoreFile, SaveRunsInWalModeWithNormalSync) {
  auto store = openStore();
  EXPECT_EQ(store->journalMode(), "wal");
  EXPECT_EQ(store->synchronousLevel(), 1);
  store->setInt("best", 1);
  EXPECT_GT(sizeOrZero(side("-wal")), 0u) << "the write did not go through the WAL";
  store.reset();
  // WAL is recorded in the file itself, so every later opener gets it too.
  RawDb other(file);
  EXPECT_EQ(other.text("PRAGMA journal_mode"), "wal");
}

TEST_F(IntStoreFile, SecondCopyOfTheGameIsTurnedAwayAndLeavesTheSaveAlone) {
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "save already on disk" : "first run");
    TempDir own;
    const fs::path save = own / "record.db";
    if (existing) makeRealSave(save, 3);
    auto first = IntStore::open(save, log);
    first->setInt("best", 1);

    DebugLog secondLog;
    auto second = IntStore::open(save, secondLog);
    EXPECT_FALSE(second->persistent());
    EXPECT_TRUE(hasLineWithAll(secondLog, {"store: ", save.string(), "locked", "progress will not be saved"}))
        << dump(secondLog);
    EXPECT_TRUE(keptCopies(own.path(), "record.db.broken-").empty()) << "a busy save was taken for damaged";
    second->setInt("best", 2);

    EXPECT_EQ(first->getInt("best"), 1);
    first->setInt("best", 3);
    first.reset();
    second.reset();
    EXPECT_EQ(IntStore::open(save, log)->getInt("best"), 3);
  }
  EXPECT_TRUE(log.lines().empty()) << dump(log);
}

TEST_F(IntStoreFile, WriteSurvivesTheProcessDyingRightAfterIt) {
  struct Death {
    const char* name;
    void (*die)();
    int signal;  // 0 for an exit
  };
  const Death deaths[] = {
      {"killed", [] { raise(SIGKILL); }, SIGKILL},
      {"exited without cleanup", [] { _exit(0); }, 0},
  };
  for (const auto& d : deaths) {
    SCOPED_TRACE(d.name);
    TempDir own;
    const fs::path save = own / "record.db";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      DebugLog childLog;
      auto store = IntStore::open(save, childLog);
      store->setInt("best", 1);
      store->setInt("best", 4321);
      store->setInt("stage", 7);
      d.die();
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    if (d.signal) {
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == d.signal);
    } else {
      ASSERT_TRUE(WIFEXITED(status));
    }
    // Nobody closed the file: the values must come out of the WAL.
    ASSERT_GT(sizeOrZero(save.string() + "-wal"), 0u);
    auto store = IntStore::open(save, log);
    EXPECT_EQ(store->getInt("best"), 4321);
    EXPECT_EQ(store->getInt("stage"), 7);
  }
}

TEST_F(IntStoreFile, CheckpointAndCloseLeaveEverythingInTheMainFile) {
  struct Step {
    const char* name;
    std::function<void(std::unique_ptr<IntStore>&)> run;
  };
  const Step steps[] = {
      {"checkpoint", [](std::unique_ptr<IntStore>& s) { s->checkpoint(); }},
      {"close", [](std::unique_ptr<IntStore>& s) { s.reset(); }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    TempDir own;
    const fs::path save = own / "record.db";
    const fs::path wal = save.string() + "-wal";
    auto store = IntStore::open(save, log);
    for (int i = 0; i < 200; ++i) store->setInt("k" + std::to_string(i), i);
    ASSERT_GT(sizeOrZero(wal), 0u);

    step.run(store);
    EXPECT_EQ(sizeOrZero(wal), 0u) << "WAL left non-empty";

    // The main file on its own, without any side file, holds every value.
    TempDir elsewhere;
    fs::copy_file(save, elsewhere / "record.db");
    auto copy = IntStore::open(elsewhere / "record.db", log);
    EXPECT_EQ(copy->all().size(), 200u);
    EXPECT_EQ(copy->getInt("k123"), 123);

    if (store) {
      store->setInt("after", 1);
      EXPECT_EQ(store->getInt("after"), 1);
    }
  }
  EXPECT_TRUE(log.lines().empty()) << dump(log);
}

// --- the last good copy ----------------------------------------------------

TEST_F(IntStoreFile, LastGoodCopyIsMadeAtOpenAndRenewedAtEachCheckpoint) {
  const fs::path copy = IntStore::lastGoodPath(file);
  EXPECT_EQ(copy, file.string() + ".last-good");
  auto store = openStore();
  store->setInt("best", 1);
  store.reset();
  ASSERT_TRUE(fs::exists(copy));

  store = openStore();
  EXPECT_EQ(RawDb(copy).text("SELECT value FROM record WHERE key = 'best'"), "1");
  store->setInt("best", 2);
  // A write costs no copy: the copy only moves at checkpoints.
  EXPECT_EQ(RawDb(copy).text("SELECT value FROM record WHERE key = 'best'"), "1");
  store->checkpoint();
  {
    RawDb raw(copy);
    EXPECT_EQ(raw.text("SELECT value FROM record WHERE key = 'best'"), "2");
    EXPECT_EQ(raw.text("PRAGMA integrity_check"), "ok");
    // A file of its own, with no WAL to lose beside it.
    EXPECT_EQ(raw.text("PRAGMA journal_mode"), "delete");
  }
  EXPECT_FALSE(fs::exists(copy.string() + "-new")) << "the temporary was left behind";
  EXPECT_TRUE(log.lines().empty()) << dump(log);
}

// --- damaged saves (every kind of damage: SaveDamageTest.cpp) ---------------

// A game killed mid-run leaves its last writes in the WAL; if the main file
// is then found damaged, the WAL is part of what must be kept.
TEST_F(IntStoreFile, DamagedSaveKeepsItsUncheckpointedWal) {
  makeRealSave(file, 2000);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    DebugLog childLog;
    auto store = IntStore::open(file, childLog);
    store->setInt("stage-0-best-time", 99);
    raise(SIGKILL);
  }
  ASSERT_EQ(waitpid(pid, nullptr, 0), pid);
  std::string bytes = readBytes(file);
  bytes.replace(5 * 4096 + 8, 200, randomBytes(200, 3));
  writeBytes(file, bytes);
  const std::string wal = readBytes(side("-wal"));
  ASSERT_FALSE(wal.empty());
  // As a database tool that opened the save would have left it.
  writeBytes(side("-shm"), randomBytes(32768, 4));

  auto store = openStore();
  store->setInt("best", 1);
  EXPECT_EQ(store->openReport().outcome, engine::OpenReport::Outcome::Restored) << dump(log);

  const auto kept = keptCopies(file.parent_path(), "record.db.broken-");
  ASSERT_EQ(kept.size(), 1u) << dump(log);
  EXPECT_TRUE(readBytes(kept[0]) == bytes) << "the WAL was checkpointed into the kept copy";
  EXPECT_TRUE(readBytes(kept[0].string() + "-wal") == wal);
  EXPECT_TRUE(fs::exists(kept[0].string() + "-shm"));
  EXPECT_FALSE(readBytes(side("-wal")) == wal) << "the old WAL was left beside the new record";
  EXPECT_FALSE(fs::exists(side("-shm"))) << "the old index was left beside the new record";
  // The killed session's write is lost with the file; the copy made when
  // that session opened the save is what comes back.
  EXPECT_EQ(store->getInt("stage-0-best-time", -1), 0);
  EXPECT_EQ(store->getInt("stage-1999-best-time", -1), 1999);
}

std::string stampAt(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

TEST_F(IntStoreFile, EarlierKeptCopiesAreNeverOverwritten) {
  fs::create_directories(file.parent_path());
  // Occupy every name the store could pick from the clock in the next seconds.
  const std::time_t now = std::time(nullptr);
  std::vector<fs::path> earlier;
  for (std::time_t t = now - 1; t <= now + 3; ++t) {
    earlier.push_back(file.string() + ".broken-" + stampAt(t));
    writeBytes(earlier.back(), "earlier copy " + stampAt(t));
  }
  const std::string garbage = randomBytes(4096, 6);
  writeBytes(file, garbage);

  auto store = openStore();

  for (const auto& p : earlier)
    EXPECT_EQ(readBytes(p), "earlier copy " + p.string().substr(p.string().size() - 15)) << p;
  const auto kept = keptCopies(file.parent_path(), "record.db.broken-");
  EXPECT_EQ(kept.size(), earlier.size() + 1);
  const auto holding =
      std::count_if(kept.begin(), kept.end(), [&](const fs::path& p) { return readBytes(p) == garbage; });
  EXPECT_EQ(holding, 1);
  EXPECT_TRUE(store->persistent());
}

}  // namespace
