#pragma once
// The ghost on the track: a translucent copy of the driven jeep that follows
// the level's best run at the same time into the run as this one. It has no
// collider and no body; nothing touches it. It shows while the level has a
// best run that has not yet finished, unless the player turned ghosts off
// (PlayerSettings::showGhost).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/ghost/GhostLook.h"

namespace game::ghost {

class GhostPlayer : public engine::Behaviour<GhostPlayer> {
 public:
  // How much of the jeep shows through the ghost's paint.
  static constexpr float kAlpha = 0.35f;
  // What is posed and shown; a child, so this component runs while it is hidden.
  engine::Ref<engine::GameObject> body;
  // The jeep's meshes give their vertices to the GPU; this builds them again
  // for the ghost to be made of. Without it, a jeep already on the GPU is
  // ghosted part by part.
  MeshRebuild rebuild;

  // After the recorder has read the jeep, so both see the same moment.
  void LateUpdate() override;

 private:
  // Copies the look of the driven jeep into body once it is chosen.
  bool dress();
  bool dressed_ = false;
};

}  // namespace game::ghost
