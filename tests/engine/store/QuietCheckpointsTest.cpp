// A write during play is a commit to the WAL and nothing more: the save's
// main file changes only at a quiet moment (a scene load, a paused or frozen
// clock), or once the WAL passes its bound, and a long session keeps the WAL
// within that bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "StoreTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/IntStore.h"
#include "engine/store/QuietCheckpoints.h"

namespace {

using namespace storetest;
using engine::IntStore;

class QuietCheckpointsTest : public ::testing::Test {
 protected:
  TempDir dir;
  fs::path file = dir / "record.db";
  engine::DebugLog log;

  // The value under key in the main file alone, as a copy of it without its
  // WAL would read it ("" when absent).
  std::string inMainFile(const std::string& key) {
    TempDir elsewhere;
    fs::copy_file(file, elsewhere / "record.db");
    return RawDb(elsewhere / "record.db").text("SELECT value FROM record WHERE key = '" + key + "'");
  }
};

TEST_F(QuietCheckpointsTest, WritesLeaveTheMainFileAloneUntilAQuietMoment) {
  struct Case {
    const char* name;
    int writes;
    std::function<void(engine::Engine&)> moment;
    bool folds;
  };
  const Case cases[] = {
      {"driving", 50, [](engine::Engine&) {}, false},
      {"driving, just below the bound", IntStore::walBound() - 1, [](engine::Engine&) {}, false},
      {"paused", 50, [](engine::Engine& e) { e.clock().setTimeScale(0.0f); }, true},
      {"frozen behind the revival panel", 50, [](engine::Engine& e) { e.clock().setTimeScale(0.0001f); }, true},
      {"a scene loading", 50, [](engine::Engine& e) { e.scenes().loadSceneAsync(1); }, true},
      // Past SQLite's own threshold too, which would checkpoint inside a write.
      {"driving past the bound", IntStore::walBound() + 10, [](engine::Engine&) {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    engine::Engine engine;
    engine.scenes().registerScene(1, "Next", engine::SimpleSceneBuilder([](engine::Scene&) {}));
    {
      auto store = IntStore::open(file, log);
      store->setInt("best", 0);
      store->checkpoint();
      engine::QuietCheckpoints quiet(*store);
      // Each write a page of its own in the WAL, as during a session.
      for (int i = 1; i <= c.writes; ++i) store->setInt("best", i);
      EXPECT_EQ(inMainFile("best"), "0") << "a write checkpointed";
      const std::string copyBefore = readBytes(IntStore::lastGoodPath(file));

      c.moment(engine);
      quiet.endFrame(engine);
      EXPECT_EQ(inMainFile("best"), c.folds ? std::to_string(c.writes) : "0");
      EXPECT_EQ(store->walPages(), c.folds ? 0 : c.writes);
      const bool quietMoment = c.folds && c.writes < IntStore::walBound();
      EXPECT_EQ(readBytes(IntStore::lastGoodPath(file)) != copyBefore, quietMoment)
          << "the last good copy is renewed at quiet moments only";

      // Folded or not, the next writes land and read back, and the next
      // frame has nothing more to do.
      store->setInt("best", 12345);
      EXPECT_EQ(store->getInt("best"), 12345);
      engine.clock().setTimeScale(1.0f);
    }
    auto reopened = IntStore::open(file, log);
    EXPECT_EQ(reopened->getInt("best"), 12345);
  }
  EXPECT_TRUE(log.lines().empty()) << dump(log);
}

TEST_F(QuietCheckpointsTest, ALongSessionWithoutAQuietMomentKeepsTheWalBounded) {
  engine::Engine engine;
  auto store = IntStore::open(file, log);
  engine::QuietCheckpoints quiet(*store);
  const int pageSize = std::stoi(RawDb(IntStore::lastGoodPath(file)).text("PRAGMA page_size"));
  // The WAL's header, then a frame header and a page per write.
  const auto bound = static_cast<std::uintmax_t>(32 + (IntStore::walBound() + 2) * (pageSize + 24));
  std::uintmax_t largest = 0;
  constexpr int kWrites = 5000;
  for (int i = 1; i <= kWrites; ++i) {
    store->setInt("k" + std::to_string(i % 7), i);
    quiet.endFrame(engine);
    largest = std::max(largest, sizeOrZero(file.string() + "-wal"));
  }
  EXPECT_LE(largest, bound);
  EXPECT_GT(largest, bound / 2) << "folded far earlier than its bound";
  store.reset();
  auto reopened = IntStore::open(file, log);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(reopened->getInt("k" + std::to_string(k)), kWrites - (kWrites - k) % 7);
  EXPECT_TRUE(log.lines().empty()) << dump(log);
}

// Starting the WAL over writes and syncs a new header; after a fold that is
// done there and then, so the next write only appends a frame to it.
TEST_F(QuietCheckpointsTest, TheWriteAfterAFoldFindsTheWalStarted) {
  struct Case {
    const char* name;
    std::function<void(IntStore&)> fold;
  };
  const Case cases[] = {
      {"open", nullptr},
      {"settle", [](IntStore& s) { s.settle(); }},
      {"fold", [](IntStore& s) { s.foldWal(); }},
      {"back from the background", [](IntStore& s) {
         s.checkpoint();
         s.settle();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    auto store = IntStore::open(file, log);
    for (int i = 0; i < 5; ++i) store->setInt("best", i);
    store.reset();
    // Closing left the WAL empty: opening starts it.
    store = IntStore::open(file, log);
    if (c.fold) {
      for (int i = 0; i < 5; ++i) store->setInt("best", i);
      c.fold(*store);
    }
    // The header carries the salts a restart draws afresh.
    const std::string header = readBytes(file.string() + "-wal").substr(0, 32);
    store->setInt("best", 99);
    EXPECT_EQ(readBytes(file.string() + "-wal").substr(0, 32), header) << "the write started the WAL over";
    EXPECT_EQ(store->getInt("best"), 99);
  }
  EXPECT_TRUE(log.lines().empty()) << dump(log);
}

}  // namespace
