// A level's pickups as the renderer draws them: each spins as drawn while its
// object, and everything the game reads of it, stays where the track put it;
// the instanced batches draw exactly the pickups the view sees, each once.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/scenes/PickupMeshes.h"
#include "engine/physics/Colliders.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSettings.h"
#include "game/level/SceneryWidgets.h"
#include "tests/content/scenes/GameplaySceneFixture.h"

namespace {

std::vector<engine::GameObject*> pickupsOf(gameplayscene::Level& s, int level) {
  std::vector<engine::GameObject*> out;
  engine::GameObject& holder = s.at("Levels/Track" + std::to_string(level) + "/Pickups");
  for (std::size_t i = 0; i < holder.childCount(); ++i) out.push_back(holder.child(i));
  return out;
}

TEST(PickupDraw, PickupsSpinAsDrawnWhileTheirObjectsStayAsPlaced) {
  gameplayscene::Level s(1);
  const std::vector<engine::GameObject*> pickups = pickupsOf(s, 1);
  ASSERT_GT(pickups.size(), 10u);
  std::vector<glm::mat4> before;
  for (engine::GameObject* p : pickups) before.push_back(p->transform().worldMatrix());
  const double t0 = s.game.engine().clock().time();
  s.autopilot();
  s.game.seconds(1.0);
  const double t1 = s.game.engine().clock().time();
  ASSERT_GT(t1 - t0, 0.9);
  for (std::size_t i = 0; i < pickups.size(); ++i) {
    engine::GameObject& p = *pickups[i];
    if (!p.activeSelf()) continue;  // picked up on the way
    // What the game reads: the object's placement and its trigger's.
    EXPECT_EQ(p.transform().worldMatrix(), before[i]) << p.name() << " " << i << " was moved";
    const auto* trigger = p.getComponent<engine::physics::SphereCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    // What is drawn turns at the pickups' rate about the object's own Z axis.
    const auto* look = p.getComponent<engine::render::MeshRenderer>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->spin, glm::vec3(0.0f, 0.0f, game::roateobject::kDegreesPerSecond));
    const glm::mat4 a = look->drawnWorld(before[i], t0), b = look->drawnWorld(before[i], t1);
    const float turned = glm::degrees(glm::angle(glm::quat_cast(glm::mat3(glm::inverse(a) * b))));
    EXPECT_NEAR(turned, static_cast<float>(game::roateobject::kDegreesPerSecond * (t1 - t0)), 0.05f);
  }
}

TEST(PickupDraw, TheBatchesDrawEveryPickupTheViewSeesOnce) {
  gameplayscene::Level s(45);
  s.autopilot();
  s.game.seconds(3.0);
  engine::Engine& e = s.game.engine();
  engine::render::Gathered g;
  engine::Scene& scene = *e.scenes().activeScene();
  for (std::size_t i = 0; i < scene.rootCount(); ++i) engine::render::gather(*scene.root(i), e.clock().time(), g);
  ASSERT_NE(g.camera, nullptr);
  const auto* look = scene.findExtension<engine::render::RenderSettings>();
  ASSERT_NE(look, nullptr);
  const engine::render::ViewLimits view{
      engine::render::Frustum(engine::render::viewProjection(*g.camera, g.cameraWorld, 16.0f / 9.0f)),
      glm::vec3(g.cameraWorld[3]), look->fogDensity};

  const auto& meshes = content::scenes::pickupMeshes();
  const std::set<const engine::render::Mesh*> kinds{meshes.coin.get(), meshes.diamond.get(), meshes.heart.get()};
  // Each pickup judged on its own, as every pickup was drawn before batching.
  std::multiset<std::pair<float, float>> seen;
  std::vector<engine::render::DrawItem> opaque;
  for (engine::render::DrawItem item : g.items) {
    if (engine::render::cull(view, item) != engine::render::Cull::Drawn) continue;
    opaque.push_back(item);
    if (kinds.count(item.renderer->mesh.get())) seen.insert({item.world[3].x, item.world[3].z});
  }
  ASSERT_GT(seen.size(), 3u) << "the view ahead of the start shows no pickups to check";

  std::multiset<std::pair<float, float>> drawn;
  std::map<const engine::render::Mesh*, int> batchesPerKind;
  for (const engine::render::DrawBatch& b : engine::render::batchOpaque(opaque)) {
    if (!kinds.count(b.look->mesh.get())) continue;
    ++batchesPerKind[b.look->mesh.get()];
    for (const glm::mat4& w : b.worlds) drawn.insert({w[3].x, w[3].z});
  }
  EXPECT_EQ(drawn, seen) << "a pickup in view went missing or was drawn twice";
  for (const auto& [mesh, count] : batchesPerKind) EXPECT_EQ(count, 1) << "a kind of pickup took more than one draw";
}

}  // namespace
