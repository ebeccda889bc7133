// The gameplay scene as the player meets it: one headless frame of level 1
// with the autopilot driving (logic and physics) up to the finish line, the
// driving frame of a few levels from light to heavy, the build and
// activation of a gameplay scene (what a restart costs), and a stretch of
// the campaign as simulated seconds per second of CPU.
//
// Only frames before the finish count as driving: from the finish on the
// jeep brakes to a stop and the results show, which costs far less.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <sstream>
#include <vector>

#include "app/GameServices.h"
#include "app/HeadlessGame.h"
#include "engine/core/HeadlessRunner.h"
#include "game/CrossSceneReset.h"
#include "game/level/ZuGameManager.h"
#include "game/level/triggercomplete.h"
#include "game/record/RecordKeys.h"

namespace {

// The level music drawn in every measured run.
constexpr std::uint32_t kMusicSeed = 20261222u;

struct Game {
  engine::Engine engine;
  std::unique_ptr<app::GameServices> services;
  engine::HeadlessRunner runner{engine};
  std::ostringstream out;
  app::SessionTools tools;
  Game() {
    game::resetCrossSceneState(kMusicSeed);  // the same tracks every run: preparing one costs time
    auto record = engine::IntStore::openInMemory(engine.log());
    record->setInt(game::keys::kFirstT, 1);  // the help panel was dismissed long ago
    services = std::make_unique<app::GameServices>(engine, std::move(record),
                                                   std::make_unique<app::LoggedUrlOpener>(engine.log()));
  }
  app::SessionTools start(int level) {
    // One autopilot and one reporter at a time: the last level's go.
    if (tools.autopilot) engine.destroy(tools.autopilot->gameObject());
    app::HeadlessOptions o;
    o.level = level;
    o.autopilot = true;
    tools = app::startLevel(engine, o, out);
    runner.frames(2);
    return tools;
  }
};

// How long a level may take the autopilot before the figure is given up on.
constexpr int kMaxFrames = 60 * 900;

bool finished() { return game::triggercomplete::finsihed; }

double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// Level 1 driven over and over: each time the jeep crosses the finish the
// level starts again, off the clock. Argument 1: with the left-handed layout
// and the colour-blind palette on (what they cost a frame once applied).
void BM_GameplayFrame(benchmark::State& state) {
  Game g;
  g.services->playerSettings().leftHanded = g.services->playerSettings().colourBlind = state.range(0) != 0;
  const auto restart = [&] {
    g.start(1);
    g.runner.seconds(3.0);  // rolling, past the start
  };
  restart();
  for (auto _ : state) {
    if (finished()) {
      state.PauseTiming();
      restart();
      state.ResumeTiming();
    }
    g.engine.frame(engine::HeadlessRunner::kDefaultDelta);
  }
}
BENCHMARK(BM_GameplayFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->ComputeStatistics("median", [](const std::vector<double>& v) {
  return median(v);
})->Repetitions(5)->ReportAggregatesOnly(true);

// One level driven by the autopilot from its start to the finish line, every
// frame timed: the median and 99th percentile frame while driving, in
// microseconds of wall time, and the mean frame in CPU time (the process's
// CPU clock over all the driving frames), which holds on a machine busy with
// other work, where wall times grow with the wait for a CPU. Argument: the level.
void BM_LevelDrivingFrame(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  std::vector<double> micros;
  double cpuMicros = 0.0;
  bool unfinished = false;
  for (auto _ : state) {
    Game g;
    g.start(level);
    micros.clear();
    micros.reserve(kMaxFrames);
    const std::clock_t c0 = std::clock();
    while (!finished() && micros.size() < kMaxFrames) {
      const auto t0 = std::chrono::steady_clock::now();
      g.engine.frame(engine::HeadlessRunner::kDefaultDelta);
      micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    cpuMicros = 1e6 * static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
    unfinished = unfinished || !finished();
  }
  state.counters["median_frame_us"] = median(micros);
  std::vector<double> sorted = micros;
  std::sort(sorted.begin(), sorted.end());
  state.counters["p99_frame_us"] = sorted.empty() ? 0.0 : sorted[sorted.size() * 99 / 100];
  state.counters["frames"] = static_cast<double>(micros.size());
  state.counters["mean_frame_cpu_us"] = micros.empty() ? 0.0 : cpuMicros / static_cast<double>(micros.size());
  if (unfinished) state.SkipWithError("the autopilot did not reach the finish: the figure is not the level's");
}
BENCHMARK(BM_LevelDrivingFrame)->Arg(1)->Arg(10)->Arg(25)->Arg(45)->Arg(50)->Unit(benchmark::kSecond)->Iterations(1);

void BM_SceneBuildAndActivation(benchmark::State& state) {
  Game g;
  g.start(1);
  for (auto _ : state) {
    g.engine.scenes().loadScene(g.engine.scenes().activeSceneName());  // "restart"
    g.engine.frame(engine::HeadlessRunner::kDefaultDelta);  // builds and swaps the scene in
    g.engine.frame(engine::HeadlessRunner::kDefaultDelta);  // starts it
  }
}
BENCHMARK(BM_SceneBuildAndActivation)->Unit(benchmark::kMillisecond);

// Levels first to last driven to their finish by the autopilot, one after
// another in one game, as simulated seconds per second of CPU. The CPU clock
// runs from each level's load to its finish, so the scene builds count.
void campaign(benchmark::State& state, int first, int last) {
  double simulated = 0.0, cpu = 0.0;
  int unfinished = 0;
  for (auto _ : state) {
    Game g;
    for (int level = first; level <= last; ++level) {
      const std::clock_t c0 = std::clock();
      const double t0 = g.engine.clock().unscaledTime();
      auto tools = g.start(level);
      g.runner.until([&] { return tools.startedLevelFinished(); }, kMaxFrames);
      if (!tools.startedLevelFinished()) ++unfinished;
      cpu += static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
      simulated += g.engine.clock().unscaledTime() - t0;
    }
  }
  state.counters["simulated_per_cpu_second"] = simulated / cpu;
  state.counters["simulated_seconds"] = simulated;
  if (unfinished > 0) state.SkipWithError("the autopilot left levels unfinished: the figure is not the campaign's");
}

// Arguments: the first and last level. 1-3 is a quick look, 45 alone the
// heaviest scene, 1-50 the whole campaign (about twenty seconds).
void BM_Campaign(benchmark::State& state) {
  campaign(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_Campaign)->Args({1, 3})->Args({45, 45})->Args({1, 50})->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
