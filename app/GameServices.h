#pragma once
// Everything the game needs besides the engine itself, owned for the life of
// the process and handed to the engine as services: the save, the sound, the
// physics, the pointer routing, the steering switches, the settings and the
// synthesized sounds and music. The headless game and the desktop game share it.
#include <memory>
#include <string>

#include "content/audio/SoundBank.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/IntStore.h"
#include "engine/ui/Pointer.h"
#include "engine/vehicle/SteeringSettings.h"
#include "game/GameSettings.h"
#include "platform/Services.h"

namespace app {

// Opens nothing: writes the address to the log (the headless game has no browser).
class LoggedUrlOpener : public platform::UrlOpener {
 public:
  explicit LoggedUrlOpener(engine::DebugLog& log) : log_(log) {}
  bool open(std::string_view url) override;

 private:
  engine::DebugLog& log_;
};

class GameServices {
 public:
  // Wires everything into the engine and registers the scenes.
  GameServices(engine::Engine& engine, std::unique_ptr<engine::IntStore> record,
               std::unique_ptr<platform::UrlOpener> opener);
  ~GameServices();

  engine::IntStore& record() { return *record_; }
  engine::audio::AudioSystem& audio() { return audio_; }
  const content::audio::GameAudio& sounds() const { return sounds_; }

 private:
  engine::Engine& engine_;
  std::unique_ptr<engine::IntStore> record_;
  std::unique_ptr<platform::UrlOpener> opener_;
  engine::ui::PointerRouter router_;
  engine::physics::PhysicsModule physics_;
  engine::audio::AudioSystem audio_;
  engine::vehicle::SteeringSettings steering_;
  game::GameSettings settings_;
  content::audio::GameAudio sounds_;
};

}  // namespace app
