// The gameplay scene as the player meets it: one headless frame of level 1
// with the autopilot driving (logic and physics), the build and activation of
// a gameplay scene (what a restart costs), and a stretch of the campaign as
// simulated seconds per second of CPU.
#include <benchmark/benchmark.h>

#include <ctime>
#include <sstream>

#include "app/GameServices.h"
#include "app/HeadlessGame.h"
#include "engine/core/HeadlessRunner.h"
#include "game/level/ZuGameManager.h"
#include "game/record/CrossSceneState.h"
#include "game/record/RecordKeys.h"

namespace {

struct Game {
  engine::Engine engine;
  std::unique_ptr<app::GameServices> services;
  engine::HeadlessRunner runner{engine};
  std::ostringstream out;
  Game() {
    game::resetCrossSceneState();
    auto record = engine::IntStore::openInMemory(engine.log());
    record->setInt(game::keys::kFirstT, 1);  // the help panel was dismissed long ago
    services = std::make_unique<app::GameServices>(engine, std::move(record),
                                                   std::make_unique<app::LoggedUrlOpener>(engine.log()));
  }
  app::SessionTools start(int level) {
    app::HeadlessOptions o;
    o.level = level;
    o.autopilot = true;
    auto tools = app::startLevel(engine, o, out);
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

// Levels 1 to 3 driven to their finish: the campaign tool runs all fifty.
void BM_CampaignStretch(benchmark::State& state) {
  double simulated = 0.0, cpu = 0.0;
  for (auto _ : state) {
    Game g;
    for (int level = 1; level <= 3; ++level) {
      auto tools = g.start(level);
      const std::clock_t c0 = std::clock();
      const double t0 = g.engine.clock().unscaledTime();
      g.runner.until([&] { return tools.startedLevelFinished(); }, 60 * 600);
      cpu += static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
      simulated += g.engine.clock().unscaledTime() - t0;
    }
  }
  state.counters["simulated_per_cpu_second"] = simulated / cpu;
}
BENCHMARK(BM_CampaignStretch)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
