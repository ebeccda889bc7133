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
  return b.build();
}

namespace {

// What the scenes show now. Weak: a mesh's vertices go to the GPU of the window
// that shows it and are freed there, so a mesh no scene holds any more is built
// again for the next one (another window's renderer could not upload it). The
// garage holds every jeep it shows for as long as it is open, so its flips
// build nothing.
struct Shown {
  std::weak_ptr<const engine::render::Mesh> body, wheel;
};
std::array<Shown, kJeepCount>& shown() {
  static std::array<Shown, kJeepCount> cache;
  return cache;
}

}  // namespace

JeepMeshes makeJeepMeshes(int index) {
  if (index < 0 || index >= kJeepCount) index = 0;
  Shown& s = shown()[static_cast<std::size_t>(index)];
  JeepMeshes m{s.body.lock(), s.wheel.lock()};
  const JeepEntry& e = jeep(index);
  if (!m.body) s.body = m.body = buildJeepBody(e);
  if (!m.wheel) s.wheel = m.wheel = buildJeepWheel(e);
  return m;
}

std::shared_ptr<const engine::render::Mesh> rebuildJeepMesh(const engine::render::Mesh& shownMesh) {
  for (int i = 0; i < kJeepCount; ++i) {
    const Shown& s = shown()[static_cast<std::size_t>(i)];
    if (s.body.lock().get() == &shownMesh) return buildJeepBody(jeep(i));
    if (s.wheel.lock().get() == &shownMesh) return buildJeepWheel(jeep(i));
  }
  return nullptr;
}

}  // namespace content::jeeps
