#pragma once
// The shapes of the things on a track, built once and shared by every copy.
#include <memory>

#include "engine/render/Mesh.h"

namespace content::scenes {

// The three pickups in one palette.
struct PickupLooks {
  std::shared_ptr<const engine::render::Mesh> coin, diamond, heart;
};

struct PickupMeshes {
  std::shared_ptr<const engine::render::Mesh> coin;     // a gold disc, its face along X
  std::shared_ptr<const engine::render::Mesh> diamond;  // a cut gem
  std::shared_ptr<const engine::render::Mesh> heart;
  std::shared_ptr<const engine::render::Mesh> savePad;  // a glowing pad with a flag, 1 m across per unit
  std::shared_ptr<const engine::render::Mesh> pole;     // a banner pole, 1 m high per unit
  std::shared_ptr<const engine::render::Mesh> sparkle;  // the burst left where a pickup was taken
  // The colour-blind-safe palette (PickupPalette.h): a light yellow ring with
  // a hole and a notched rim, a dark blue faceted octahedron, a mid grey-red heart.
  PickupLooks safe;
};

const PickupMeshes& pickupMeshes();

}  // namespace content::scenes
