// The menu scene (scene 1, "MainMenu"): its build and activation, headless,
// as the game pays it each time the menu opens (from a level's Home button,
// or reloaded from itself as here): the canvas and its panels, the fifty
// level entries, the garage showroom with its twelve jeeps, the controller's
// Start. The jeeps' meshes are made once a process and kept, as in the game:
// this is every opening after the first; the first (with the meshes made and
// uploaded) is in game_window_bench's garage case, as its first_frame_s.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <vector>

#include "app/GameServices.h"
#include "app/HeadlessGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/ui/SelectionFocus.h"
#include "game/CrossSceneReset.h"
#include "game/menu/My_MenuScript.h"
#include "game/record/RecordKeys.h"

namespace {

// The level music drawn in every measured run.
constexpr std::uint32_t kMusicSeed = 20261222u;
constexpr int kMenu = 1;

std::size_t objectsUnder(const engine::GameObject& g) {
  std::size_t n = 1;
  for (std::size_t i = 0; i < g.childCount(); ++i) n += objectsUnder(*g.child(i));
  return n;
}

// The game started headless in the menu, on a save that has seen the
// first-run help and has the levels given open.
struct MenuGame {
  engine::Engine engine;
  std::unique_ptr<app::GameServices> services;
  std::unique_ptr<engine::HeadlessRunner> runner;

