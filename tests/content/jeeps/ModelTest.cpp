#include "content/jeeps/JeepModel.h"

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

namespace content::jeeps {
namespace {

using engine::render::Mesh;

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Everything the renderer and the flat shading rely on.
void expectWellFormed(const Mesh& m, std::size_t maxTriangles) {
  ASSERT_FALSE(m.positions.empty());
  ASSERT_EQ(m.normals.size(), m.positions.size());
  ASSERT_EQ(m.colors.size(), m.positions.size());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  EXPECT_LT(m.triangleCount(), maxTriangles);
  for (std::size_t i = 0; i < m.positions.size(); ++i) {
    ASSERT_TRUE(finite(m.positions[i]) && finite(m.normal(i))) << "vertex " << i;
    ASSERT_NEAR(glm::length(m.normal(i)), 1.0f, 1e-4f) << "vertex " << i;
  }
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    const std::uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    ASSERT_TRUE(a < m.positions.size() && b < m.positions.size() && c < m.positions.size()) << "triangle " << t / 3;
    const glm::vec3 cross = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    // No slivers, and each face winds the way its normal points (so it faces outward).
    ASSERT_GT(glm::length(cross), 1e-7f) << "triangle " << t / 3 << " has no area";
    const glm::vec3 n = glm::normalize(cross);
    for (const std::uint32_t v : {a, b, c})
      ASSERT_GT(glm::dot(n, m.normal(v)), 0.99f) << "triangle " << t / 3 << " winds against its normal";
  }
}

class EachJeep : public testing::TestWithParam<int> {
 protected:
  const JeepEntry& entry() const { return jeep(GetParam()); }
};

TEST_P(EachJeep, MeshesAreWellFormedAndLight) {
  const JeepMeshes m = makeJeepMeshes(GetParam());
  ASSERT_TRUE(m.body && m.wheel);
  {
    SCOPED_TRACE("body");
    expectWellFormed(*m.body, 3000);
  }
  {
    SCOPED_TRACE("wheel");
    expectWellFormed(*m.wheel, 600);
  }
}

// The body fills the size the catalogue gives, bumpers to spare wheel, and
// stays within the collider's footprint and off the ground.
TEST_P(EachJeep, BodyFillsItsFootprint) {
  const JeepMeshes kept = makeJeepMeshes(GetParam());
  const Mesh& body = *kept.body;
  const JeepLayout l = layoutOf(entry());
  const glm::vec3 half = 0.5f * l.chassisSize;
  constexpr float kMargin = 0.02f;
  EXPECT_LE(body.boundsMax.x, l.chassisCenter.x + half.x + kMargin);
  EXPECT_GE(body.boundsMin.x, l.chassisCenter.x - half.x - kMargin);
  EXPECT_LE(body.boundsMax.z, l.chassisCenter.z + half.z + kMargin);
  EXPECT_GE(body.boundsMin.z, l.chassisCenter.z - half.z - kMargin);
  EXPECT_GE(body.boundsMax.z - body.boundsMin.z, 0.97f * entry().shape.length);
  EXPECT_GE(body.boundsMax.x - body.boundsMin.x, 0.97f * entry().shape.width);
  EXPECT_GT(body.boundsMin.y, 0.1f);
  // The roof (and what is on it) stays near the collider's top.
  EXPECT_LE(body.boundsMax.y, l.chassisCenter.y + half.y + 0.45f);
  EXPECT_GE(body.boundsMax.y, l.chassisCenter.y + half.y - 0.05f);
}

// No part of the body reaches into the space a tyre turns in (with a little
// room to bounce), at any of the four wheels.
TEST_P(EachJeep, TyresTurnFreeOfTheBody) {
  const JeepMeshes kept = makeJeepMeshes(GetParam());
  const Mesh& body = *kept.body;
  const JeepLayout l = layoutOf(entry());
  for (const glm::vec3& w : l.wheels) {
    for (const glm::vec3& p : body.positions) {
      const glm::vec3 d = p - w;
      const bool inside = std::fabs(d.x) < 0.5f * l.wheelWidth && std::hypot(d.y, d.z) < l.wheelRadius + 0.015f;
      ASSERT_FALSE(inside) << "body point (" << p.x << ", " << p.y << ", " << p.z << ") inside the tyre at z = " << w.z;
    }
  }
}

// The wheel rolls on the catalogue's radius (so it meets the ground where the
// physics puts it), fits its width, and carries its hub on +X.
TEST_P(EachJeep, WheelRollsOnItsRadius) {
  const JeepMeshes kept = makeJeepMeshes(GetParam());
  const Mesh& wheel = *kept.wheel;
  const JeepLayout l = layoutOf(entry());
  float reach = 0.0f, sumX = 0.0f;
  for (const glm::vec3& p : wheel.positions) {
    reach = std::max(reach, std::hypot(p.y, p.z));
    sumX += p.x;
  }
  EXPECT_LE(reach, l.wheelRadius + 1e-4f);
  EXPECT_GE(reach, l.wheelRadius - 0.005f);
  EXPECT_NEAR(wheel.boundsMin.y, -l.wheelRadius, 0.01f);
  EXPECT_LE(wheel.boundsMax.x, 0.5f * l.wheelWidth + 1e-4f);
  EXPECT_GE(wheel.boundsMin.x, -0.5f * l.wheelWidth - 1e-4f);
  EXPECT_GT(sumX / static_cast<float>(wheel.positions.size()), 0.0f) << "rim and hub should be on +X";
}

// The colour covering most of the body is its catalogue paint.
TEST_P(EachJeep, BodyWearsItsPaint) {
  const JeepMeshes kept = makeJeepMeshes(GetParam());
  const Mesh& body = *kept.body;
  std::map<std::tuple<float, float, float>, float> area;
  for (std::size_t t = 0; t < body.indices.size(); t += 3) {
    const glm::vec3 a = body.positions[body.indices[t]], b = body.positions[body.indices[t + 1]],
                    c = body.positions[body.indices[t + 2]];
    const glm::vec4 col = body.color(body.indices[t]);
    area[{col.r, col.g, col.b}] += 0.5f * glm::length(glm::cross(b - a, c - a));
  }
  auto top = area.begin();
  for (auto it = area.begin(); it != area.end(); ++it)
    if (it->second > top->second) top = it;
  const auto [r, g, b] = top->first;
  // Within a step of the eight bits a colour is stored in.
  EXPECT_LT(glm::distance(glm::vec3(r, g, b), entry().paint), 1.0f / 255.0f);
}

INSTANTIATE_TEST_SUITE_P(Garage, EachJeep, testing::Range(0, kJeepCount),
                         [](const testing::TestParamInfo<int>& i) { return std::string(jeep(i.param).name); });

TEST(JeepMeshes, AreBuiltOnceAndShared) {
  const JeepMeshes a = makeJeepMeshes(3), b = makeJeepMeshes(3), other = makeJeepMeshes(4);
  EXPECT_EQ(a.body, b.body);
  EXPECT_EQ(a.wheel, b.wheel);
  EXPECT_NE(a.body, other.body);
  EXPECT_EQ(makeJeepMeshes(-5).body, makeJeepMeshes(0).body);
  EXPECT_EQ(makeJeepMeshes(kJeepCount).wheel, makeJeepMeshes(0).wheel);
}

// What a window's upload does to a mesh it has put on the GPU.
void dropAsUploaded(const std::shared_ptr<const Mesh>& m) { const_cast<Mesh&>(*m).dropCpuData(); }

void expectSameMesh(const Mesh& a, const Mesh& b) {
  EXPECT_EQ(a.positions, b.positions);
  EXPECT_EQ(a.normals, b.normals);
  EXPECT_EQ(a.colors, b.colors);
  EXPECT_EQ(a.indices, b.indices);
}

// The next window's renderer uploads from the vertices: once no scene shows a
// jeep, the one whose vertices went to the last window's GPU is not handed out again.
TEST(JeepMeshes, OnceNoSceneHoldsThemTheyAreBuiltAgainWithTheirVertices) {
  std::shared_ptr<const Mesh> firstBody;
  {
    const JeepMeshes shown = makeJeepMeshes(2);
    firstBody = std::make_shared<const Mesh>(*shown.body);
    dropAsUploaded(shown.body);
    dropAsUploaded(shown.wheel);
    // While a scene shows them, a second scene shares them as they are.
    EXPECT_EQ(makeJeepMeshes(2).body, shown.body);
  }
  const JeepMeshes again = makeJeepMeshes(2);
  ASSERT_TRUE(again.body->hasCpuData());
  ASSERT_TRUE(again.wheel->hasCpuData());
  expectSameMesh(*again.body, *firstBody);
}

// The ghost is made of the shown meshes built again: the same vertices, for every jeep.
TEST(JeepMeshes, AShownMeshIsRebuiltAsItWas) {
  for (int i = 0; i < kJeepCount; ++i) {
    SCOPED_TRACE(jeep(i).name);
    const JeepMeshes shown = makeJeepMeshes(i);
    const Mesh body = *shown.body, wheel = *shown.wheel;
    dropAsUploaded(shown.body);
    dropAsUploaded(shown.wheel);
    const auto bodyAgain = rebuildJeepMesh(*shown.body), wheelAgain = rebuildJeepMesh(*shown.wheel);
    ASSERT_TRUE(bodyAgain && wheelAgain);
    expectSameMesh(*bodyAgain, body);
    expectSameMesh(*wheelAgain, wheel);
  }
  EXPECT_EQ(rebuildJeepMesh(*engine::render::makeBox({1, 1, 1}, glm::vec4(1.0f))), nullptr);
}

}  // namespace
}  // namespace content::jeeps
