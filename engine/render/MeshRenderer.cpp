#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSettings.h"

namespace engine::render {

glm::mat4 MeshRenderer::drawnWorld(const glm::mat4& world, double gameTime) const {
  if (spin == glm::vec3(0.0f)) return world;
  // Whole turns dropped in double precision: an hour in, the angle is as exact as at the start.
  auto angle = [gameTime](float rate) { return static_cast<float>(std::fmod(static_cast<double>(rate) * gameTime, 360.0)); };
  return world * glm::mat4_cast(quatFromEuler({angle(spin.x), angle(spin.y), angle(spin.z)}));
}

std::optional<ShadowDisc> BlobShadow::place(const GroundFinder& finder, glm::vec3 from, float radius, float opacity,
                                            float maxHeight) {
  if (!finder) return std::nullopt;
  const std::optional<glm::vec3> hit = finder(from);
  if (!hit) return std::nullopt;
  const float height = from.y - hit->y;
  if (height < -0.01f || height > maxHeight || maxHeight <= 0.0f) return std::nullopt;
  // Higher up the disc grows a little and fades: a soft cue of the gap below.
  const float t = std::clamp(height / maxHeight, 0.0f, 1.0f);
  return ShadowDisc{*hit, radius * (1.0f + 0.6f * t), opacity * (1.0f - t) * (1.0f - t)};
}

void BlobShadow::refresh() {
  const GroundFinder* finder = &groundFinder;
  if (!*finder)
    if (const RenderSettings* rs = gameObject().scene().findExtension<RenderSettings>()) finder = &rs->groundFinder;
  placement_ = place(*finder, transform().position() + offset, radius, opacity, maxHeight);
}

}  // namespace engine::render
