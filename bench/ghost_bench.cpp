// What the ghost costs: its share of a headless gameplay frame of level 1
// (the recorder sampling the jeep, the ghost posed from the best run, the
// split readout watching), and writing a best run's ghost at the finish in
// the same transaction as the run's results, to a save file on disk.
// Linked into gameplay_bench, whose main runs it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "app/GameServices.h"
#include "app/HeadlessGame.h"
#include "content/scenes/SplitTimeView.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/store/GhostTable.h"
#include "engine/store/IntStore.h"
#include "game/CrossSceneReset.h"
#include "game/ghost/GhostCodec.h"
#include "game/ghost/GhostPlayer.h"
#include "game/ghost/GhostRecorder.h"
#include "game/level/triggercomplete.h"
#include "game/record/RecordKeys.h"

namespace {

constexpr std::uint32_t kMusicSeed = 20261222u;

// A minute of driving at the sample rate, winding and climbing.
game::ghost::GhostRun minuteRun() {
  game::ghost::GhostRun run;
  run.timeMs = 60000;
  run.splitsMs = {15000, 31000, 47000};
  for (int i = 0; i * 50 <= run.timeMs; ++i) {
    const float t = static_cast<float>(i) * 0.05f;
    run.samples.push_back({glm::vec3(80.0f * std::sin(t * 0.2f), 10.0f + 3.0f * std::sin(t), 22.0f * t),
                           glm::angleAxis(t * 0.2f, glm::vec3(0, 1, 0))});
  }
  return run;
}

struct Headless {
  engine::Engine engine;
  std::unique_ptr<app::GameServices> services;
  engine::HeadlessRunner runner{engine};
  std::ostringstream out;
  app::SessionTools tools;
  Headless() {
    game::resetCrossSceneState(kMusicSeed);
    auto record = engine::IntStore::openInMemory(engine.log());
    record->setInt(game::keys::kFirstT, 1);
    services = std::make_unique<app::GameServices>(engine, std::move(record),
                                                   std::make_unique<app::LoggedUrlOpener>(engine.log()));
  }
  engine::IntStore& store() { return *engine.service<engine::IntStore>(); }
  void start() {
    if (tools.autopilot) engine.destroy(tools.autopilot->gameObject());
    app::HeadlessOptions o;
    o.level = 1;
    o.autopilot = true;
    tools = app::startLevel(engine, o, out);
    runner.frames(2);
  }
};

// Level 1 driven by the autopilot with the autopilot's own earlier run as the
// ghost, the ghost's three components (recorder, ghost, split readout)
// switched on and off in turns of a second, so both kinds of frame meet the
// same stretch of track and the same load on the machine: the ghost's share
// is what its frames take beyond the others. ghost_us is its components' own
// updates, run once more on the same state and timed directly.
void BM_GhostShareOfGameplayFrame(benchmark::State& state) {
  Headless g;
  // The first run records the ghost the measured runs drive beside.
  g.start();
  g.runner.until([] { return game::triggercomplete::finsihed; }, 60 * 300);
  g.runner.seconds(6.0);
  if (!engine::GhostTable(g.store(), g.engine.log()).get(1)) {
    state.SkipWithError("the first run left no ghost");
    return;
  }
  game::ghost::GhostRecorder* recorder = nullptr;
  game::ghost::GhostPlayer* player = nullptr;
  content::scenes::SplitTimeView* readout = nullptr;
  bool on = true;
  const auto turn = [&](bool ghostOn) {
    on = ghostOn;
    if (recorder) recorder->setEnabled(on);
    if (player) player->setEnabled(on);
    if (readout) readout->setEnabled(on);
  };
  const auto restart = [&] {
    g.start();
    engine::Scene& s = *g.engine.scenes().activeScene();
    recorder = game::ghost::GhostRecorder::instance.get();
    engine::GameObject* ghost = s.find("Ghost");
    player = ghost ? ghost->getComponent<game::ghost::GhostPlayer>() : nullptr;
    engine::GameObject* split = s.find("Canvas/HUD/SplitTime");
    readout = split ? split->getComponent<content::scenes::SplitTimeView>() : nullptr;
    turn(true);
    g.runner.seconds(3.0);
  };
  restart();
  double onSeconds = 0.0, offSeconds = 0.0, directSeconds = 0.0;
  std::int64_t onFrames = 0, offFrames = 0, n = 0;
  for (auto _ : state) {
    if (game::triggercomplete::finsihed || ++n % 60 == 0) {
      state.PauseTiming();
      if (game::triggercomplete::finsihed) restart();
      else turn(!on);
      // The switch itself settles in the frame after it, off the clock.
      g.engine.frame(engine::HeadlessRunner::kDefaultDelta);
      state.ResumeTiming();
    }
    const auto t0 = std::chrono::steady_clock::now();
    g.engine.frame(engine::HeadlessRunner::kDefaultDelta);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (on) {
      onSeconds += took;
      ++onFrames;
      const auto t2 = std::chrono::steady_clock::now();
      if (recorder) recorder->LateUpdate();
      if (player) player->LateUpdate();
      if (readout) readout->Update();
      directSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t2).count();
    } else {
      offSeconds += took;
      ++offFrames;
    }
  }
  const double onUs = 1e6 * onSeconds / static_cast<double>(std::max<std::int64_t>(onFrames, 1));
  const double offUs = 1e6 * offSeconds / static_cast<double>(std::max<std::int64_t>(offFrames, 1));
  state.counters["frame_us_ghost_on"] = onUs;
  state.counters["frame_us_ghost_off"] = offUs;
  state.counters["ghost_share_pct"] = 100.0 * (onUs - offUs) / offUs;
  state.counters["ghost_us"] = 1e6 * directSeconds / static_cast<double>(std::max<std::int64_t>(onFrames, 1));
  state.counters["ghost_us_share_pct"] = 100.0 * (1e6 * directSeconds / static_cast<double>(std::max<std::int64_t>(onFrames, 1))) / offUs;
}
BENCHMARK(BM_GhostShareOfGameplayFrame)->Unit(benchmark::kMicrosecond)->MinTime(5.0)->Repetitions(3);

