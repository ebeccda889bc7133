// The gameplay scene as the player meets it: one headless frame of level 1
// with the autopilot driving (logic and physics), the build and activation of
// a gameplay scene (what a restart costs), and a stretch of the campaign as
// simulated seconds per second of CPU.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>
#include <sstream>

#include "app/GameServices.h"
#include "app/HeadlessGame.h"
#include "engine/core/HeadlessRunner.h"
#include "game/CrossSceneReset.h"
#include "game/level/ZuGameManager.h"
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

void BM_GameplayFrame(benchmark::State& state) {
  Game g;
  g.start(1);
  g.runner.seconds(3.0);  // rolling, past the start
  for (auto _ : state) g.engine.frame(engine::HeadlessRunner::kDefaultDelta);
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond)->ComputeStatistics("median", [](const std::vector<double>& v) {
  std::vector<double> s = v;
  std::nth_element(s.begin(), s.begin() + s.size() / 2, s.end());
  return s[s.size() / 2];
})->Repetitions(5)->ReportAggregatesOnly(true);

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
      g.runner.until([&] { return tools.startedLevelFinished(); }, 60 * 900);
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
