// The save survives the game being killed at any moment: a writer on the real
// store is killed with SIGKILL at seeded random moments (while opening, between
// writes, in the middle of a checkpoint and its last good copy); after each,
// the save opens as it is, passes the full check, and no value that was
// reported committed has gone backwards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "StoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/store/IntStore.h"

extern char** environ;

namespace {

using namespace storetest;

struct Trial {
  int committed = 0;   // commits it reported before it died
  std::string output;  // everything it printed, up to its death
};

// Starts the writer, lets it report `lines` commits, waits `delayUs` more and
// kills it.
Trial killWriterAfter(const fs::path& save, int lines, int delayUs) {
  Trial t;
  int out[2];
  if (pipe(out) != 0) return t;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const std::string path = save.string();
  char* argv[] = {const_cast<char*>(STORE_CRASH_WRITER), const_cast<char*>(path.c_str()), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, STORE_CRASH_WRITER, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return t;
  }
  // Reads what is there, waiting at most a second for more.
  const auto readSome = [&] {
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 1000) <= 0) return false;
    char buf[4096];
    const ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) return false;
    t.output.append(buf, static_cast<std::size_t>(n));
    return true;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  const auto count = [&] {
    int n = 0;
    for (std::size_t at = 0; (at = t.output.find("committed ", at)) != std::string::npos; ++at) ++n;
    return n;
  };
  while (count() < lines && std::chrono::steady_clock::now() < deadline && readSome()) {
  }
  std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  // What it wrote before it died is still in the pipe.
  while (readSome()) {
  }
  close(out[0]);
  t.committed = count();
  return t;
}

TEST(CrashSafety, SaveSurvivesSigkillAtRandomMoments) {
  TempDir dir;
  const fs::path save = dir / "record.db";
  std::mt19937 rng(20261224);
  std::map<std::string, int32_t> reported;  // the highest value reported committed, per key
  int total = 0;
  constexpr int kTrials = 30;
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    // Now and then before the first commit: while the store opens and makes its copy.
    const int lines = std::uniform_int_distribution<int>(0, 9)(rng) == 0 ? 0
                                                                          : std::uniform_int_distribution<int>(1, 250)(rng);
    const int delayUs = std::uniform_int_distribution<int>(0, 3000)(rng);
    const Trial t = killWriterAfter(save, lines, delayUs);
    if (lines > 0) {
      ASSERT_NE(t.output.find("opened"), std::string::npos) << "the writer never opened the save";
    }
    total += t.committed;
    std::istringstream in(t.output);
    for (std::string word; in >> word;) {
      if (word != "committed") continue;
      std::string key;
      int32_t value = 0;
      in >> key >> value;
      reported[key] = std::max(reported[key], value);
    }

    engine::DebugLog log;
    {
      auto store = engine::IntStore::open(save, log);
      ASSERT_EQ(store->openReport().outcome, engine::OpenReport::Outcome::Opened) << dump(log) << t.output;
      for (const auto& [key, value] : reported) ASSERT_GE(store->getInt(key), value) << key << "\n" << t.output;
    }
    EXPECT_TRUE(log.lines().empty()) << dump(log);
    ASSERT_EQ(RawDb(save).text("PRAGMA integrity_check"), "ok");
    const fs::path copy = engine::IntStore::lastGoodPath(save);
    if (fs::exists(copy)) {
      ASSERT_EQ(RawDb(copy).text("PRAGMA integrity_check"), "ok");
    }
    ASSERT_TRUE(keptCopies(dir.path(), "record.db.broken-").empty()) << "a killed session's save was taken for damaged";
  }
  EXPECT_GT(total, kTrials * 50) << "the writer barely wrote: the kills tested little";
}

}  // namespace
