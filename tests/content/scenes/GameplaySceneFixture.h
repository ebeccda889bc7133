#pragma once
// A level's real gameplay scene, started headless at a screen size with the
// first-run help already seen and the garage's first jeep on the start: what
// the panels', the HUD's and the driving view's tests build. The autopilot
// drives it when asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/audio/SoundBank.h"
#include "content/autopilot/Autopilot.h"
#include "content/scenes/GameplayScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Pointer.h"
#include "engine/vehicle/FollowCamera.h"
#include "engine/vehicle/SteeringSettings.h"
#include "game/GameSettings.h"
#include "game/level/ZuGameManager.h"
#include "game/level/triggerfail.h"
#include "game/settings/PlayerSettings.h"
#include "game/menu/My_MenuScript.h"
#include "game/record/RecordKeys.h"
#include "game/record/SceneMap.h"
#include "platform/Services.h"
#include "tests/kit/TestGame.h"

namespace gameplayscene {

class NoBrowser : public platform::UrlOpener {
 public:
  bool open(std::string_view) override { return true; }
};

inline engine::EngineConfig screen(int w, int h) {
  engine::EngineConfig c;
  c.screenWidth = w;
  c.screenHeight = h;
  return c;
}

// The window the scene is laid out for.
struct Screen {
  int w = 1280;
  int h = 720;
};

struct Level {
  // Declared before the game: the scene's bodies and sounds use them to the end.
  engine::physics::PhysicsModule physics;
  engine::audio::AudioSystem audio;
  kit::TestGame game;
  NoBrowser browser;
  engine::vehicle::SteeringSettings steering;
  game::GameSettings settings;
  game::PlayerSettings playerSettings;  // the settings panel's choices (a test sets them directly)
  content::audio::GameAudio sounds = content::audio::makeGameAudio();

  explicit Level(int level = 1, Screen size = {}, int jeep = 0) : game(screen(size.w, size.h)) {
    engine::Engine& e = game.engine();
    e.addModule(physics);
    audio.install(e);
    audio.followFrames(true);
    e.provide<platform::UrlOpener>(&browser);
    e.provide<engine::vehicle::SteeringSettings>(&steering);
    e.provide<game::GameSettings>(&settings);
    e.provide<game::PlayerSettings>(&playerSettings);
    content::scenes::registerGameplayScenes(e.scenes(), sounds);
    game.record().setInt(game::keys::kFirstT, 1);
    game::My_MenuScript::lvlnumber = level;
    game::My_MenuScript::CurrentCar = jeep;
    e.scenes().loadScene(game::sceneForLevel(level));
    game.frames(2);
  }
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;
  ~Level() {
    engine::Engine& e = game.engine();
    e.scenes().shutdown();
    e.removeModule(audio);
    e.removeModule(physics);
  }
  engine::GameObject& at(const std::string& path) {
    engine::GameObject* g = game.find(path);
    if (!g) ADD_FAILURE() << "no " << path;
    return *g;
  }
  // The buttons under the object that are shown now.
  static std::vector<engine::ui::Button*> shownButtons(const engine::GameObject& under) {
    std::vector<engine::ui::Button*> out;
    for (engine::ui::Button* b : under.getComponentsInChildren<engine::ui::Button>())
      if (b->gameObject().activeInHierarchy()) out.push_back(b);
    return out;
  }
  // The jeep drops into level 1's first failure zone, as the physics reports it.
  void fall() {
    engine::GameObject* jeep = game.engine().findWithTag("Player");
    ASSERT_NE(jeep, nullptr);
    auto* zone = at("Levels/Track1/FailureZones/FailZone0").getComponent<game::triggerfail>();
    ASSERT_NE(zone, nullptr);
    zone->OnTriggerEnter(*jeep);
  }
  void autopilot() {
    game.engine().scenes().persistentScene().createObject("Autopilot").addComponent<content::autopilot::Autopilot>();
  }
  engine::vehicle::FollowCamera& camera() {
    return *game.find("VehicleCamera")->getComponent<engine::vehicle::FollowCamera>();
  }
  engine::GameObject& jeep() { return *game::ZuGameManager::instance->veh.get(); }
  static game::ZuGameManager& gm() { return *game::ZuGameManager::instance.get(); }
  bool reaches(engine::ui::Button& b) { return engine::ui::PointerRouter::reaches(game.engine(), b.gameObject()); }
};

}  // namespace gameplayscene
