#pragma once
// A level's gameplay scene, headless, at a screen size: the driving HUD as
// the game builds it, its elements laid out for that screen.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "content/audio/SoundBank.h"
#include "content/scenes/GameplayScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/SteeringSettings.h"
#include "game/GameSettings.h"
#include "game/level/ZuGameManager.h"
#include "game/menu/My_MenuScript.h"
#include "game/record/RecordKeys.h"
#include "game/record/SceneMap.h"
#include "platform/Services.h"
#include "tests/kit/TestGame.h"

namespace hudfixture {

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

// The level's scene, started, with the first-run help already seen.
struct HudLevel {
  // Declared before the game: the scene's bodies and sounds use them to the end.
  engine::physics::PhysicsModule physics;
  engine::audio::AudioSystem audio;
  kit::TestGame game;
  NoBrowser browser;
  engine::vehicle::SteeringSettings steering;
  game::GameSettings settings;
  content::audio::GameAudio sounds = content::audio::makeGameAudio();

  explicit HudLevel(int level = 1, int w = 1280, int h = 720) : game(screen(w, h)) {
    engine::Engine& e = game.engine();
    e.addModule(physics);
    audio.install(e);
    audio.followFrames(true);
    e.provide<platform::UrlOpener>(&browser);
    e.provide<engine::vehicle::SteeringSettings>(&steering);
    e.provide<game::GameSettings>(&settings);
    content::scenes::registerGameplayScenes(e.scenes(), sounds);
    game.record().setInt(game::keys::kFirstT, 1);
    game::My_MenuScript::lvlnumber = level;
    game::My_MenuScript::CurrentCar = 0;
    e.scenes().loadScene(game::sceneForLevel(level));
    game.frames(2);
  }
  ~HudLevel() {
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
};

}  // namespace hudfixture