// Recording a minute: every frame's sample at 60 frames a second, taken
// between two poses as the recorder does. Per frame.
void BM_GhostSampleAt60Hz(benchmark::State& state) {
  const game::ghost::GhostRun run = minuteRun();
  float t = 0.0f;
  for (auto _ : state) {
    t += 1.0f / 60.0f;
    if (t * 1000.0f > static_cast<float>(run.timeMs)) t = 0.0f;
    benchmark::DoNotOptimize(game::ghost::poseAt(run, t));
  }
}
BENCHMARK(BM_GhostSampleAt60Hz);

// The finish of a best run: the results' keys and a minute's ghost packed and
// written in one transaction to a save on disk (WAL, synchronous=NORMAL, as
// the game opens it).
void BM_GhostWriteAtFinish(benchmark::State& state) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("skyjeep-ghost-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  engine::DebugLog log;
  std::size_t bytes = 0;
  {
    auto store = engine::IntStore::open(dir / "record.db", log, {game::keys::isRecordKey});
    engine::GhostTable table(*store, log);
    game::ghost::GhostRun run = minuteRun();
    int n = 0;
    for (auto _ : state) {
      run.timeMs = 60000 - (n++ % 1000);  // a new best every time
      const bool ok = store->transaction([&] {
        store->setInt("gpBestime1", run.timeMs / 1000);
        store->setInt("gpBestrate1", 3);
        store->setInt("gpBestScore1", 1680);
        const engine::GhostRow row = game::ghost::encode(1, run);
        bytes = row.samples.size() + row.splits.size();
        return table.put(row);
      });
      if (!ok) state.SkipWithError("the write failed");
      // The game folds the WAL behind the results panel; so does the loop, off the clock.
      state.PauseTiming();
      store->foldWal();
      state.ResumeTiming();
    }
  }
  std::filesystem::remove_all(dir);
  state.counters["ghost_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_GhostWriteAtFinish)->Unit(benchmark::kMillisecond);

}  // namespace
