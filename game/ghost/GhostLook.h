#pragma once
// The ghost's look: the driven jeep's body and wheels (at rest, where they
// sit on the body) gathered into one mesh. A translucent mesh costs a draw of
// its own, and on a phone's GPU or the software renderer five of them cost
// what a whole HUD does.
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"

namespace game::ghost {

// Builds a shown mesh again with its vertices (a mesh's arrays are freed once
// it is on the GPU); null for a mesh it does not know.
using MeshRebuild = std::function<std::shared_ptr<const engine::render::Mesh>(const engine::render::Mesh& shown)>;

// The jeep's MeshRenderer and those of its direct children, each part moved by
// its local transform and tinted by its material's colour. A part without
// vertices is read from `rebuild` (each mesh rebuilt once, however many parts
// show it). Null when the jeep shows no mesh, a part has parts of its own, or
// a part's vertices cannot be had: the ghost is then drawn part by part.
std::shared_ptr<const engine::render::Mesh> mergedLook(const engine::GameObject& jeep, const MeshRebuild& rebuild);

}  // namespace game::ghost
