/*
 * Gathers the jeep's body and its direct parts into one mesh in the jeep's own space, all or
 * nothing: one shown part whose vertices cannot be had ends the merge with null. Meshes that no
 * longer hold their vertices go through the rebuild, and the results are kept for the length of
 * the call.
 */
#include "game/ghost/GhostLook.h"

#include <vector>

#include "engine/render/MeshRenderer.h"

namespace game::ghost {

std::shared_ptr<const engine::render::Mesh> mergedLook(const engine::GameObject& jeep, const MeshRebuild& rebuild) {
  using engine::render::Mesh;
  std::vector<const Mesh*> shown;
  std::vector<std::shared_ptr<const Mesh>> fresh;  // fresh[i] is shown[i] built again
  const auto vertices = [&](const std::shared_ptr<const Mesh>& mesh) -> const Mesh* {
    if (!mesh) return nullptr;
    if (mesh->hasCpuData()) return mesh.get();
    for (std::size_t i = 0; i < shown.size(); ++i)
      if (shown[i] == mesh.get()) return fresh[i].get();
    std::shared_ptr<const Mesh> again = rebuild ? rebuild(*mesh) : nullptr;
    if (!again || !again->hasCpuData()) return nullptr;
    shown.push_back(mesh.get());
    // fresh owns the rebuilt mesh, so the raw pointer handed out stays valid until the merge is
    // done.
    fresh.push_back(std::move(again));
    return fresh.back().get();
  };
  const auto* body = jeep.getComponent<engine::render::MeshRenderer>();
  const Mesh* bodyMesh = body ? vertices(body->mesh) : nullptr;
  if (!bodyMesh) return nullptr;
  engine::render::MeshBuilder merged;
  merged.append(*bodyMesh);
  for (std::size_t i = 0; i < jeep.childCount(); ++i) {
    const engine::GameObject* part = jeep.child(i);
    const auto* look = part->getComponent<engine::render::MeshRenderer>();
    if (!look) continue;
    // A part with children is refused, since the loop looks one level deep and would lose them.
    const Mesh* partMesh = part->childCount() > 0 ? nullptr : vertices(look->mesh);
    if (!partMesh) return nullptr;
    merged.append(*partMesh, part->transform().localMatrix(), look->material.color);
  }
  return merged.build();
}

}  // namespace game::ghost
