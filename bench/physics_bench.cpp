// One fixed physics step of a level-sized world: a track of 150 static box
// pieces, 300 trigger pickups spinning every frame as the game's do, and the
// jeep (one dynamic body) sliding along the track through them. The step
// includes what game code's moves cost: syncing the spun pickups into Bullet.
//
// BM_StepAmongScenery adds pieces of fixed scenery beside the track (the
// mesas, islands and failure zones of a long level): a step should cost the
// same with 0 or 5000 of them, as none is near the jeep.
//
// Run the release build: ./build/release/bench/physics_bench
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::GameObject;
using engine::Scene;
using namespace engine::physics;

constexpr int kPieces = 150;
constexpr int kPickups = 300;
constexpr float kPieceLength = 10.0f;
constexpr float kDt = 1.0f / 60.0f;

// Counts the pickups the jeep drives through, to show the step does real work.
class PickupCounter : public engine::Behaviour<PickupCounter> {
 public:
  long enters = 0;
  void OnTriggerEnter(GameObject&) override { ++enters; }
};

class Level {
 public:
  explicit Level(int farScenery = 0) {
    engine_.scenes().registerScene(0, "Level", engine::SimpleSceneBuilder([this, farScenery](Scene& s) {
      build(s);
      for (int i = 0; i < farScenery; ++i) {
        GameObject& g = s.createObject("Mesa");
        g.transform().setLocalPosition({200.0f + (i % 50) * 20.0f, 0.0f, (i / 50) * 20.0f});
        g.addComponent<BoxCollider>().size = {8, 30, 8};
      }
    }));
    engine_.scenes().loadScene(0);
    engine_.frame(kDt);  // the scene goes live at the end of this frame
    Scene& s = *engine_.scenes().activeScene();
    world_ = &s.extension<PhysicsWorld>();
    jeep_ = s.find("Jeep");
    for (std::size_t i = 0; i < s.rootCount(); ++i)
      if (s.root(i)->compareTag("Pickup")) pickups_.push_back(s.root(i));
  }

  // Game code's part of a frame (the spin), then the step.
  void step(bool spin) {
    // A cached turn, so the figure is the physics' share of the spin, not the Euler maths.
    static const glm::quat turn = engine::quatFromEuler({0, 2, 0});
    if (spin)
      for (GameObject* p : pickups_)
        p->transform().setLocalRotation(glm::normalize(p->transform().localRotation() * turn));
    // At the end of the track the jeep is put back at the start, as a revival does.
    if (jeep_->transform().position().z > kPieces * kPieceLength - 20.0f)
      jeep_->transform().setPosition({0, 0.6f, 5});
    world_->step(kDt);
  }

  long enters() const { return jeep_->getComponent<PickupCounter>()->enters; }

 private:
  void build(Scene& s) {
    for (int i = 0; i < kPieces; ++i) {
      GameObject& piece = s.createObject("Piece");
      piece.transform().setLocalPosition({(i % 7) * 0.3f, -0.5f, (i + 0.5f) * kPieceLength});
      piece.addComponent<BoxCollider>().size = {6, 1, kPieceLength};
    }
    for (int i = 0; i < kPickups; ++i) {
      GameObject& coin = s.createObject("Coin");
      coin.setTag("Pickup");
      coin.transform().setLocalPosition({((i % 3) - 1) * 1.5f, 1.0f, 5.0f + i * 4.8f});
      auto& c = coin.addComponent<SphereCollider>();
      c.radius = 0.4f;
      c.isTrigger = true;
    }
    GameObject& jeep = s.createObject("Jeep");
    jeep.transform().setLocalPosition({0, 0.6f, 5});
    auto& rb = jeep.addComponent<Rigidbody>();
    rb.mass = 1200.0f;
    rb.friction = 0.0f;
    jeep.addComponent<BoxCollider>().size = {2, 1.2f, 4};
    rb.setLinearVelocity({0, 0, 20});
    jeep.addComponent<PickupCounter>();
  }

  engine::Engine engine_;
  PhysicsWorld* world_ = nullptr;
  GameObject* jeep_ = nullptr;
  std::vector<GameObject*> pickups_;
};

void BM_FixedStep(benchmark::State& state) {
  const bool spin = state.range(0) != 0;
  Level level;
  for (int i = 0; i < 120; ++i) level.step(spin);  // settled on the track
  const long before = level.enters();
  for (auto _ : state) level.step(spin);
  state.counters["pickups/s"] =
      benchmark::Counter(static_cast<double>(level.enters() - before) / (state.iterations() * kDt));
  state.SetLabel(spin ? "pickups spinning" : "pickups still");
}
BENCHMARK(BM_FixedStep)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_StepAmongScenery(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  for (int i = 0; i < 120; ++i) level.step(false);
  for (auto _ : state) level.step(false);
}
BENCHMARK(BM_StepAmongScenery)->Arg(0)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
