/*
 * Drives the opening scene from Start, which picks a texture limit from the device's memory and
 * then reads the stored first-time flag. A nonzero flag schedules the menu load, while zero shows
 * the consent panel and stops the clock. Accepting stores the flag, restarts the clock and
 * schedules the same load. Both ways meet in loadlevels, which runs LoadScene as a routine.
 */
#include "game/startup/Privacypokicy.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Quality.h"
#include "game/GameSettings.h"
#include "game/record/PlayerRecord.h"
#include "game/record/RecordKeys.h"
#include "game/record/SceneLoad.h"
#include "game/record/SceneMap.h"
#include "platform/DeviceMemory.h"
#include "platform/Services.h"

namespace game {

void Privacypokicy::setTextureLimit(int limit) {
  engine::Engine& e = engine();
  if (auto* quality = e.service<engine::render::QualitySettings>())
    quality->textureLimit = limit;
  else
    e.log().write("Privacypokicy: no quality settings to take texture limit " + std::to_string(limit));
}

void Privacypokicy::Start() {
  engine::Engine& e = engine();
  instance = this;
  const auto* memory = e.service<platform::DeviceMemory>();
  if (!memory) e.log().write("Privacypokicy: no device memory service; textures stay at full size");
  const long mb = memory ? memory->totalMB() : 0;

  // A phone with 1000 MB passes this test and the last one, so it goes to 2 and ends at 3; one
  // with 2048 MB stays at 2.
  if (memory && mb < kMidMemoryMB) setTextureLimit(kMidMemoryTextureLimit);
  if (playerRecord(e).getInt(keys::kFirstTime) != 0) {
    invoke(&Privacypokicy::loadlevels, kOpeningScreenSeconds);
  } else {
    if (engine::GameObject* panel = privacypanel.get()) panel->setActive(true);
    e.clock().setTimeScale(0.0f);
  }
  // Replaces the limit set above, in the same start: the order is the rule.
  if (memory && mb < kLowMemoryMB) setTextureLimit(kLowMemoryTextureLimit);
}

void Privacypokicy::read() {
  engine::Engine& e = engine();
  const auto* settings = e.service<GameSettings>();
  auto* opener = e.service<platform::UrlOpener>();
  if (settings && opener) opener->open(settings->privacyPolicyUrl);
  else e.log().write("Privacypokicy: no settings or URL opener; the policy cannot be opened");
}

void Privacypokicy::accept() {
  engine::Engine& e = engine();
  e.clock().setTimeScale(1.0f);
  // Start tests for nonzero, so this 1 makes later launches skip the panel.
  playerRecord(e).setInt(keys::kFirstTime, 1);
  if (engine::GameObject* panel = privacypanel.get()) panel->setActive(false);
  invoke(&Privacypokicy::loadlevels, kAfterAcceptSeconds);
}

void Privacypokicy::loadlevels() { startRoutine(LoadScene()); }

engine::Routine Privacypokicy::LoadScene() {
  // The routine gets the addresses of two members, so this component must outlive it.
  return loadSceneWithProgress(engine().scenes(), [] { return kMenuScene; },
                               {Loadingtext, &Loadingprogress, &asyncOperation});
}

}  // namespace game
