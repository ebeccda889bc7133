// The shapes a track repeats (coins, gems, hearts, gate poles) are one mesh
// each, shared by every copy, not built again per copy.
#include <gtest/gtest.h>

#include <map>

#include "content/scenes/PickupMeshes.h"
#include "content/scenes/TrackBuilder.h"
#include "content/track/Generator.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "tests/kit/TestGame.h"

namespace {

using content::scenes::pickupMeshes;

class TrackMeshes : public ::testing::TestWithParam<int> {};

TEST_P(TrackMeshes, RepeatedShapesAreOneSharedMeshEach) {
  const int level = GetParam();
  kit::TestGame game;
  engine::Engine& e = game.engine();
  // The level is captured by value, so the stored builder doesn't depend on this local when the
  // scene is built later.
  e.scenes().registerScene(0, "Track", [level](engine::Scene& s) {
    content::scenes::buildTrack(s, s.createObject("Track"), content::track::generateTrack(level), 0);
  });
  e.scenes().loadScene(0);
  game.frames(1);
  engine::GameObject* track = game.find("Track");
  ASSERT_NE(track, nullptr);

  // Raw pointers as keys compare identity and add no reference, which would upset the use counts
  // checked below.
  std::map<const engine::render::Mesh*, int> pickupsByMesh;
  for (const auto* mr : track->find("Pickups")->getComponentsInChildren<engine::render::MeshRenderer>(true))
    ++pickupsByMesh[mr->mesh.get()];
  const auto& shared = pickupMeshes();
  int shown = 0;
  for (const auto& [mesh, count] : pickupsByMesh) {
    EXPECT_TRUE(mesh == shared.coin.get() || mesh == shared.diamond.get() || mesh == shared.heart.get())
        << count << " pickups drawn with a mesh of their own";
    shown += count;
  }
  // If no pickup uses the coin mesh, the lookup inserts 0 and the next check fails cleanly.
  const int coins = pickupsByMesh[shared.coin.get()];
  EXPECT_GT(coins, 10);
  // The process-wide set holds one reference, each coin's renderer another.
  EXPECT_EQ(shared.coin.use_count(), coins + 1);
  EXPECT_GT(shown, coins - 1);

  int poles = 0;
  for (const auto* mr : track->find("Markers")->getComponentsInChildren<engine::render::MeshRenderer>(true))
    if (mr->gameObject().name() == "Pole") {
      // Compares pointers, not geometry: an identical pole built separately would fail.
      EXPECT_EQ(mr->mesh, shared.pole);
      ++poles;
    }
  EXPECT_GE(poles, 4) << "a start and a finish gate at least";
  // Four poles must give a count of 5; a pole mesh held by a renderer outside Markers would also
  // break this.
  EXPECT_EQ(shared.pole.use_count(), poles + 1);
  // Shut down only after counting. The mesh set outlives this test, so references left by one
  // level would inflate the next level's counts.
  e.scenes().shutdown();
}

INSTANTIATE_TEST_SUITE_P(Levels, TrackMeshes, ::testing::Values(1, 45));

}  // namespace
