// One frame (one fixed step: four physics substeps) of a jeep driving flat out
// on a straight: on one long track piece, on a track cut into 200 pieces
// (more for the wheel rays and the chassis sweep to sort through), and on one
// long triangle mesh like the generated tracks'; and a whole simulated minute.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"

namespace {

using engine::GameObject;
using engine::Scene;
using engine::physics::BoxCollider;
using engine::physics::Rigidbody;
using engine::vehicle::VehicleController;

constexpr float kTrackLength = 2000.0f;

void track(Scene& s, int pieces) {
  const float each = kTrackLength / static_cast<float>(pieces);
  for (int i = 0; i < pieces; ++i) {
    GameObject& g = s.createObject("Piece");
    g.transform().setLocalPosition({0.0f, -1.0f, (static_cast<float>(i) + 0.5f) * each - 10.0f});
    g.addComponent<BoxCollider>().size = {20.0f, 2.0f, each};
  }
}

// A 2 km deck as one slab of triangles, a quad every metre, 2 m thick.
void meshTrack(Scene& s) {
  GameObject& g = s.createObject("Deck");
  auto& mesh = g.addComponent<engine::physics::MeshCollider>();
  const int quads = static_cast<int>(kTrackLength);
  for (int i = 0; i <= quads; ++i) {
    const float z = static_cast<float>(i) - 10.0f;
    for (float y : {0.0f, -2.0f})
      for (float x : {-10.0f, 10.0f}) mesh.vertices.push_back({x, y, z});
  }
  for (int i = 0; i < quads; ++i) {
    const auto a = static_cast<std::uint32_t>(i * 4);
    const std::uint32_t top[] = {a, a + 4, a + 1, a + 1, a + 4, a + 5};  // the driving surface
    const std::uint32_t bottom[] = {a + 2, a + 3, a + 6, a + 3, a + 7, a + 6};
    mesh.indices.insert(mesh.indices.end(), std::begin(top), std::end(top));
    mesh.indices.insert(mesh.indices.end(), std::begin(bottom), std::end(bottom));
  }
}

GameObject& jeep(Scene& s) {
  GameObject& root = s.createObject("Jeep");
  root.transform().setLocalPosition({0.0f, 0.05f, 0.0f});
  auto& box = root.addComponent<BoxCollider>();
  box.size = {1.8f, 0.8f, 4.0f};
  box.center = {0.0f, 0.9f, 0.0f};
  auto& rb = root.addComponent<Rigidbody>();
  rb.mass = 1500.0f;
  rb.centerOfMass = {0.0f, 0.55f, 0.0f};
  rb.continuousCollision = true;
  auto wheel = [&](const char* n, float x, float z) {
    GameObject& w = s.createObject(n, &root);
    w.transform().setLocalPosition({x, 0.4f, z});
    return engine::Ref<GameObject>(&w);
  };
  auto& car = root.addComponent<VehicleController>();
  car.wheelFL = wheel("WheelFL", -0.8f, 1.35f);
  car.wheelFR = wheel("WheelFR", 0.8f, 1.35f);
  car.wheelRL = wheel("WheelRL", -0.8f, -1.35f);
  car.wheelRR = wheel("WheelRR", 0.8f, -1.35f);
  car.tuning = engine::vehicle::tuningFor({1.0f, 1.0f, 1.0f, 1.0f});
  return root;
}

// 0 pieces: the triangle-mesh deck.
void BM_DrivingJeepFrame(benchmark::State& state) {
  engine::physics::PhysicsModule physics;  // outlives the engine
  engine::Engine engine;
  engine.addModule(physics);
  GameObject* root = nullptr;
  const int pieces = static_cast<int>(state.range(0));
  engine.scenes().registerScene(0, "Bench", engine::SimpleSceneBuilder([&](Scene& s) {
    if (pieces > 0)
      track(s, pieces);
    else
      meshTrack(s);
    root = &jeep(s);
  }));
  engine.scenes().loadScene(0);
  for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60.0);
  auto& rb = *root->getComponent<Rigidbody>();
  root->getComponent<VehicleController>()->setInput({.throttle = 1.0f});
  rb.setLinearVelocity({0.0f, 0.0f, 30.0f});
  for (auto _ : state) {
    engine.frame(1.0 / 60.0);
    // Back to the start before the end of the straight, keeping the speed.
    if (root->transform().position().z > kTrackLength - 100.0f) {
      state.PauseTiming();
      rb.teleport({0.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0));
      state.ResumeTiming();
    }
  }
  state.counters["km/h"] = glm::length(rb.linearVelocity()) * 3.6f;
}


}  // namespace

BENCHMARK(BM_DrivingJeepFrame)->Arg(1)->Arg(200)->Arg(0);

// A simulated minute of driving on the mesh deck: 3600 frames at 1/60 s.
void BM_SimulatedMinute(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    engine::physics::PhysicsModule physics;
    auto engine = std::make_unique<engine::Engine>();
    engine->addModule(physics);
    GameObject* root = nullptr;
    engine->scenes().registerScene(0, "Bench", engine::SimpleSceneBuilder([&](Scene& s) {
      meshTrack(s);
      root = &jeep(s);
    }));
    engine->scenes().loadScene(0);
    engine->frame(1.0 / 60.0);
    root->getComponent<VehicleController>()->setInput({.throttle = 1.0f});
    state.ResumeTiming();
    for (int i = 0; i < 3600; ++i) engine->frame(1.0 / 60.0);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SimulatedMinute)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
