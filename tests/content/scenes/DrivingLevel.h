/*
 * Wires a test game with physics, sound, a stub browser and default settings, loads the scene for
 * a level number, then hands out its camera and jeep. The constructor registers everything before
 * the load, and the destructor shuts the scenes down before removing the modules. The chosen level
 * and car go through statics, which a later Level overwrites.
 */
#pragma once
// A gameplay level's real scene, headless at 1280x720, started with the
// first-run help already seen and the garage's first jeep on the start; the
// autopilot drives it when asked.
#include <string>

#include "content/audio/SoundBank.h"
#include "content/autopilot/Autopilot.h"
#include "content/scenes/GameplayScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/FollowCamera.h"
#include "engine/vehicle/SteeringSettings.h"
#include "game/GameSettings.h"
#include "game/level/ZuGameManager.h"
#include "game/menu/My_MenuScript.h"
#include "game/record/RecordKeys.h"
#include "game/record/SceneMap.h"
#include "platform/Services.h"
#include "tests/kit/TestGame.h"

namespace driving_level {

class NoBrowser : public platform::UrlOpener {
 public:
  // Reports success without opening anything, so a pressed link has no effect outside the test.
  bool open(std::string_view) override { return true; }
};

inline engine::EngineConfig screen(int w, int h) {
  engine::EngineConfig c;
  c.screenWidth = w;
  c.screenHeight = h;
  return c;
}

struct Level {
  // Declared before the game: the scene's bodies and sounds use them to the end.
  engine::physics::PhysicsModule physics;
  engine::audio::AudioSystem audio;
  kit::TestGame game;
  NoBrowser browser;
  engine::vehicle::SteeringSettings steering;
  game::GameSettings settings;
  content::audio::GameAudio sounds = content::audio::makeGameAudio();

  explicit Level(int level) : game(screen(1280, 720)) {
    engine::Engine& e = game.engine();
    e.addModule(physics);
    audio.install(e);
    audio.followFrames(true);
    e.provide<platform::UrlOpener>(&browser);
    e.provide<engine::vehicle::SteeringSettings>(&steering);
    e.provide<game::GameSettings>(&settings);
    content::scenes::registerGameplayScenes(e.scenes(), sounds);
    // The saved flag and both statics are set before the load, so the scene starts with them.
    game.record().setInt(game::keys::kFirstT, 1);
    game::My_MenuScript::lvlnumber = level;
    game::My_MenuScript::CurrentCar = 0;
    e.scenes().loadScene(game::sceneForLevel(level));
    game.frames(2);
  }
  ~Level() {
    engine::Engine& e = game.engine();
    // Scenes go first, while the physics and audio their objects use are still installed.
    e.scenes().shutdown();
    e.removeModule(audio);
    e.removeModule(physics);
  }
  // The engine holds pointers to this object's members, so a copy would not be what it points to.
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;

  void autopilot() {
    // Each call adds another Autopilot, so call it once per Level.
    game.engine().scenes().persistentScene().createObject("Autopilot").addComponent<content::autopilot::Autopilot>();
  }
  engine::vehicle::FollowCamera& camera() {
    // Neither lookup is checked: the scene must hold a VehicleCamera with a FollowCamera.
    return *game.find("VehicleCamera")->getComponent<engine::vehicle::FollowCamera>();
  }
  engine::GameObject& jeep() { return *game::ZuGameManager::instance->veh.get(); }
};

}  // namespace driving_level
