#include "app/GameServices.h"

#include "content/scenes/GameplayScene.h"

namespace app {

bool LoggedUrlOpener::open(std::string_view url) {
  log_.write("open url: " + std::string(url));
  return true;
}

GameServices::GameServices(engine::Engine& engine, std::unique_ptr<engine::IntStore> record,
                           std::unique_ptr<platform::UrlOpener> opener)
    : engine_(engine), record_(std::move(record)), opener_(std::move(opener)), sounds_(content::audio::makeGameAudio()) {
  engine.addModule(router_);
  engine.addModule(physics_);
  audio_.install(engine);
  engine.provide<engine::IntStore>(record_.get());
  engine.provide<platform::UrlOpener>(opener_.get());
  engine.provide<engine::vehicle::SteeringSettings>(&steering_);
  engine.provide<game::GameSettings>(&settings_);
  content::scenes::registerGameplayScenes(engine.scenes(), sounds_);
}

GameServices::~GameServices() {
  // The scenes' sounds, bodies and controllers use these services to the end:
  // they go first.
  engine_.scenes().shutdown();
  engine_.removeModule(audio_);
  engine_.removeModule(physics_);
  engine_.removeModule(router_);
  record_->checkpoint();
}

}  // namespace app
