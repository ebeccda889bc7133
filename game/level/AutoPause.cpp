#include "game/level/AutoPause.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/level/ZuGameManager.h"

namespace game {

void AutoPause::OnEnable() {
  if (listening_) return;
  listening_ = engine().appEvents().listen([this](engine::AppEvent e) { handle(e); });
}

void AutoPause::OnDisable() {
  if (!listening_) return;
  engine().appEvents().stopListening(listening_);
  listening_ = 0;
}

void AutoPause::handle(engine::AppEvent event) {
  engine::Engine& e = engine();
  switch (event) {
    case engine::AppEvent::FocusLost:
    case engine::AppEvent::EnteredBackground:
      break;
    case engine::AppEvent::GamepadRemoved:
      // A spare pad unplugged while the keyboard or a finger drives takes nothing away.
      if (e.input().lastKind() != engine::InputKind::Gamepad) return;
      break;
    case engine::AppEvent::FocusGained:
    case engine::AppEvent::EnteredForeground:
      return;  // the pause panel waits for RESUME
  }
  ZuGameManager* gm = manager.get();
  if (gm && gm->pauseIfDriving()) e.log().write("paused: " + std::string(engine::appEventName(event)));
}

}  // namespace game
