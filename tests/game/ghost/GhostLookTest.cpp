#include "game/ghost/GhostLook.h"

#include <map>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"

namespace game::ghost {
namespace {

using engine::GameObject;
using engine::render::Mesh;
using engine::render::MeshRenderer;

const glm::vec4 kBlue{0.2f, 0.3f, 0.9f, 1.0f};
const glm::vec4 kBlack{0.1f, 0.1f, 0.1f, 1.0f};
const glm::vec4 kRimTint{1.0f, 0.5f, 0.5f, 1.0f};

// The same mesh with its arrays freed, as a window's upload leaves it.
std::shared_ptr<const Mesh> uploaded(const std::shared_ptr<const Mesh>& m) {
  auto gone = std::make_shared<Mesh>(*m);
  gone->dropCpuData();
  return gone;
}

// A jeep as the scenes build one: a body of 4 x 1 x 2 and four wheels (one of
// them tinted), the axle turned to run along Z, plus a part that shows nothing.
struct JeepRig {
  engine::Engine engine;
  engine::Scene scene{engine, 0, "t"};
  std::shared_ptr<const Mesh> body = engine::render::makeBox({4, 1, 2}, kBlue);
  std::shared_ptr<const Mesh> wheel = engine::render::makeCylinder(0.5f, 0.4f, 8, kBlack);
  GameObject& jeep = scene.createObject("Jeep");
  std::vector<GameObject*> wheels;

  void build(const std::shared_ptr<const Mesh>& bodyMesh, const std::shared_ptr<const Mesh>& wheelMesh) {
    jeep.addComponent<MeshRenderer>(bodyMesh);
    scene.createObject("Anchor", &jeep);
    for (const glm::vec3 at : {glm::vec3(-1.5f, 0, 1), glm::vec3(1.5f, 0, 1), glm::vec3(-1.5f, 0, -1),
                               glm::vec3(1.5f, 0, -1)}) {
      GameObject& w = scene.createObject("Wheel", &jeep);
      w.transform().setLocalPosition(at);
      w.transform().setLocalEulerAngles({0, 90, 0});
      w.addComponent<MeshRenderer>(wheelMesh);
      wheels.push_back(&w);
    }
    wheels.front()->getComponent<MeshRenderer>()->material.color = kRimTint;
  }
};
struct JeepFixture : testing::Test, JeepRig {};

// Each mesh built again from its uploaded copy, counting how often each is asked for.
struct Rebuilds {
  std::map<const Mesh*, std::shared_ptr<const Mesh>> sources;
  std::map<const Mesh*, int> asked;
  MeshRebuild fn() {
    return [this](const Mesh& shown) -> std::shared_ptr<const Mesh> {
      ++asked[&shown];
      const auto it = sources.find(&shown);
      return it == sources.end() ? nullptr : std::make_shared<const Mesh>(*it->second);
    };
  }
};

TEST_F(JeepFixture, GathersTheBodyAndEveryWheelWhereItSits) {
  build(body, wheel);
  const auto look = mergedLook(jeep, nullptr);
  ASSERT_TRUE(look);
  EXPECT_EQ(look->triangleCount(), body->triangleCount() + 4 * wheel->triangleCount());
  // Turned, the wheels' axles run along Z: 0.4 wide across Z, 1 high, 1 long in X.
  EXPECT_NEAR(look->boundsMin.x, -2.0f, 1e-5f);
  EXPECT_NEAR(look->boundsMax.z, 1.2f, 1e-5f);
  EXPECT_NEAR(look->boundsMin.y, -0.5f, 1e-5f);
  // The tinted wheel's vertices carry its tint; the body's keep their own colour.
  std::size_t tinted = 0, blue = 0;
  for (const glm::u8vec4 c : look->colors) {
    tinted += c == Mesh::packColor(kBlack * kRimTint);
    blue += c == Mesh::packColor(kBlue);
  }
  EXPECT_EQ(tinted, wheel->vertexCount());
  EXPECT_EQ(blue, body->vertexCount());
}

// Parts whose arrays went to the GPU: the ghost is made of the rebuilt ones,
// vertex for vertex what it would have been, each mesh rebuilt once.
TEST_F(JeepFixture, PartsOnTheGpuAreReadFromTheirRebuilds) {
  JeepRig direct;
  direct.build(body, wheel);
  const auto expected = mergedLook(direct.jeep, nullptr);

  const auto bodyGone = uploaded(body), wheelGone = uploaded(wheel);
  build(bodyGone, wheelGone);
  Rebuilds r;
  r.sources = {{bodyGone.get(), body}, {wheelGone.get(), wheel}};
  const auto look = mergedLook(jeep, r.fn());
  ASSERT_TRUE(look && expected);
  EXPECT_EQ(look->positions, expected->positions);
  EXPECT_EQ(look->colors, expected->colors);
  EXPECT_EQ(look->indices, expected->indices);
  EXPECT_EQ(r.asked[bodyGone.get()], 1);
  EXPECT_EQ(r.asked[wheelGone.get()], 1);
}

// Without the vertices of every part there is no merged look (the ghost then
// shows the parts one by one): nothing half built.
TEST_F(JeepFixture, NoLookWithoutEveryPartsVertices) {
  const auto bodyGone = uploaded(body), wheelGone = uploaded(wheel);
  build(bodyGone, wheelGone);
  EXPECT_EQ(mergedLook(jeep, nullptr), nullptr);
  Rebuilds onlyBody;
  onlyBody.sources = {{bodyGone.get(), body}};
  EXPECT_EQ(mergedLook(jeep, onlyBody.fn()), nullptr);
  Rebuilds emptyRebuild;
  emptyRebuild.sources = {{bodyGone.get(), uploaded(body)}, {wheelGone.get(), wheel}};
  EXPECT_EQ(mergedLook(jeep, emptyRebuild.fn()), nullptr);
}

TEST_F(JeepFixture, NoLookForAPartWithPartsOfItsOwn) {
  build(body, wheel);
  scene.createObject("Hubcap", wheels.back()).addComponent<MeshRenderer>(wheel);
  EXPECT_EQ(mergedLook(jeep, nullptr), nullptr);
}

}  // namespace
}  // namespace game::ghost
