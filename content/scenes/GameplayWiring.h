#pragma once
// How the gameplay interface's buttons reach the scene's controllers, and the
// drawing layers the HUD and the panels are on.
#include <functional>

#include "engine/core/Handle.h"
#include "game/level/ZuGameManager.h"

namespace content::scenes {

// Drawing layers, bottom to top. The HUD and the celebration (added with the
// scene) are on the base canvas; each panel that covers the play is above
// them, so the celebration never shows over a panel; the loading panel is
// above every panel, so once a load starts nothing under it takes a press.
inline constexpr int kPanelLayer = 10;
inline constexpr int kLoadingLayer = 20;

// A button that sends its fixed name to the controller's dispatcher.
inline std::function<void()> dispatch(game::ZuGameManager& gm, const char* name) {
  return [gm = engine::Ref<game::ZuGameManager>(gm), name] {
    if (gm) gm->GameplayButtons(name);
  };
}

// The method may be one the target's class inherits (the gift controllers' requests).
template <class C, class Owner>
std::function<void()> call(C& target, void (Owner::*method)()) {
  return [t = engine::Ref<C>(target), method] {
    if (C* c = t.get()) (c->*method)();
  };
}

}  // namespace content::scenes
