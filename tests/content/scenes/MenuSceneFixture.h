/*
 * Builds the menu in a headless game and gives tests short ways to run, find and click in it. The
 * constructor resets the state shared between scenes, installs the services, lets the test write
 * its records, then registers the scenes and loads the menu. Tests then advance it through
 * frames(), which settles the ads before each step.
 */
#pragma once
// The real menu scene (scene 1, as the game registers it) in a headless game
// with the services it uses, at a chosen screen size. Scenes 2 to 6 are
// stand-ins that count their loads.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "content/audio/SoundBank.h"
#include "content/scenes/MenuScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SelectionFocus.h"
#include "game/CrossSceneReset.h"
#include "game/GameSettings.h"
#include "game/menu/My_MenuScript.h"
#include "platform/Services.h"
#include "platform/ads/PrimaryAds.h"
#include "platform/ads/SecondaryAds.h"
#include "tests/game/menu/MenuServices.h"
#include "tests/kit/DeviceStandIns.h"
#include "tests/kit/TestGame.h"

namespace menuscene {


// Built on first use and shared by every MenuScene in the process, so many fixtures cost one
// build.
inline const content::audio::GameAudio& gameAudio() {
  static const content::audio::GameAudio audio = content::audio::makeGameAudio();
  return audio;
}

inline engine::EngineConfig screen(int w, int h) {
  engine::EngineConfig c;
  c.screenWidth = w;
  c.screenHeight = h;
  return c;
}

struct MenuScene : menufixture::MenuServices {
  // The game comes after the services it derives from: they outlive the engine's calls.
  kit::TestGame game;
  // Indexed by scene number, hence seven slots for 2 to 6: loads[5] counts scene 5, while 0 and 1
  // stay zero.
  std::array<int, 7> loads{};

  explicit MenuScene(const std::function<void(engine::IntStore&)>& save = {}, int w = 1280, int h = 720)
      : game(screen(w, h)) {
    game::resetCrossSceneState();
    engine::Engine& e = game.engine();
    install(e);
    // Must come before loadScene, so that records such as "levels" are in place when the menu
    // starts. An empty function leaves the record as it is.
    if (save) save(game.record());
    content::scenes::registerMenuScene(e.scenes(), gameAudio());
    // Each builder keeps this fixture's address to count its loads, so a MenuScene must stay where
    // it was constructed.
    for (int i = 2; i <= 6; ++i)
      e.scenes().registerScene(i, "Gameplay" + std::to_string(i), engine::SimpleSceneBuilder([this, i](engine::Scene& s) {
                                 ++loads[static_cast<std::size_t>(i)];
                                 s.createObject("Logic");
                               }));
    e.scenes().loadScene(1);
    frames(2);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      settleAds();
      game.frames(1);
    }
  }
  // Dereferences the static instance unchecked, so call it only while the menu scene is loaded.
  game::My_MenuScript& m() { return *game::My_MenuScript::instance; }
  engine::GameObject* find(std::string_view path) { return game.find(path); }
  // False for a path that finds nothing, and also for an object whose parent is inactive.
  bool shown(std::string_view path) {
    engine::GameObject* g = find(path);
    return g && g->activeInHierarchy();
  }
  // One frame runs even when nothing was found; the result tells which.
  bool click(std::string_view path) {
    const bool found = game.click(path);
    frames(1);
    return found;
  }
  int record(std::string_view key) { return game.record().getInt(key); }
};

// Paths of the menu's parts.
namespace path {
inline constexpr const char* kMain = "Canvas/Mainmenu_panel";
inline constexpr const char* kBar = "Canvas/Mainmenu_panel2";
inline constexpr const char* kGarage = "Canvas/selection_panel";
inline constexpr const char* kLevels = "Canvas/levels_panel";
inline constexpr const char* kList = "Canvas/levels_panel/LevelsView/levelsObject";
inline constexpr const char* kQuit = "Canvas/quit_panel";
inline constexpr const char* kLoading = "Canvas/loading_panel";
inline constexpr const char* kGifts = "Canvas/FreeGiftsPanel";
}  // namespace path

}  // namespace menuscene
