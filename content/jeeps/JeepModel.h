#pragma once
// The jeeps' looks, built from their catalogue rows: flat-shaded low poly,
// every jeep a body of one mesh (one draw call) and one wheel mesh its four
// wheels share.
//
// How a scene builder puts a jeep together (names are the builder's choice):
//
//   const JeepEntry& e = jeep(index);
//   const JeepLayout l = layoutOf(e);
//   const JeepMeshes m = makeJeepMeshes(index);
//   root:   MeshRenderer(m.body), castsShadow on, plus the Rigidbody (l.massKg,
//           l.centerOfMass), a BoxCollider (l.chassisSize, l.chassisCenter) and
//           the VehicleController (wheelRadius = l.wheelRadius, tuning =
//           engine::vehicle::tuningFor(e.ratings)).
//   four children of the root, one per Wheel: localPosition = l.wheels[w],
//           localRotation = wheelRestRotation(w), a MeshRenderer(m.wheel) and
//           nothing else; they become the controller's wheelFL/FR/RL/RR, which
//           it moves, steers and spins from then on.
//
// The body mesh is in jeep space (origin on the ground under the chassis
// centre); the wheel mesh is centred on its axle, which runs along X, with its
// hub on the +X side.
#include <memory>

#include "content/jeeps/JeepCatalogue.h"
#include "engine/render/Mesh.h"

namespace content::jeeps {

struct JeepMeshes {
  std::shared_ptr<const engine::render::Mesh> body;
  std::shared_ptr<const engine::render::Mesh> wheel;
};

// The meshes of jeep `index` (outside the garage: jeep 0). Built when no scene
// shows them and shared while one does, so a scene showing a jeep again, or
// two scenes alive at once, share one copy. Their vertices are freed once they
// are on the GPU. Main thread only.
JeepMeshes makeJeepMeshes(int index);

// A mesh makeJeepMeshes handed out, built again with its vertices (the ghost
// is made of them); null for any other mesh.
std::shared_ptr<const engine::render::Mesh> rebuildJeepMesh(const engine::render::Mesh& shown);

// Fresh builds from an entry (the cache above is made of these).
std::shared_ptr<const engine::render::Mesh> buildJeepBody(const JeepEntry& entry);
std::shared_ptr<const engine::render::Mesh> buildJeepWheel(const JeepEntry& entry);

}  // namespace content::jeeps
