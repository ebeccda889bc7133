#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

namespace engine::render {

namespace {
float maxScale(const glm::mat4& m) {
  return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}
// The mesh shader's fog: distance times density, with lights seen 0.55 as deep into it.
constexpr float kUnlitFogShare = 0.55f;
}  // namespace

void gather(const GameObject& g, double gameTime, Gathered& out) {
  if (!g.activeInHierarchy()) return;
  // Kept by the transform between moves: only what moved is multiplied out again.
  const glm::mat4& world = g.transform().worldMatrix();
  for (const auto& c : g.components()) {
    if (!c->isActiveAndEnabled()) continue;
    // By the per-class answer the scene keeps: a dynamic_cast here compared
    // class names for each of a long level's thousand components a frame.
    Component* comp = c.get();
    if (auto* mr = detail::componentAs<MeshRenderer>(comp)) {
      if (mr->mesh && mr->mesh->triangleCount() > 0) out.items.push_back({mr, mr->drawnWorld(world, gameTime), 0.0f});
      if (mr->castsShadow && mr->mesh) out.casters.emplace_back(mr, world);
    } else if (auto* bs = detail::componentAs<BlobShadow>(comp)) {
      if (bs->placement()) out.shadows.push_back(*bs->placement());
    } else if (auto* cam = detail::componentAs<Camera>(comp)) {
      if (!out.camera) {
        out.camera = cam;
        out.cameraWorld = world;
      }
    } else if (auto* light = detail::componentAs<Light>(comp)) {
      if (!out.light) out.light = light;
    }
  }
  for (std::size_t i = 0; i < g.childCount(); ++i) gather(*g.child(i), gameTime, out);
}

Frustum::Frustum(const glm::mat4& m) {
  const glm::mat4 t = glm::transpose(m);
  planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
}

bool Frustum::visible(glm::vec3 center, float radius) const {
  for (const glm::vec4& p : planes)
    if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
  return true;
}

float fogReach(float fogDensity, bool unlit) {
  if (!(fogDensity > 0.0f)) return std::numeric_limits<float>::infinity();
  // What is left of the thing, exp2(fogExponent d^2) as the shader has it,
  // drops under half of 1/255 at exp2 = 1/510; a ten-thousandth further out
  // (a tenth of a metre at a kilometre) so float rounding at the very edge
  // never leaves that half step showing beyond it.
  return std::sqrt(std::log2(510.0f) / -fogExponent(fogDensity, unlit)) * 1.0001f;
}

float fogExponent(float fogDensity, bool unlit) {
  if (!(fogDensity > 0.0f)) return 0.0f;
  // What is drawn unlit is a light (a window, a lamp): it outshines the haze
  // it is seen through, so the fog takes it further off than a lit wall.
  const float k = fogDensity * (unlit ? kUnlitFogShare : 1.0f);
  constexpr float kLog2E = 1.4426950408889634f;
  return -k * k * kLog2E;
}

Cull cull(const ViewLimits& view, DrawItem& item) {
  const Mesh& m = *item.renderer->mesh;
  const glm::vec3 center(item.world * glm::vec4(m.boundsCenter(), 1.0f));
  const float radius = m.boundsRadius() * maxScale(item.world) + 0.01f;
  if (!view.frustum.visible(center, radius)) return Cull::OutOfView;
  item.distance = glm::length(center - view.eye);
  // Past the reach a thing is drawn in the fog's own colour. Below the eye
  // the fogged ground or water behind it has that colour too, so leaving it
  // out changes nothing; one that rises above the eye may stand against the
  // sky as a silhouette, and stays.
  const bool belowEye = center.y + radius < view.eye.y;
  if (belowEye && item.distance - radius > fogReach(view.fogDensity, item.renderer->material.unlit)) return Cull::Fogged;
  return Cull::Drawn;
}

std::vector<DrawBatch> batchOpaque(const std::vector<DrawItem>& opaque) {
  // Same mesh, same material, same winding: one batch.
  using Key = std::tuple<const Mesh*, float, float, float, float, float, bool, bool>;
  std::map<Key, std::size_t> index;
  std::vector<DrawBatch> batches;
  for (const DrawItem& item : opaque) {
    const MeshRenderer& r = *item.renderer;
    const Material& mat = r.material;
    const bool mirrored = glm::determinant(glm::mat3(item.world)) < 0.0f;
    const Key key{r.mesh.get(), mat.color.r, mat.color.g, mat.color.b, mat.color.a, mat.emissive, mat.unlit, mirrored};
    auto [it, fresh] = index.try_emplace(key, batches.size());
    if (fresh) batches.push_back(DrawBatch{&r, mirrored, item.distance, {}});
    DrawBatch& b = batches[it->second];
    b.nearest = std::min(b.nearest, item.distance);
    b.worlds.push_back(item.world);
  }
  // In the order of their meshes, as they always went: where a window lies
  // flush on its wall the one drawn later shows, so the order is part of the look.
  std::stable_sort(batches.begin(), batches.end(),
                   [](const DrawBatch& a, const DrawBatch& b) { return a.look->mesh.get() < b.look->mesh.get(); });
  return batches;
}

}  // namespace engine::render
