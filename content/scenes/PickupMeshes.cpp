#include "content/scenes/PickupMeshes.h"

#include <array>

#include <glm/geometric.hpp>

#include "content/scenes/PickupPalette.h"

namespace content::scenes {

using engine::render::MeshBuilder;
using engine::render::placement;

namespace {
// One set for the process: the next window uploads it again, so its arrays stay.
constexpr engine::render::CpuCopy kKeep = engine::render::CpuCopy::Keep;

// Hearts in either palette: two lobes over a point.
void heartShape(MeshBuilder& b, glm::vec4 colour) {
  b.sphere(0.32f, 10, 6, colour, placement({-0.22f, 0, 0.18f}));
  b.sphere(0.32f, 10, 6, colour, placement({0.22f, 0, 0.18f}));
  b.box({0.5f, 0.4f, 0.5f}, colour, placement({0, 0, -0.1f}, {0, 45, 0}));
}

PickupLooks buildSafe() {
  PickupLooks m;
  MeshBuilder b;
  // The coin as a ring, its face along X like the usual coin: eight blocks
  // round a hole, a notch between each two, so it reads as a coin by its
  // outline even where its colour does not.
  const glm::vec4 rimShade = safe::kCoin * glm::vec4(0.9f, 0.9f, 0.9f, 1.0f);
  for (int i = 0; i < 8; ++i) {
    const glm::mat4 round = placement({0, 0, 0}, {45.0f * static_cast<float>(i), 0, 0});
    b.box({0.14f, 0.22f, 0.27f}, i % 2 ? safe::kCoin : rimShade, round * placement({0, 0.44f, 0}));
  }
  m.coin = b.build(kKeep);

  // The diamond: an octahedron drawn face by face, so each facet is flat and
  // catches the light on its own; alternate facets a shade apart.
  const glm::vec3 top{0, 0, 0.62f}, bottom{0, 0, -0.62f};
  const glm::vec3 ring[4] = {{0.46f, 0, 0}, {0, 0.46f, 0}, {-0.46f, 0, 0}, {0, -0.46f, 0}};
  const glm::vec4 facet = safe::kDiamond * glm::vec4(0.75f, 0.75f, 0.75f, 1.0f);
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 a = ring[i], c = ring[(i + 1) % 4];
    for (const glm::vec3& tip : {top, bottom}) {
      // Wound so the face points away from the middle.
      const bool outward = glm::dot(glm::cross(c - a, tip - a), a + c + tip) > 0.0f;
      const glm::vec4 colour = (i % 2 == 0) == (tip.z > 0) ? safe::kDiamond : facet;
      if (outward) b.triangle(a, c, tip, colour);
      else b.triangle(a, tip, c, colour);
    }
  }
  m.diamond = b.build(kKeep);

  heartShape(b, safe::kHeart);
  m.heart = b.build(kKeep);
  return m;
}

PickupMeshes build() {
  PickupMeshes m;
  MeshBuilder b;
  const glm::vec4 gold{1.0f, 0.78f, 0.16f, 1};
  const glm::vec4 deepGold{0.85f, 0.55f, 0.08f, 1};
  b.cylinder(0.55f, 0.12f, 20, gold);
  b.cylinder(0.4f, 0.16f, 20, deepGold);
  m.coin = b.build(kKeep);

  // Pickups are modelled with +Z up: they stand on a pitch of -90 degrees, so
  // the spin about their own Z axis turns them about the world's vertical.
  // Two cones tip to tip make the gem: a crown above, a pavilion below.
  const glm::vec4 ice{0.5f, 0.92f, 1.0f, 1};
  const glm::vec4 deep{0.2f, 0.6f, 0.95f, 1};
  b.sphere(0.5f, 6, 2, ice, placement({0, 0, 0}, {90, 0, 0}, {1.0f, 1.3f, 1.0f}));
  b.sphere(0.32f, 6, 2, deep, placement({0, 0, 0.28f}, {90, 30, 0}, {1.0f, 0.5f, 1.0f}));
  m.diamond = b.build(kKeep);

  heartShape(b, glm::vec4(0.95f, 0.2f, 0.3f, 1));
  m.heart = b.build(kKeep);

  const glm::vec4 pad{0.2f, 0.95f, 0.6f, 0.8f};
  const glm::vec4 flag{0.2f, 0.95f, 0.6f, 1};
  b.cylinder(0.5f, 0.06f, 24, pad, placement({0, 0.03f, 0}, {0, 0, 90}));
  b.box({0.04f, 2.2f, 0.04f}, glm::vec4(0.9f, 0.9f, 0.9f, 1), placement({0.45f, 1.1f, 0}));
  const std::array<glm::vec2, 3> pennant{{{0, 0}, {0, 0.5f}, {-0.6f, 0.25f}}};
  b.prism(pennant, 0.02f, flag, placement({0.45f, 1.65f, 0}));
  m.savePad = b.build(kKeep);

  b.box({0.12f, 1.0f, 0.12f}, glm::vec4(0.92f, 0.92f, 0.95f, 1), placement({0, 0.5f, 0}));
  m.pole = b.build(kKeep);

  const glm::vec4 spark{1.0f, 0.95f, 0.6f, 1};
  for (int i = 0; i < 6; ++i)
    b.box({0.08f, 0.7f, 0.08f}, spark, placement({0, 0, 0}, {0, 0, 30.0f * static_cast<float>(i)}));
  m.sparkle = b.build(kKeep);
  m.safe = buildSafe();
  return m;
}
}  // namespace

const PickupMeshes& pickupMeshes() {
  static const PickupMeshes meshes = build();
  return meshes;
}

}  // namespace content::scenes
