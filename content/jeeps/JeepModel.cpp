#include "content/jeeps/JeepModel.h"

#include <array>

#include "content/jeeps/ModelParts.h"

namespace content::jeeps {

std::shared_ptr<const engine::render::Mesh> buildJeepBody(const JeepEntry& e) {
  const parts::BodyFrame f = parts::frameOf(e);
  engine::render::MeshBuilder b;
  parts::addShell(b, e, f);
  parts::addEnds(b, e, f);
  parts::addCabin(b, e, f);
  parts::addDetails(b, e, f);
  return b.build(engine::render::CpuCopy::Keep);  // kept by the jeep cache for every window
}

JeepMeshes makeJeepMeshes(int index) {
  // Built once per jeep on the main thread and kept: the garage flips back
  // and forth between jeeps, and a level shows the same meshes again.
  static std::array<JeepMeshes, kJeepCount> cache;
  if (index < 0 || index >= kJeepCount) index = 0;
  JeepMeshes& m = cache[static_cast<std::size_t>(index)];
  if (!m.body) {
    const JeepEntry& e = jeep(index);
    m.body = buildJeepBody(e);
    m.wheel = buildJeepWheel(e);
  }
  return m;
}

}  // namespace content::jeeps
