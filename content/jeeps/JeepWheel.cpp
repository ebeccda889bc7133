// One wheel, shared by the four: a chunky off-road tyre round a dished rim.
// The axle runs along X and the hub faces +X; the tread's outermost corners
// sit exactly at the catalogue's radius, so the wheel meets the ground where
// the physics puts it.
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "content/jeeps/JeepModel.h"
#include "content/jeeps/ModelParts.h"

namespace content::jeeps {

using namespace parts;

std::shared_ptr<const engine::render::Mesh> buildJeepWheel(const JeepEntry& e) {
  const float r = e.shape.wheelRadius, w = e.shape.wheelWidth;
  constexpr float kTreadDepth = 0.035f;
  MeshBuilder b;
  // The carcass, a little narrower than the tread so the blocks overhang its shoulders.
  b.cylinder(r - kTreadDepth, w - 0.10f, 16, kRubber);

  // Tread: two staggered rows of blocks, so the tyre reads as knobbly from any side.
  constexpr int kSlots = 12;
  const float step = 2.0f * std::numbers::pi_v<float> / kSlots;
  const float along = 0.6f * r * step;  // a block's length round the tyre
  const float outer = std::sqrt(r * r - 0.25f * along * along);  // its corners touch radius r
  const glm::vec3 size(0.38f * w, kTreadDepth + 0.015f, along);
  for (int i = 0; i < kSlots; ++i) {
    for (const int row : {0, 1}) {
      const float angle = step * (static_cast<float>(i) + 0.5f * static_cast<float>(row));
      const float x = (row == 0 ? -0.23f : 0.23f) * w;
      const glm::mat4 m = glm::translate(glm::rotate(glm::mat4(1.0f), angle, {1, 0, 0}),
                                         {x, outer - 0.5f * size.y, 0.0f});
      b.box(size, kTread, m);
    }
  }

  // Rim, its darker dish, the hub and five wheel nuts, standing proud of the sidewall.
  const float face = 0.5f * w - 0.05f;  // the carcass's outer side
  const glm::vec4 rim = rimColor(e);
  b.cylinder(0.58f * r, 0.03f, 12, rim, engine::render::placement({face + 0.005f, 0, 0}));
  b.cylinder(0.42f * r, 0.02f, 10, rim * glm::vec4(0.72f, 0.72f, 0.72f, 1.0f),
             engine::render::placement({face + 0.02f, 0, 0}));
  b.cylinder(0.16f * r, 0.03f, 8, kTrim, engine::render::placement({face + 0.025f, 0, 0}));
  for (int i = 0; i < 5; ++i) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 5.0f;
    b.box({0.02f, 0.03f, 0.03f}, kSilver,
          engine::render::placement({face + 0.035f, 0.27f * r * std::cos(a), 0.27f * r * std::sin(a)}));
  }
  return b.build();
}

}  // namespace content::jeeps
