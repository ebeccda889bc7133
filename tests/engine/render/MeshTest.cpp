// Mesh builders: flat faces with their own vertices, every triangle facing
// out of the shape along its normal, and merging that keeps faces outward.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"

using namespace engine::render;

namespace {

// Every triangle's winding agrees with its three normals, and for a convex
// shape centred on `center` the face points away from the centre.
void expectFlatAndOutward(const Mesh& m, glm::vec3 center, const char* what) {
  // The arrays are indexed together below, so a length mismatch ends this helper at once. It does
  // not end the calling test, which goes on after the failure.
  ASSERT_EQ(m.normals.size(), m.positions.size()) << what;
  ASSERT_EQ(m.colors.size(), m.positions.size()) << what;
  ASSERT_EQ(m.indices.size() % 3, 0u) << what;
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
    // The cross product points towards the side from which a, b, c run counterclockwise, so this
    // tests the index order itself and not the stored normals. Scaled to length one, its dot
    // product with a normal is the cosine of the angle between them; 0.999 allows about 2.6
    // degrees.
    const glm::vec3 face = glm::normalize(glm::cross(b - a, c - a));
    for (int k = 0; k < 3; ++k)
      EXPECT_GT(glm::dot(face, m.normal(m.indices[t + static_cast<std::size_t>(k)])), 0.999f) << what << ", triangle " << t / 3;
    // The average of the corners lies on the face. Seen from a centre inside a convex shape it
    // lies on the outward side, so a negative product means the triangle is wound backwards.
    EXPECT_GT(glm::dot(face, (a + b + c) / 3.0f - center), 0.0f) << what << ", triangle " << t / 3 << " faces inward";
  }
}

// One row of the table below. The mesh comes from a function, so it is built inside the running
// test and not while the tests are being registered.
struct Shape {
  const char* name;
  std::function<std::shared_ptr<const Mesh>()> build;
  std::size_t vertices;
  std::size_t triangles;
};

const glm::vec4 kRed{1, 0, 0, 1};

class Builders : public ::testing::TestWithParam<Shape> {};

TEST_P(Builders, FacesAreFlatOutwardAndOwnTheirVertices) {
  const auto mesh = GetParam().build();
  EXPECT_EQ(mesh->vertexCount(), GetParam().vertices);
  EXPECT_EQ(mesh->triangleCount(), GetParam().triangles);
  // The origin has to lie inside every shape of the table. The wedge is why its base sits at -0.2:
  // at x = 0 it spans -0.2 to 0.1.
  expectFlatAndOutward(*mesh, glm::vec3(0.0f), GetParam().name);
}

const std::array<glm::vec2, 3> kWedge{glm::vec2(-1, -0.2f), glm::vec2(1, -0.2f), glm::vec2(1, 0.4f)};  // a ramp's side
const std::array<glm::vec2, 5> kHouse{glm::vec2(-1, -1), glm::vec2(-1, 0.5f), glm::vec2(0, 1.2f), glm::vec2(1, 0.5f),
                                      glm::vec2(1, -1)};  // clockwise on purpose

// A box has 6 faces of 4 vertices and 2 triangles each: 24 and 12. The cylinder of 10 sides has 60
// vertices and 20 + 16 = 36 triangles, the mirrored one of 8 sides 48 and 16 + 12 = 28.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Builders,
    ::testing::Values(
        Shape{"box", [] { return makeBox({2, 1, 4}, kRed); }, 24, 12},
        // Sides of 4 vertices, two caps of n: 6n vertices; 2n side triangles, 2(n - 2) cap triangles.
        Shape{"cylinder", [] { return makeCylinder(0.5f, 0.3f, 10, kRed); }, 60, 36},
        // Pole rings are triangles of 3 vertices, the rings between quads of 4.
        Shape{"sphere", [] { return makeSphere(1.0f, 8, 5, kRed); }, 2 * 8 * 3 + 3 * 8 * 4, 2 * 8 + 3 * 8 * 2},
        Shape{"wedge prism", [] { return MeshBuilder().prism(kWedge, 2.0f, kRed).build(); }, 3 + 3 + 3 * 4, 1 + 1 + 3 * 2},
        Shape{"clockwise outline", [] { return MeshBuilder().prism(kHouse, 1.0f, kRed).build(); }, 5 + 5 + 5 * 4, 3 + 3 + 5 * 2},
        Shape{"turned and stretched box", [] { return MeshBuilder().box({1, 1, 1}, kRed, placement({0, 0, 0}, {30, 45, 10}, {3, 1, 0.5f})).build(); }, 24, 12},
        Shape{"mirrored cylinder", [] {
          const auto wheel = makeCylinder(0.5f, 0.3f, 8, kRed);
          // A scale of -1 along one axis reverses the winding of every triangle, so append has to
          // turn the index order back for the faces to pass.
          return MeshBuilder().append(*wheel, glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1))).build();
        }, 48, 28}),
    [](const auto& info) {
      // GoogleTest takes only letters, digits and underscores in a parameter name, so "wedge
      // prism" becomes "wedge_prism". The names must stay distinct after this.
      std::string n = info.param.name;
      for (char& c : n) if (c == ' ') c = '_';
      return n;
    });

