// One headless frame with many active objects: the cost the engine adds
// around the game's own per-frame work.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"

namespace {

// The kind of work a pickup does every frame: turn a little.
class Spinner : public engine::Behaviour<Spinner> {
 public:
  void Update() override { transform().rotate({0.0f, 90.0f * engine().clock().deltaTime(), 0.0f}); }
};

// A component with no per-frame work: what the engine's own loop costs.
class Idle : public engine::Behaviour<Idle> {};

template <class C>
void BM_HeadlessFrame(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  engine::Engine e;
  e.scenes().registerScene(0, "Bench", engine::SimpleSceneBuilder([objects](engine::Scene& s) {
    engine::GameObject& root = s.createObject("level");
    for (int i = 0; i < objects; ++i) {
      engine::GameObject& g = s.createObject("coin", &root);
      g.setTag("coin");
      g.transform().setLocalPosition({static_cast<float>(i), 1.0f, 0.0f});
      g.addComponent<C>();
    }
  }));
  e.scenes().loadScene(0);
  engine::HeadlessRunner runner(e);
  runner.frames(2);  // activation and the Starts are not what we measure
  for (auto _ : state) e.frame(engine::HeadlessRunner::kDefaultDelta);
  state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_HeadlessFrame<Spinner>)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeadlessFrame<Idle>)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
