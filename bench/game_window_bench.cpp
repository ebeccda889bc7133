// The real game in a 1280x720 window, vsync off, as a player's session runs
// it (the game's own scenes, HUD, sound system on a dummy device and
// renderer): level 1 and level 45 (the longest track's scene) with jeep 0 and
// the autopilot driving (also in an 854x480 window), level 45 again at the
// Low quality preset, and the menu's garage, opened by pressing PLAY in the
// menu. Reports per frame (from the start of its work to the end of its
// buffer swap) the median, the 99th percentile and the worst after the first
// second, the frames per second, the game's resident memory while driving or
// in the garage (now and at its peak), and the time from the game's set-up to
// its first frame shown.
// Run it under a virtual X server with Mesa's software renderer:
//   LP_NUM_THREADS=2 LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
//     xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" build/release/bench/game_window_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopGame.h"
#include "app/GameServices.h"
#include "app/HeadlessGame.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/store/GhostTable.h"
#include "game/CrossSceneReset.h"
#include "game/level/triggercomplete.h"
#include "game/record/RecordKeys.h"
#include "game/settings/PlayerSettings.h"
#include "game/settings/QualityChoice.h"

namespace {

// The level music drawn in every measured run.
constexpr std::uint32_t kMusicSeed = 20261222u;

// A field of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double statusMegabytes(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field + ":", 0) == 0) {
      std::istringstream v(line.substr(field.size() + 1));
      double kb = 0;
      v >> kb;
      return kb / 1024.0;
    }
  return 0.0;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  const auto k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

// What a case runs: the options, and whether a frame shown counts (the first
// one that does starts the measured stretch).
struct WindowCase {
  app::DesktopOptions options;
  std::function<bool(engine::Engine&)> measured = [](engine::Engine&) { return true; };
  const char* rssCounter = "rss_mb_driving";  // the resident memory's name in the report
  // The picture quality the player chose; unset leaves the renderer at full quality.
  std::optional<game::QualityPreset> quality;
};

// Runs the game once per iteration and reports kFrames measured frames.
void measureWindow(benchmark::State& state, const std::function<WindowCase()>& makeCase) {
  constexpr int kFrames = 900;  // fifteen seconds at the fixed 60 Hz step
  std::vector<double> frames, triangles, drawCalls;
  double firstFrame = 0.0, rss = 0.0;
  int rc = 0;
  const WindowCase c = makeCase();
  for (auto _ : state) {
    // The peak is the process's: start it afresh for this case.
    std::ofstream("/proc/self/clear_refs") << "5";
    const auto setUp = std::chrono::steady_clock::now();
    game::resetCrossSceneState(kMusicSeed);  // the same tracks every run: preparing one costs time
    engine::Engine engine;
    auto record = engine::IntStore::openInMemory(engine.log());
    record->setInt(game::keys::kFirstT, 1);  // the help panel was dismissed long ago
    app::GameServices services(engine, std::move(record), std::make_unique<app::LoggedUrlOpener>(engine.log()),
                               std::make_unique<app::OverlayToaster>(engine));
    game::PlayerSettings settings;
    if (c.quality) {
      // The app's own settings when it keeps them, these otherwise.
      game::PlayerSettings* kept = engine.service<game::PlayerSettings>();
      if (!kept) engine.provide<game::PlayerSettings>(kept = &settings);
      game::choosePreset(*kept, *c.quality);
    }
    app::DesktopOptions o = c.options;
    o.vsync = false;
    if (o.frames == 0) o.frames = kFrames;
    frames.clear();
    triangles.clear();
    drawCalls.clear();
    bool shown = false;
    o.afterFrame = [&](double seconds) {
      if (!shown)
        firstFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - setUp).count();
      shown = true;
      if (frames.size() >= kFrames || (frames.empty() && !c.measured(engine))) return;
      frames.push_back(seconds);
      if (const auto* r = engine.service<engine::render::Renderer>()) {
        triangles.push_back(r->lastFrame().triangles);
        drawCalls.push_back(r->lastFrame().drawCalls);
      }
      if (frames.size() == kFrames - 1) rss = statusMegabytes("VmRSS");
    };
    rc = app::runDesktop(engine, services, o);
    if (engine.service<game::PlayerSettings>() == &settings) engine.provide<game::PlayerSettings>(nullptr);
  }
  if (rc != 0 || frames.size() < 120) {
    state.SkipWithError("no window (run it under xvfb-run, see the file's header), or the case's script failed (its line says why)");
    return;
  }
  const std::vector<double> afterFirstSecond(frames.begin() + 60, frames.end());
  state.counters["frame_ms_median"] = 1000.0 * percentile(frames, 0.5);
  state.counters["frame_ms_p99"] = 1000.0 * percentile(frames, 0.99);
  state.counters["frame_ms_worst_after_1s"] = 1000.0 * *std::max_element(afterFirstSecond.begin(), afterFirstSecond.end());
  state.counters["fps"] = 1.0 / percentile(frames, 0.5);
  state.counters["triangles_median"] = percentile(triangles, 0.5);
  state.counters["draw_calls_median"] = percentile(drawCalls, 0.5);
  state.counters[c.rssCounter] = rss;
  state.counters["rss_mb_peak"] = statusMegabytes("VmHWM");
  state.counters["first_frame_s"] = firstFrame;
}