TEST(MeshBuilder, MergedPartsKeepTheirPlaceColourAndFacing) {
  const auto wheel = makeCylinder(0.4f, 0.3f, 8, {0.1f, 0.1f, 0.1f, 1});
  MeshBuilder b;
  b.box({2, 1, 3}, kRed, placement({0, 1, 0}));
  for (float x : {-1.2f, 1.2f}) b.append(*wheel, placement({x, 0.4f, 1.0f}));
  b.append(*wheel, placement({0, 0.4f, -1.0f}), {1, 0, 0, 1});  // a red-tinted spare
  const auto jeep = b.build();
  ASSERT_EQ(jeep->vertexCount(), 24 + 3 * wheel->vertexCount());
  // The wheels set the sides, 1.2 + 0.3 / 2 = 1.35, and the bottom, 0.4 - 0.4 = 0. The box sets
  // the top, 1 + 0.5, and both ends, 3 / 2.
  EXPECT_EQ(jeep->boundsMin, glm::vec3(-1.35f, 0.0f, -1.5f));
  EXPECT_EQ(jeep->boundsMax, glm::vec3(1.35f, 1.5f, 1.5f));
  // Parts lie in the order they were added: vertex 24 is the first after the box, and the last
  // belongs to the spare, whose colour is the wheel's multiplied by the tint.
  EXPECT_EQ(jeep->colors[24], engine::render::Mesh::packColor(glm::vec4(0.1f, 0.1f, 0.1f, 1)));
  EXPECT_EQ(jeep->colors.back(), engine::render::Mesh::packColor(glm::vec4(0.1f, 0, 0, 1)));
  // Each wheel still faces out of its own centre.
  Mesh firstWheel;
  firstWheel.positions.assign(jeep->positions.begin() + 24, jeep->positions.begin() + 24 + static_cast<long>(wheel->vertexCount()));
  firstWheel.normals.assign(jeep->normals.begin() + 24, jeep->normals.begin() + 24 + static_cast<long>(wheel->vertexCount()));
  firstWheel.colors.assign(firstWheel.positions.size(), glm::u8vec4(255));
  // The box takes the first 12 * 3 = 36 indices. Those of the wheel count from the merged mesh's
  // start, so 24 is taken off to fit the cut-out arrays.
  for (std::size_t i = 0; i < wheel->indices.size(); ++i) firstWheel.indices.push_back(jeep->indices[36 + i] - 24);
  expectFlatAndOutward(firstWheel, glm::vec3(-1.2f, 0.4f, 1.0f), "first wheel");
}

TEST(MeshBuilder, BuildHandsOverTheMeshAndStartsAfresh) {
  MeshBuilder b;
  b.box({1, 1, 1}, kRed);
  const auto first = b.build();
  EXPECT_TRUE(b.empty());
  b.box({2, 2, 2}, kRed);
  const auto second = b.build();
  EXPECT_EQ(first->vertexCount(), 24u);
  EXPECT_EQ(second->vertexCount(), 24u);
  // Half of a 2 by 2 by 2 box reaches (1, 1, 1), at distance sqrt(3).
  EXPECT_FLOAT_EQ(second->boundsRadius(), std::sqrt(3.0f));
}

TEST(MeshBuilder, SoftDiscFacesUpAndFadesToItsRim) {
  const auto disc = makeSoftDisc(2.0f, 12, {0, 0, 0, 1});
  for (std::size_t t = 0; t < disc->indices.size(); t += 3) {
    const glm::vec3 a = disc->positions[disc->indices[t]], b = disc->positions[disc->indices[t + 1]],
                    c = disc->positions[disc->indices[t + 2]];
    EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << t / 3;
  }
  for (std::size_t i = 0; i < disc->positions.size(); ++i) {
    // The disc is centred on the origin, so the length is the distance from its middle. The limit
    // of 1.99 leaves room for rounding at the rim of 2.
    const float r = glm::length(disc->positions[i]);
    EXPECT_FLOAT_EQ(disc->color(i).a, r > 1.99f ? 0.0f : 1.0f) << "vertex at radius " << r;
  }
}

}  // namespace

TEST(MeshBuilder, DroppingTheArraysKeepsCountsAndBounds) {
  auto mesh = std::make_shared<Mesh>(*MeshBuilder().box({2, 4, 6}, kRed, placement({1, 0, 0})).build());
  EXPECT_EQ(mesh->cpuCopy, CpuCopy::DropAfterUpload);
  EXPECT_EQ(MeshBuilder().box({1, 1, 1}, kRed).build(CpuCopy::Keep)->cpuCopy, CpuCopy::Keep);
  ASSERT_TRUE(mesh->hasCpuData());
  mesh->dropCpuData();
  EXPECT_FALSE(mesh->hasCpuData());
  // Capacity and not size is checked, since a cleared vector is empty but still holds its memory.
  EXPECT_EQ(mesh->positions.capacity() + mesh->normals.capacity() + mesh->colors.capacity() + mesh->indices.capacity(), 0u);
  EXPECT_EQ(mesh->vertexCount(), 24u);
  EXPECT_EQ(mesh->triangleCount(), 12u);
  EXPECT_EQ(mesh->boundsMin, glm::vec3(0, -2, -3));
  EXPECT_EQ(mesh->boundsMax, glm::vec3(2, 2, 3));
  mesh->dropCpuData();  // a second time changes nothing
  EXPECT_EQ(mesh->vertexCount(), 24u);
  EXPECT_EQ(mesh->triangleCount(), 12u);
}
