// The decoration density thins the scenery piece by piece: full density is
// the scenery as it always was, each step down only takes pieces away (what
// stays stands where it stood), and a change of the setting shows on the
// level being driven at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/scenes/Scenery.h"
#include "content/track/Generator.h"
#include "content/track/LevelTable.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "tests/content/scenes/GameplaySceneFixture.h"

namespace {

using content::scenes::buildScenery;
using engine::render::Mesh;

using Triangle = std::array<float, 9>;

// Reduces a mesh to its triangles as nine exact floats each, so two meshes compare equal whatever
// order their triangles were added in. The order of corners within a triangle still counts, and a
// triangle drawn twice is kept twice.
std::multiset<Triangle> trianglesOf(const Mesh& m) {
  std::multiset<Triangle> out;
  // Testing t + 2 keeps an empty index list from wrapping below zero, as size() - 2 would.
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    Triangle tri;
    for (std::size_t k = 0; k < 3; ++k)
      for (int c = 0; c < 3; ++c) tri[k * 3 + static_cast<std::size_t>(c)] = m.positions[m.indices[t + k]][c];
    out.insert(tri);
  }
  return out;
}

// std::includes needs both ranges sorted, which a multiset gives. It respects duplicates: a
// triangle held twice in `part` must be at least twice in `whole`. An empty `part` passes.
bool within(const std::multiset<Triangle>& part, const std::multiset<Triangle>& whole) {
  return std::includes(whole.begin(), whole.end(), part.begin(), part.end());
}

class Density : public ::testing::TestWithParam<int> {};

TEST_P(Density, EachStepDownOnlyTakesPiecesAway) {
  const int level = GetParam();
  const auto path = content::track::generateTrack(level).centreline;
  const int theme = content::track::levelSpec(level).theme;
  const auto full = buildScenery(path, theme, level);
  const auto same = buildScenery(path, theme, level, 1.0f);
  EXPECT_EQ(trianglesOf(*same.body), trianglesOf(*full.body)) << "full density changed the scenery";
  EXPECT_EQ(trianglesOf(*same.lights), trianglesOf(*full.lights));

  // These hold the triangles of the previous step, not of full density, so a piece dropped at 0.5
  // that came back at 0.25 fails.
  auto body = trianglesOf(*full.body), lights = trianglesOf(*full.lights);
  for (float density : {0.75f, 0.5f, 0.25f, 0.0f}) {
    const auto thin = buildScenery(path, theme, level, density);
    const auto b = trianglesOf(*thin.body), l = trianglesOf(*thin.lights);
    EXPECT_TRUE(within(b, body)) << "at " << density << " a piece moved or appeared";
    EXPECT_TRUE(within(l, lights)) << "at " << density << " a light moved or appeared";
    // Multiplying before dividing matters in whole numbers: 1000 triangles give a limit of 600,
    // while 6 / 10 on its own is 0.
    if (density == 0.25f) {
      EXPECT_LT(b.size() + l.size(), (full.body->triangleCount() + full.lights->triangleCount()) * 6 / 10)
          << "a quarter of the pieces kept most of the triangles";
    }
    body = b;
    lights = l;
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, Density, ::testing::Values(5, 15, 25, 35, 45));

// Renderers without a mesh add nothing. `level` must be the one the fixture was built with, as it
// picks the track by path.
std::size_t sceneryTriangles(gameplayscene::Level& s, int level) {
  std::size_t n = 0;
  for (const auto* mr : s.at("Levels/Track" + std::to_string(level) + "/Scenery")
                            .getComponentsInChildren<engine::render::MeshRenderer>())
    if (mr->mesh) n += mr->mesh->triangleCount();
  return n;
}

TEST(Density, AChangeShowsOnTheLevelBeingDrivenAtOnce) {
  gameplayscene::Level s(45);
  engine::render::QualitySettings quality;
  s.game.engine().provide<engine::render::QualitySettings>(&quality);
  s.game.frames(1);
  const std::size_t full = sceneryTriangles(s, 45);
  ASSERT_GT(full, 1000u);
  // The setting is in percent, where buildScenery takes a fraction.
  quality.decorationDensity = 25;
  s.game.frames(1);
  const std::size_t thin = sceneryTriangles(s, 45);
  EXPECT_LT(thin, full * 6 / 10);
  quality.decorationDensity = 100;
  s.game.frames(1);
  EXPECT_EQ(sceneryTriangles(s, 45), full);
  // `quality` is declared after the level and so destroyed before it; the engine has to drop the
  // pointer first.
  s.game.engine().provide<engine::render::QualitySettings>(nullptr);
}

}  // namespace
