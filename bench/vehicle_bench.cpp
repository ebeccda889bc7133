// One frame (one fixed step: four physics substeps) of a jeep driving flat out
// on a straight: on one long track piece, and on a track cut into 200 pieces
// (more for the wheel rays and the chassis sweep to sort through).
#include <benchmark/benchmark.h>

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
    g.transform().localPosition = {0.0f, -1.0f, (static_cast<float>(i) + 0.5f) * each - 10.0f};
    g.addComponent<BoxCollider>().size = {20.0f, 2.0f, each};
  }
}

GameObject& jeep(Scene& s) {
  GameObject& root = s.createObject("Jeep");
  root.transform().localPosition = {0.0f, 0.05f, 0.0f};
  auto& box = root.addComponent<BoxCollider>();
  box.size = {1.8f, 0.8f, 4.0f};
  box.center = {0.0f, 0.9f, 0.0f};
  auto& rb = root.addComponent<Rigidbody>();
  rb.mass = 1500.0f;
  rb.centerOfMass = {0.0f, 0.55f, 0.0f};
  rb.continuousCollision = true;
  auto wheel = [&](const char* n, float x, float z) {
    GameObject& w = s.createObject(n, &root);
    w.transform().localPosition = {x, 0.4f, z};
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

void BM_DrivingJeepFrame(benchmark::State& state) {
  engine::physics::PhysicsModule physics;  // outlives the engine
  engine::Engine engine;
  engine.addModule(physics);
  GameObject* root = nullptr;
  const int pieces = static_cast<int>(state.range(0));
  engine.scenes().registerScene(0, "Bench", engine::SimpleSceneBuilder([&](Scene& s) {
    track(s, pieces);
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

BENCHMARK(BM_DrivingJeepFrame)->Arg(1)->Arg(200);

BENCHMARK_MAIN();