// Driving a level: the argument is its number.
void BM_GameWindow(benchmark::State& state) {
  measureWindow(state, [&] {
    WindowCase c;
    c.options.game.level = static_cast<int>(state.range(0));
    c.options.game.autopilot = true;
    return c;
  });
}
// Levels 1 and 45 and one level of each other block of ten: the memory goal holds on every level.
BENCHMARK(BM_GameWindow)->Arg(1)->Arg(15)->Arg(25)->Arg(35)->Arg(45)->Unit(benchmark::kSecond)->Iterations(1);

// A phone-sized window, 854x480: the frames per second the table quotes.
void BM_GameWindowSmall(benchmark::State& state) {
  measureWindow(state, [&] {
    WindowCase c;
    c.options.game.level = static_cast<int>(state.range(0));
    c.options.game.autopilot = true;
    c.options.width = 854;
    c.options.height = 480;
    return c;
  });
}
BENCHMARK(BM_GameWindowSmall)->Arg(1)->Arg(45)->Unit(benchmark::kSecond)->Iterations(1);

// The same at the Low quality preset: on two software-renderer threads level
// 45 has to hold 60 frames a second.
void BM_GameWindowLow(benchmark::State& state) {
  measureWindow(state, [&] {
    WindowCase c;
    c.options.game.level = static_cast<int>(state.range(0));
    c.options.game.autopilot = true;
    c.quality = game::QualityPreset::Low;
    return c;
  });
}
BENCHMARK(BM_GameWindowLow)->Arg(45)->Unit(benchmark::kSecond)->Iterations(1);

// The garage: the game started in the menu (scene 1), PLAY pressed as a player
// would, then the garage's frames: the showroom jeep turning behind its panel.
// Its first frame counts from the first one that shows the panel.
void BM_GameWindowGarage(benchmark::State& state) {
  measureWindow(state, [] {
    WindowCase c;
    c.options.game.scene = 1;
    c.rssCounter = "rss_mb_garage";
    c.options.game.script =
        "click Canvas/Mainmenu_panel/play\n"
        "expect visible Canvas/selection_panel\n"
        "frames 960\n"
        "expect visible Canvas/selection_panel\n";
    // The script closes the window; the cap only needs to lie past its end.
    c.options.frames = 1200;
    c.measured = [](engine::Engine& e) {
      const engine::Scene* scene = e.scenes().activeScene();
      const engine::GameObject* garage = scene ? scene->find("Canvas/selection_panel") : nullptr;
      return e.scenes().activeSceneIndex() == 1 && garage && garage->activeInHierarchy();
    };
    return c;
  });
}
BENCHMARK(BM_GameWindowGarage)->Unit(benchmark::kSecond)->Iterations(1);

