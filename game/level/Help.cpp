/*
 * Swaps the help panel and the gameplay panel, stopping the game clock while the help is up. The
 * dismissal is kept in the player's record, so later level starts skip the help.
 */
#include "game/level/Help.h"

#include "engine/core/Engine.h"
#include "game/record/PlayerRecord.h"
#include "game/record/RecordKeys.h"

namespace game {

void Help::show(bool help) {
  if (auto* h = helppanel.get()) h->setActive(help);
  if (auto* g = gameplaypanel.get()) g->setActive(!help);
  // Closing sets the scale to 1, whatever it was before the help opened.
  engine().clock().setTimeScale(help ? 0.0f : 1.0f);
}

void Help::Start() {
  if (playerRecord(engine()).getInt(keys::kFirstT) == 0) show(true);
}

void Help::startit() {
  playerRecord(engine()).setInt(keys::kFirstT, 1);
  show(false);
}

void Help::opencloseHelppanel() {
  const auto* h = helppanel.get();
  show(!(h && h->activeSelf()));
}

}  // namespace game
