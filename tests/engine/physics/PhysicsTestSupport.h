#pragma once
// A headless game with the physics module, a one-off scene built by the test,
// and the few objects physics tests are made of.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/kit/TestGame.h"

namespace physics_support {

using engine::GameObject;
using engine::Scene;
using engine::physics::BoxCollider;
using engine::physics::MeshCollider;
using engine::physics::PhysicsWorld;
using engine::physics::Rigidbody;
using engine::physics::SphereCollider;

struct Sim {
  engine::physics::PhysicsModule physics;  // before the game: it must outlive the engine's calls
  kit::TestGame game;

  explicit Sim(std::function<void(Scene&)> build, engine::EngineConfig config = {}) : game(config) {
    game.engine().addModule(physics);
    game.engine().scenes().registerScene(0, "T", engine::SimpleSceneBuilder(std::move(build)));
    game.engine().scenes().loadScene(0);
    game.frames(1);
  }
  Scene& scene() { return *game.engine().scenes().activeScene(); }
  PhysicsWorld& world() { return scene().extension<PhysicsWorld>(); }
  GameObject& at(std::string_view path) { return *game.find(path); }
  Rigidbody& body(std::string_view path) { return *at(path).getComponent<Rigidbody>(); }
};

inline GameObject& box(Scene& s, std::string name, glm::vec3 pos, glm::vec3 size, GameObject* parent = nullptr) {
  GameObject& g = s.createObject(std::move(name), parent);
  g.transform().setLocalPosition(pos);
  g.addComponent<BoxCollider>().size = size;
  return g;
}

inline GameObject& trigger(Scene& s, std::string name, glm::vec3 pos, glm::vec3 size, GameObject* parent = nullptr) {
  GameObject& g = box(s, std::move(name), pos, size, parent);
  g.getComponent<BoxCollider>()->isTrigger = true;
  return g;
}

// A dynamic ball: the collider first, then the body.
inline GameObject& ball(Scene& s, std::string name, glm::vec3 pos, float radius = 0.5f) {
  GameObject& g = s.createObject(std::move(name));
  g.transform().setLocalPosition(pos);
  g.addComponent<SphereCollider>().radius = radius;
  g.addComponent<Rigidbody>();
  return g;
}

// A flat square of two triangles at height y, `half` metres each way.
inline GameObject& meshFloor(Scene& s, std::string name, float y, float half) {
  GameObject& g = s.createObject(std::move(name));
  auto& m = g.addComponent<MeshCollider>();
  m.vertices = {{-half, y, -half}, {half, y, -half}, {half, y, half}, {-half, y, half}};
  m.indices = {0, 2, 1, 0, 3, 2};
  return g;
}

using Journal = std::vector<std::string>;

// Writes "object<-other's tag" for each trigger enter it receives.
class Witness : public engine::Behaviour<Witness> {
 public:
  explicit Witness(Journal& j) : journal_(&j) {}
  void OnTriggerEnter(GameObject& other) override { journal_->push_back(gameObject().name() + "<-" + other.tag()); }

 private:
  Journal* journal_;
};

// The triangles of a deck slab as the track builds one: rings of four
// corners (top left, top right, bottom right, bottom left), its sides joined
// ring to ring and both ends closed.
inline std::vector<std::uint32_t> closedSlabIndices(int rings) {
  std::vector<std::uint32_t> out;
  const auto at = [](int ring, int corner) { return static_cast<std::uint32_t>(ring * 4 + corner); };
  for (int i = 0; i + 1 < rings; ++i)
    for (int k = 0; k < 4; ++k) {
      const int n = (k + 1) % 4;
      out.insert(out.end(), {at(i, k), at(i + 1, k), at(i, n), at(i, n), at(i + 1, k), at(i + 1, n)});
    }
  const int last = rings - 1;
  out.insert(out.end(), {at(0, 0), at(0, 1), at(0, 2), at(0, 0), at(0, 2), at(0, 3)});
  out.insert(out.end(), {at(last, 0), at(last, 2), at(last, 1), at(last, 0), at(last, 3), at(last, 2)});
  return out;
}

}  // namespace physics_support