  explicit MenuGame(int levelsOpen = 0) {
    game::resetCrossSceneState(kMusicSeed);
    auto record = engine::IntStore::openInMemory(engine.log());
    record->setInt(game::keys::kFirstT, 1);
    if (levelsOpen > 0) record->setInt(game::keys::kLevels, levelsOpen);
    services = std::make_unique<app::GameServices>(engine, std::move(record),
                                                   std::make_unique<app::LoggedUrlOpener>(engine.log()));
    runner = std::make_unique<engine::HeadlessRunner>(engine);
    std::ostringstream out;
    app::HeadlessOptions o;
    o.scene = kMenu;
    app::startGame(engine, o, out);
    runner->frames(2);
  }
  ~MenuGame() {
    runner.reset();
    services.reset();
  }
};

void BM_MenuBuildAndActivation(benchmark::State& state) {
  MenuGame g;
  engine::Engine& engine = g.engine;
  for (auto _ : state) {
    engine.scenes().loadScene(kMenu);
    engine.frame(engine::HeadlessRunner::kDefaultDelta);  // builds and swaps the scene in
    engine.frame(engine::HeadlessRunner::kDefaultDelta);  // starts it
  }
  // A figure for a menu that never came up would measure nothing.
  const engine::Scene* menu = engine.scenes().activeScene();
  if (!menu || menu->buildIndex() != kMenu || !game::My_MenuScript::instance) {
    state.SkipWithError("the menu did not start within two frames of its load");
    return;
  }
  std::size_t objects = 0;
  for (std::size_t i = 0; i < menu->rootCount(); ++i) objects += objectsUnder(*menu->root(i));
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_MenuBuildAndActivation)->Unit(benchmark::kMillisecond);

// What a key or d-pad press on a panel costs the keys' focus: the search for
// the controls a tap would reach on the topmost canvas, here over the level
// list with every level open, the densest panel. (A frame with no press only
// checks that the focused control can still be reached: the case below.)
void BM_LevelListFocusSearch(benchmark::State& state) {
  MenuGame g(49);
  engine::Engine& engine = g.engine;
  engine::HeadlessRunner& runner = *g.runner;
  if (!game::My_MenuScript::instance) {
    state.SkipWithError("the menu did not start");
    return;
  }
  game::My_MenuScript::instance->MM_Buttons("play");
  game::My_MenuScript::instance->MM_Buttons("selectionplay");
  runner.frames(2);
  std::size_t found = 0;
  for (auto _ : state) {
    const std::vector<engine::GameObject*> c = engine::ui::SelectionFocus::candidates(engine);
    found = c.size();
    benchmark::DoNotOptimize(found);
  }
  if (found < 50) state.SkipWithError(("only " + std::to_string(found) + " of the level list's controls were found").c_str());
  state.counters["controls"] = static_cast<double>(found);
}
BENCHMARK(BM_LevelListFocusSearch)->Unit(benchmark::kMicrosecond);

// What one key press costs the keys' focus, whole: the search and the step
// to the nearest control that way, on the main menu (the showroom's jeeps in
// the scene around its canvas) and on the level list with every level open.
// The focus goes right and back left, a press each.
void BM_FocusKeyPress(benchmark::State& state) {
  const bool levelList = state.range(0) != 0;
  MenuGame g(49);
  engine::Engine& engine = g.engine;
  engine::HeadlessRunner& runner = *g.runner;
  auto* focus = engine.service<engine::ui::SelectionFocus>();
  if (!game::My_MenuScript::instance || !focus) {
    state.SkipWithError("the menu did not start with the keys' focus");
    return;
  }
  if (levelList) {
    game::My_MenuScript::instance->MM_Buttons("play");
    game::My_MenuScript::instance->MM_Buttons("selectionplay");
  }
  engine.input().queueKey(engine::Key::Down, true);  // brings the focus up
  runner.frames(1);
  engine.input().queueKey(engine::Key::Down, false);
  runner.frames(10);
  if (!focus->shownFocus(engine)) {
    state.SkipWithError("no control took the focus");
    return;
  }
  const engine::GameObject* start = focus->selected();
  bool moved = false;
  engine::Key way = engine::Key::Right;
  for (auto _ : state) {
    engine.input().queueKey(way, true);
    engine.input().beginFrame();
    focus->routePointers(engine);
    state.PauseTiming();
    engine.input().queueKey(way, false);
    engine.input().beginFrame();
    moved = moved || focus->selected() != start;
    way = way == engine::Key::Right ? engine::Key::Left : engine::Key::Right;
    state.ResumeTiming();
  }
  if (!moved) state.SkipWithError("the keys never moved the focus");
}
BENCHMARK(BM_FocusKeyPress)->ArgName("levellist")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What the keys' focus costs a frame with no key pressed (its module's turn
// in the frame, alone): with the focus on the next level in the list (it
// checks that control and nothing else), and with the loading panel over the
// list after a level was chosen (nothing to press, so nothing is looked for).
void BM_LevelListQuietFocusFrame(benchmark::State& state) {
  const bool loading = state.range(0) != 0;
  MenuGame g(49);
  engine::Engine& engine = g.engine;
  engine::HeadlessRunner& runner = *g.runner;
  auto* focus = engine.service<engine::ui::SelectionFocus>();
  if (!game::My_MenuScript::instance || !focus) {
    state.SkipWithError("the menu did not start with the keys' focus");
    return;
  }
  const auto press = [&](engine::Key k) {
    engine.input().queueKey(k, true);
    runner.frames(1);
    engine.input().queueKey(k, false);
    runner.frames(1);
  };
  press(engine::Key::Down);  // brings the focus up
  game::My_MenuScript::instance->MM_Buttons("play");
  game::My_MenuScript::instance->MM_Buttons("selectionplay");
  runner.frames(10);
  if (!focus->shownFocus(engine)) {
    state.SkipWithError("no level of the list took the focus");
    return;
  }
  if (loading) {
    press(engine::Key::Enter);  // chooses the focused level: the loading panel comes up
    if (focus->shownFocus(engine)) {
      state.SkipWithError("the loading panel did not cover the list");
      return;
    }
  }
  const std::size_t searches = focus->searches();
  for (auto _ : state) focus->routePointers(engine);
  if (focus->searches() != searches) state.SkipWithError("a frame without a key searched the screen");
}
BENCHMARK(BM_LevelListQuietFocusFrame)->ArgName("loading")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