// Level 1's ghost as the autopilot drives it, recorded by a headless run.
std::optional<engine::GhostRow> autopilotGhost() {
  game::resetCrossSceneState(kMusicSeed);
  engine::Engine engine;
  auto record = engine::IntStore::openInMemory(engine.log());
  record->setInt(game::keys::kFirstT, 1);
  app::GameServices services(engine, std::move(record), std::make_unique<app::LoggedUrlOpener>(engine.log()));
  std::ostringstream out;
  app::HeadlessOptions o;
  o.level = 1;
  o.autopilot = true;
  app::startLevel(engine, o, out);
  engine::HeadlessRunner runner(engine);
  runner.until([] { return game::triggercomplete::finsihed; }, 60 * 300);
  runner.seconds(6.0);
  auto row = engine::GhostTable(*engine.service<engine::IntStore>(), engine.log()).get(1);
  engine.scenes().shutdown();
  return row;
}

// Level 1 driven beside its ghost (the autopilot's own earlier run, so the
// ghost overlaps the jeep: the most it can cover), the ghost shown on every
// other frame: what the ghost adds to a rendered frame is the difference of
// the two medians, in one session over the same stretch of track.
// (settings.showGhost stays on: it is provided so the ghost is shown whatever
// the default.)
void BM_GameWindowGhost(benchmark::State& state) {
  constexpr int kFrames = 1200;
  const std::optional<engine::GhostRow> ghost = autopilotGhost();
  if (!ghost) {
    state.SkipWithError("the headless run left no ghost");
    return;
  }
  std::vector<double> shown, hidden;
  int rc = 0;
  for (auto _ : state) {
    game::resetCrossSceneState(kMusicSeed);
    engine::Engine engine;
    auto record = engine::IntStore::openInMemory(engine.log());
    record->setInt(game::keys::kFirstT, 1);
    engine::GhostTable(*record, engine.log()).put(*ghost);
    app::GameServices services(engine, std::move(record), std::make_unique<app::LoggedUrlOpener>(engine.log()),
                               std::make_unique<app::OverlayToaster>(engine));
    game::PlayerSettings settings;
    engine.provide<game::PlayerSettings>(&settings);
    app::DesktopOptions o;
    o.game.level = 1;
    o.game.autopilot = true;
    o.vsync = false;
    o.frames = kFrames;
    int frame = 0;
    bool drawn = true;
    o.afterFrame = [&](double seconds) {
      // The first second settles the scene in; then frames alternate. The
      // ghost's look is switched, not the ghost: the frames differ only by
      // its drawing (showGhost would add its activation to both kinds).
      if (++frame > 60) (drawn ? shown : hidden).push_back(seconds);
      drawn = !drawn;
      const engine::Scene* scene = engine.scenes().activeScene();
      engine::GameObject* body = scene ? scene->find("Ghost/Body") : nullptr;
      if (body)
        for (auto* look : body->getComponentsInChildren<engine::render::MeshRenderer>()) look->setEnabled(drawn);
    };
    rc = app::runDesktop(engine, services, o);
  }
  if (rc != 0 || shown.size() < 100 || hidden.size() < 100) {
    state.SkipWithError("no window (run it under xvfb-run, see the file's header)");
    return;
  }
  state.counters["frame_ms_median_ghost_shown"] = 1000.0 * percentile(shown, 0.5);
  state.counters["frame_ms_median_ghost_hidden"] = 1000.0 * percentile(hidden, 0.5);
  state.counters["ghost_ms"] = 1000.0 * (percentile(shown, 0.5) - percentile(hidden, 0.5));
}
BENCHMARK(BM_GameWindowGhost)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
