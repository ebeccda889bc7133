// The record store as the game uses it: one key written at once when a run
// ends or a setting changes, and reads when a menu or stage opens. Writes
// report their 50th/99th percentile and worst case, because one slow write is
// a visible hitch even when the mean is fine.
//
// Opening (the full check and the last good copy) and a checkpoint (which
// renews that copy) are measured too: they run at launch, background and
// quit, never in a frame, but a player waits for them.
//
// The save lives in a fresh folder under TMPDIR (or /tmp), so point TMPDIR at
// the disk to measure.
//
// A write's worst case on a busy machine is rarely the disk: a write makes
// system calls, and returning from one is where the kernel hands the CPU to
// another process that is waiting for it. Each write also counts the times
// its thread was switched out while runnable (getrusage's involuntary context
// switches), so the worst write is also reported among those that kept the
// CPU throughout (max_on_cpu_us): that is what the write itself costs.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/IntStore.h"
#include "engine/store/QuietCheckpoints.h"

namespace {

namespace fs = std::filesystem;

// About as many keys as a player's record holds after finishing the game.
constexpr int kKeys = 200;

class BenchSave {
 public:
  BenchSave() : dir_(fs::temp_directory_path() / ("skyjeep-store-bench-" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    store_ = engine::IntStore::open(dir_ / "record.db", log_);
    for (int i = 0; i < kKeys; ++i) store_->setInt("stage-" + std::to_string(i) + "-best", i);
  }
  ~BenchSave() {
    store_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  BenchSave(const BenchSave&) = delete;
  BenchSave& operator=(const BenchSave&) = delete;

  engine::IntStore& store() { return *store_; }
  fs::path file() const { return dir_ / "record.db"; }
  void close() { store_.reset(); }
  // Why the measurement would be meaningless, or empty when it is sound.
  std::string problem() const {
    if (!store_->persistent()) return "the save is not on disk";
    if (store_->journalMode() != "wal" || store_->synchronousLevel() != 1) return "not WAL with synchronous=NORMAL";
    if (!log_.lines().empty()) return log_.lines().front();
    return {};
  }

 private:
  fs::path dir_;
  engine::DebugLog log_;
  std::unique_ptr<engine::IntStore> store_;
};

// Times this thread was switched out while it could have run.
long involuntarySwitches() {
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return u.ru_nivcsw;
}

double percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  const auto k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

// A write during play: one key set in a frame, then the frame's end as the
// game runs it (QuietCheckpoints, with the clock at full speed and no scene
// loading), over a long session of writes. The time, the percentiles and the
// worst are of the setInt alone (over_1ms counts the writes that took 1 ms or
// more; over_1ms_preempted those of them the thread lost the CPU during); the
// WAL's folds at the end of a frame, when it passes
// its bound, are reported beside them (fold_max_us, folds), and
// wal_max_pages is how far the WAL grew.
void BM_StoreWrite(benchmark::State& state) {
  BenchSave save;
  if (auto p = save.problem(); !p.empty()) {
    state.SkipWithError(p.c_str());
    return;
  }
  engine::Engine engine;
  engine::QuietCheckpoints quiet(save.store());
  std::vector<double> micros, folds, onCpu;
  int over1msPreempted = 0;
  micros.reserve(static_cast<std::size_t>(std::min<benchmark::IterationCount>(state.max_iterations, 10'000'000)));
  std::vector<std::string> keys;
  for (int i = 0; i < 20; ++i) keys.push_back("stage-" + std::to_string(i) + "-best");
  int32_t value = 0;
  int walMax = 0;
  for (auto _ : state) {
    const long switched = involuntarySwitches();
    const auto start = std::chrono::steady_clock::now();
    save.store().setInt(keys[static_cast<std::size_t>(value % 20)], value + 1);
    ++value;
    const auto end = std::chrono::steady_clock::now();
    const bool preempted = involuntarySwitches() != switched;
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    const double us = std::chrono::duration<double, std::micro>(end - start).count();
    micros.push_back(us);
    if (!preempted) onCpu.push_back(us);
    if (preempted && us >= 1000.0) ++over1msPreempted;
    walMax = std::max(walMax, save.store().walPages());
    const int before = save.store().walPages();
    quiet.endFrame(engine);
    if (save.store().walPages() != before) {
      folds.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - end).count());
    }
  }
  if (auto p = save.problem(); !p.empty()) {
    state.SkipWithError(p.c_str());
    return;
  }
  state.counters["p50_us"] = percentile(micros, 0.50);
  state.counters["p99_us"] = percentile(micros, 0.99);
  state.counters["max_us"] = percentile(micros, 1.0);
  state.counters["over_1ms"] = static_cast<double>(std::count_if(micros.begin(), micros.end(), [](double us) { return us >= 1000.0; }));
  state.counters["over_1ms_preempted"] = over1msPreempted;
  state.counters["max_on_cpu_us"] = percentile(onCpu, 1.0);
  state.counters["fold_max_us"] = percentile(folds, 1.0);
  state.counters["folds"] = static_cast<double>(folds.size());
  state.counters["wal_max_pages"] = walMax;
}
BENCHMARK(BM_StoreWrite)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseManualTime();

void BM_StoreReadHit(benchmark::State& state) {
  BenchSave save;
  for (auto _ : state) benchmark::DoNotOptimize(save.store().getInt("stage-17-best"));
  if (save.store().getInt("stage-17-best") != 17) state.SkipWithError("read the wrong value");
}
BENCHMARK(BM_StoreReadHit);

void BM_StoreReadMiss(benchmark::State& state) {
  BenchSave save;
  for (auto _ : state) benchmark::DoNotOptimize(save.store().getInt("stage-999-best", -1));
}
BENCHMARK(BM_StoreReadMiss);

// A launch: the full integrity check, reading every row, and the last good copy.
void BM_StoreOpen(benchmark::State& state) {
  BenchSave save;
  save.close();
  engine::DebugLog log;
  for (auto _ : state) {
    auto store = engine::IntStore::open(save.file(), log);
    benchmark::DoNotOptimize(store.get());
    state.PauseTiming();
    store.reset();  // closing checkpoints; not part of a launch
    state.ResumeTiming();
  }
  if (!log.lines().empty()) state.SkipWithError(log.lines().front().c_str());
}
BENCHMARK(BM_StoreOpen)->Unit(benchmark::kMillisecond);

// Going to the background after a write: the WAL folded in and the last good copy renewed.
void BM_StoreCheckpoint(benchmark::State& state) {
  BenchSave save;
  int32_t value = 0;
  for (auto _ : state) {
    state.PauseTiming();
    save.store().setInt("stage-17-best", ++value);
    state.ResumeTiming();
    save.store().checkpoint();
  }
  if (auto p = save.problem(); !p.empty()) state.SkipWithError(p.c_str());
}
BENCHMARK(BM_StoreCheckpoint)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
