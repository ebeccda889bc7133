/*
 * Assembles the ghost's recorder, player and split readout and connects them through a clock, a
 * body object and a mesh callback.
 */
#include "content/scenes/GhostView.h"

#include "content/jeeps/JeepModel.h"
#include "content/scenes/HudLayout.h"
#include "content/scenes/SplitTimeView.h"
#include "game/ghost/GhostPlayer.h"
#include "game/ghost/GhostRecorder.h"
#include "game/level/ConterTime.h"

namespace content::scenes {

void buildGhost(engine::Scene& s, engine::GameObject& hud, engine::GameObject& logic) {
  // The stopwatch's own seconds: they stop behind the pause and help panels.
  logic.addComponent<game::ghost::GhostRecorder>().clock = [] { return game::ConterTime::TimeCount; };
  // The player sits on the parent, which stays active while its body is hidden.
  engine::GameObject& ghost = s.createObject("Ghost");
  engine::GameObject& body = s.createObject("Body", &ghost);
  body.setActive(false);
  auto& player = ghost.addComponent<game::ghost::GhostPlayer>();
  player.body = body;
  player.rebuild = jeeps::rebuildJeepMesh;
  // Needs the HudLayout already on the HUD; without one, the split readout is skipped.
  if (auto* layout = hud.getComponent<HudLayout>()) buildSplitTimeView(s, hud, *layout);
}

}  // namespace content::scenes
