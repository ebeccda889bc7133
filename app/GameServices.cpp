#include "app/GameServices.h"

#include "content/scenes/GameplayScene.h"
#include "content/scenes/StartupScene.h"
#include "engine/render/ToastOverlay.h"

namespace app {

bool LoggedUrlOpener::open(std::string_view url) {
  log_.write("open url: " + std::string(url));
  return true;
}

void RecordingToaster::show(std::string_view text) {
  shown_.emplace_back(text);
  log_.write("toast: " + std::string(text));
}

void OverlayToaster::show(std::string_view text) {
  if (auto* overlay = engine_.service<engine::render::ToastOverlay>()) overlay->show(std::string(text));
}

namespace {
platform::ads::StandInBehaviour adBehaviour(const ServiceOptions& o) {
  platform::ads::StandInBehaviour b = o.settings.ads;
  if (o.deterministicAds) b.latencySeconds = 0.0;
  return b;
}
}  // namespace

GameServices::GameServices(engine::Engine& engine, std::unique_ptr<engine::IntStore> record,
                           std::unique_ptr<platform::UrlOpener> opener, std::unique_ptr<platform::Toaster> toaster,
                           const ServiceOptions& options)
    : engine_(engine),
      record_(std::move(record)),
      opener_(std::move(opener)),
      toaster_(toaster ? std::move(toaster) : std::make_unique<RecordingToaster>(engine.log())),
      primaryAds_(adBehaviour(options)),
      secondaryAds_(adBehaviour(options)),
      adPump_(primaryAds_, secondaryAds_, options.deterministicAds),
      settings_(options.settings.game),
      sounds_(content::audio::makeGameAudio()) {
  engine.addModule(adPump_);
  engine.provide<platform::Toaster>(toaster_.get());
  engine.provide<platform::ads::PrimaryNetwork>(&primaryAds_);
  engine.provide<platform::ads::SecondaryNetwork>(&secondaryAds_);
  engine.addModule(router_);
  engine.addModule(physics_);
  audio_.install(engine);
  engine.provide<engine::IntStore>(record_.get());
  engine.provide<platform::UrlOpener>(opener_.get());
  engine.provide<engine::vehicle::SteeringSettings>(&steering_);
  engine.provide<game::GameSettings>(&settings_);
  content::scenes::registerStartupScene(engine.scenes());
  content::scenes::registerGameplayScenes(engine.scenes(), sounds_);
}

GameServices::~GameServices() {
  // The scenes' sounds, bodies and controllers use these services to the end:
  // they go first.
  engine_.scenes().shutdown();
  engine_.removeModule(audio_);
  engine_.removeModule(physics_);
  engine_.removeModule(router_);
  engine_.removeModule(adPump_);
  engine_.provide<platform::Toaster>(nullptr);
  engine_.provide<platform::ads::PrimaryNetwork>(nullptr);
  engine_.provide<platform::ads::SecondaryNetwork>(nullptr);
  record_->checkpoint();
}

}  // namespace app
