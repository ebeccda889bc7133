// What a frame draws, worked out before any GL call: a spinning mesh drawn at
// the angle its game time implies, the fog's reach that culling may not cut
// into, and the batches that draw every copy of a mesh in one call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

using namespace engine::render;

namespace {

// How far apart two placements' axes point: about the angle between them in
// radians (1e-4 is well under a hundredth of a degree).
float axesApart(const glm::mat4& a, const glm::mat4& b) {
  float most = 0.0f;
  for (int c = 0; c < 3; ++c) most = std::max(most, glm::length(glm::vec3(a[c]) - glm::vec3(b[c])));
  return most;
}

// A pickup as the track places it: at a spot, turned upright and along the road.
glm::mat4 placed() { return placement({12.0f, 3.0f, -40.0f}, {-90.0f, 35.0f, 0.0f}); }

struct SpinCase {
  double time;
  float expectedDegrees;  // about the local Z axis from the placed turn
};

class Spin : public ::testing::TestWithParam<SpinCase> {};

TEST_P(Spin, AMeshIsDrawnAtTheAngleItsGameTimeImplies) {
  const SpinCase c = GetParam();
  MeshRenderer look;
  look.spin = {0.0f, 0.0f, 50.0f};
  const glm::mat4 drawn = look.drawnWorld(placed(), c.time);
  const glm::mat4 expected = placed() * glm::mat4_cast(engine::quatFromEuler({0.0f, 0.0f, c.expectedDegrees}));
  EXPECT_LT(axesApart(drawn, expected), 1e-4f) << "at " << c.time << " s";
  // It turns on the spot: the object's position is where it is drawn.
  EXPECT_LT(glm::length(glm::vec3(drawn[3]) - glm::vec3(placed()[3])), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Times, Spin,
                         ::testing::Values(SpinCase{0.0, 0.0f}, SpinCase{0.15, 7.5f}, SpinCase{1.0, 50.0f},
                                           SpinCase{7.2, 0.0f},  // a whole turn
                                           SpinCase{9.0, 90.0f},
                                           // An hour in, the angle is as exact as at the start.
                                           SpinCase{3600.0 + 0.15, 7.5f}));

TEST(Spin, TheSameAsTurningTheObjectByEveryFramesStep) {
  // The turn the pickups' objects used to be given, a frame's step at a time.
  MeshRenderer look;
  look.spin = {0.0f, 0.0f, 50.0f};
  glm::quat stepped = glm::quat_cast(glm::mat3(placed()));
  const glm::quat step = engine::quatFromEuler({0.0f, 0.0f, 50.0f / 60.0f});
  for (int frame = 1; frame <= 500; ++frame) stepped = glm::normalize(stepped * step);
  const glm::mat4 drawn = look.drawnWorld(placed(), 500.0 / 60.0);
  EXPECT_LT(axesApart(drawn, glm::mat4_cast(stepped)), 1e-3f);
}

TEST(Spin, AMeshWithoutSpinIsDrawnAsPlaced) {
  MeshRenderer look;
  EXPECT_EQ(look.drawnWorld(placed(), 123.4), placed());
}

// The mesh shader's fog at a distance, as in the fragment shader.
// The share of a thing's colour the mesh shader leaves at a distance: its
// fragment stage's sum, written out on the CPU.
float fogLeft(float distance, float density, bool unlit) {
  return std::exp2(distance * distance * fogExponent(density, unlit));
}

// The fog as it was first written, one pixel's colour at a time: the distance
// scaled by the density (lights seen 0.55 as deep), squared, and the fog's
// share 1 - exp(-x^2) mixed over the thing's own colour.
glm::vec3 foggedByDistance(glm::vec3 own, glm::vec3 fog, float distance, float density, bool unlit) {
  const float d = distance * density * (1.0f - 0.45f * (unlit ? 1.0f : 0.0f));
  const float share = 1.0f - std::exp(-d * d);
  return own + (fog - own) * share;
}

struct FogCase {
  float density;
  bool unlit;
};

class FogReach : public ::testing::TestWithParam<FogCase> {};

TEST_P(FogReach, CutsOnlyWhereTheFogHasHiddenEverything) {
  const FogCase c = GetParam();
  const float reach = fogReach(c.density, c.unlit);
  // Past the reach, under half a step of an 8-bit colour shows through;
  // a tenth nearer, more than that does: it is still visible and is kept.
  EXPECT_LT(fogLeft(reach, c.density, c.unlit), 0.5f / 255.0f);
  EXPECT_GT(fogLeft(reach * 0.9f, c.density, c.unlit), 0.5f / 255.0f);
}

INSTANTIATE_TEST_SUITE_P(Densities, FogReach,
                         ::testing::Values(FogCase{0.0016f, false}, FogCase{0.0026f, false}, FogCase{0.002f, true},
                                           FogCase{0.005f, false}, FogCase{0.005f, true}));

struct FogPixelCase {
  float density;
  bool unlit;
  float distance;
};

class FogPixel : public ::testing::TestWithParam<FogPixelCase> {};

// The shader's one-number fog gives every pixel the colour the distance form
// gives it, near, mid-way and deep in the haze, lit and unlit.
TEST_P(FogPixel, MatchesTheDistanceForm) {
  const FogPixelCase c = GetParam();
  const glm::vec3 own(0.9f, 0.35f, 0.1f), fog(0.2f, 0.3f, 0.6f);
  const glm::vec3 expected = foggedByDistance(own, fog, c.distance, c.density, c.unlit);
  const float kept = fogLeft(c.distance, c.density, c.unlit);
  const glm::vec3 drawn = fog + (own - fog) * kept;
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(drawn[i], expected[i], 1e-5f) << "channel " << i;
}

INSTANTIATE_TEST_SUITE_P(Distances, FogPixel,
                         ::testing::Values(FogPixelCase{0.0021f, false, 0.0f}, FogPixelCase{0.0021f, false, 40.0f},
                                           FogPixelCase{0.0021f, false, 400.0f}, FogPixelCase{0.0021f, true, 400.0f},
                                           FogPixelCase{0.0021f, false, 1400.0f}, FogPixelCase{0.0021f, true, 1400.0f},
                                           // the shortest draw distance thickens the fog 2.5 times
                                           FogPixelCase{0.00525f, false, 300.0f}, FogPixelCase{0.00525f, true, 900.0f}));

TEST(FogPixel, WithoutFogEveryDistanceKeepsItsColour) {
  for (float d : {0.0f, 100.0f, 1500.0f, 1.0e5f}) {
    EXPECT_EQ(fogLeft(d, 0.0f, false), 1.0f) << d;
    EXPECT_EQ(fogLeft(d, 0.0f, true), 1.0f) << d;
  }
}

TEST(FogReach, WithoutFogNothingIsCutForDistance) {
  EXPECT_TRUE(std::isinf(fogReach(0.0f, false)));
  EXPECT_TRUE(std::isinf(fogReach(0.0f, true)));
}

// A camera at the origin looking along +Z, far plane 5 km.
ViewLimits lookingAhead(float fogDensity) {
  Camera cam;
  cam.farPlane = 5000.0f;
  return ViewLimits{Frustum(viewProjection(cam, glm::mat4(1.0f), 16.0f / 9.0f)), glm::vec3(0.0f), fogDensity};
}

struct CullCase {
  const char* what;
  float boxSize;
  glm::vec3 at;
  bool unlit;
  Cull expected;
};

class Culling : public ::testing::TestWithParam<CullCase> {};

TEST_P(Culling, KeepsAnythingPartlyInsideTheFoggedRange) {
  const CullCase c = GetParam();
  const auto mesh = makeBox(glm::vec3(c.boxSize), glm::vec4(1.0f));
  MeshRenderer look(mesh);
  look.material.unlit = c.unlit;
  DrawItem item{&look, glm::translate(glm::mat4(1.0f), c.at)};
  const float density = 0.002f;  // reach about 1250 m, 2270 m for lights
  EXPECT_EQ(cull(lookingAhead(density), item), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Culling,
    ::testing::Values(CullCase{"a box well inside the haze", 4.0f, {0, -60, 600}, false, Cull::Drawn},
                      CullCase{"a small box past the reach", 4.0f, {0, -60, 1400}, false, Cull::Fogged},
                      // Its centre lies past the reach, its near side inside.
                      CullCase{"a mountain reaching into the range", 100.0f, {0, -200, 1300}, false, Cull::Drawn},
                      // Fogged through, it still stands against the sky.
                      CullCase{"a tower past the reach rising above the eye", 40.0f, {0, 0, 1400}, false, Cull::Drawn},
                      CullCase{"a light as far off, which shines through", 4.0f, {0, -60, 1400}, true, Cull::Drawn},
                      CullCase{"a light past its own reach", 4.0f, {0, -60, 2400}, true, Cull::Fogged},
                      CullCase{"a box behind the camera", 4.0f, {0, 0, -50}, false, Cull::OutOfView}));

TEST(Culling, AShorterDrawDistanceIsAThickerFog) {
  const auto mesh = makeBox(glm::vec3(4.0f), glm::vec4(1.0f));
  MeshRenderer look(mesh);
  DrawItem item{&look, glm::translate(glm::mat4(1.0f), glm::vec3(0, -60, 800))};
  EXPECT_EQ(cull(lookingAhead(0.002f), item), Cull::Drawn);
  EXPECT_EQ(cull(lookingAhead(0.002f / 0.4f), item), Cull::Fogged);
}

TEST(Batches, EveryItemIsDrawnOnceInABatchOfItsMeshAndMaterial) {
  const auto coin = makeCylinder(0.5f, 0.1f, 12, glm::vec4(1.0f));
  const auto gem = makeSphere(0.5f, 6, 2, glm::vec4(1.0f));
  MeshRenderer coinLook(coin), brightCoin(coin), gemLook(gem);
  brightCoin.material.emissive = 0.8f;
  std::vector<DrawItem> items;
  std::set<std::pair<const MeshRenderer*, float>> wanted;
  auto add = [&](const MeshRenderer& r, glm::mat4 world) {
    items.push_back({&r, world, static_cast<float>(items.size())});
    wanted.insert({&r, world[3].x});
  };
  for (int i = 0; i < 40; ++i) add(coinLook, glm::translate(glm::mat4(1.0f), glm::vec3(static_cast<float>(i), 0, 0)));
  for (int i = 0; i < 5; ++i) add(gemLook, glm::translate(glm::mat4(1.0f), glm::vec3(100.0f + static_cast<float>(i), 0, 0)));
  add(brightCoin, glm::translate(glm::mat4(1.0f), glm::vec3(200, 0, 0)));
  // A mirrored copy winds its faces the other way: it cannot share a draw.
  add(coinLook, glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(300, 0, 0)), glm::vec3(-1, 1, 1)));

  const std::vector<DrawBatch> batches = batchOpaque(items);
  // The coins, the gems, the brighter coin, the mirrored coin.
  ASSERT_EQ(batches.size(), 4u);
  std::set<std::pair<const MeshRenderer*, float>> drawn;
  std::size_t instances = 0;
  for (const DrawBatch& b : batches) {
    instances += b.worlds.size();
    for (const glm::mat4& w : b.worlds) {
      EXPECT_EQ(glm::determinant(glm::mat3(w)) < 0.0f, b.mirrored);
      drawn.insert({b.look, w[3].x});
    }
  }
  EXPECT_EQ(instances, items.size()) << "an item was dropped or drawn twice";
  // Each with the look it was given, at the place it was given.
  EXPECT_EQ(drawn, wanted);
}

}  // namespace
