/*
 * Passes a message on to the platform's toaster, and drops it when the engine has none.
 */
#include "game/ads/ShowToast.h"

#include "engine/core/Engine.h"
#include "platform/Services.h"

namespace game {

void ShowToast::showToastMessage(engine::Engine& engine, std::string_view text) {
  if (auto* toaster = engine.service<platform::Toaster>()) toaster->show(text);
}

}  // namespace game
