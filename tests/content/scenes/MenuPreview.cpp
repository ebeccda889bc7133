// Scene 1 in the desktop window, saved as a PNG: for people to judge the menu
// by, and for the menu's screenshot test.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" menu_preview out.png 1280x720 MODE
//
// MODE: menu (the main menu), locked (the garage on a jeep not yet bought),
// owned (the garage on a bought jeep), levels (the level list with some
// records), gifts (the free-gifts panel open over the main menu).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/audio/SoundBank.h"
#include "content/scenes/MenuScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/store/IntStore.h"
#include "game/GameSettings.h"
#include "game/level/ZuGameManager.h"
#include "game/record/SceneMap.h"
#include "game/rewards/GiftsAnimation.h"
#include "game/rewards/GiftsAnimation1.h"
#include "platform/DesktopLoop.h"
#include "platform/DeviceMemory.h"
#include "platform/Services.h"
#include "platform/ads/PrimaryAds.h"
#include "platform/ads/SecondaryAds.h"

namespace {
struct Quiet : platform::UrlOpener, platform::Sharer, platform::Toaster {
  bool open(std::string_view) override { return true; }
  bool share(std::string_view, std::string_view) override { return true; }
  void show(std::string_view) override {}
};

// Opens the free-gifts panel once the menu has started.
class OpenGifts : public engine::Behaviour<OpenGifts> {
 public:
  void Update() override {
    if (done_ || !game::GiftsAnimation::instance || !game::GiftsAnimation1::instance) return;
    done_ = true;
    game::GiftsAnimation::instance->OpenCloseGifts();
    game::GiftsAnimation1::instance->OpenCloseGifts();
  }

 private:
  bool done_ = false;
};
}  // namespace

int main(int argc, char** argv) {
  int w = 0, h = 0;
  const std::string modes = "menu locked owned levels gifts";
  if (argc < 4 || std::sscanf(argv[2], "%dx%d", &w, &h) != 2 || w < 240 || h < 240 ||
      modes.find(argv[3]) == std::string::npos || std::string(argv[3]).find(' ') != std::string::npos) {
    std::fprintf(stderr, "usage: %s out.png WxH menu|locked|owned|levels|gifts\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[3];
  engine::DebugLog storeLog;
  auto record = engine::IntStore::openInMemory(storeLog);
  record->setInt("totalcoins", 23450);
  record->setInt("diamond", 35);
  record->setInt("extralives", 4);
  record->setInt("levels", 7);
  record->setInt("unlock2", 1);
  for (int level = 1; level <= 7; ++level) {
    record->setInt("gpBestScore" + std::to_string(level), 400 + 137 * level);
    record->setInt("gpBestime" + std::to_string(level), 48 + 9 * level);
    record->setInt("gpBestrate" + std::to_string(level), 1 + level % 3);
  }
  if (mode == "locked") record->setInt("carunlocked", 1);  // shows jeep 1, not bought
  if (mode == "owned") record->setInt("carunlocked", 2);   // shows jeep 2, bought
  game::ZuGameManager::next = mode == "locked" || mode == "owned";
  game::ZuGameManager::GotoLevelSelection = mode == "levels";

  // The services before the engine: its scenes use them to the end.
  Quiet quiet;
  platform::QuitRequest quit;
  platform::DeviceMemory memory;
  game::GameSettings settings;
  platform::ads::PrimaryAds primary{{true, 0.0}};
  platform::ads::SecondaryAds secondary{{true, 0.0}};
  engine::EngineConfig config;
  config.screenWidth = w;
  config.screenHeight = h;
  engine::Engine engine(config);
  engine.provide<engine::IntStore>(record.get());
  engine.provide<platform::UrlOpener>(&quiet);
  engine.provide<platform::Sharer>(&quiet);
  engine.provide<platform::Toaster>(&quiet);
  engine.provide<platform::QuitRequest>(&quit);
  engine.provide<platform::DeviceMemory>(&memory);
  engine.provide<game::GameSettings>(&settings);
  engine.provide<platform::ads::PrimaryNetwork>(&primary);
  engine.provide<platform::ads::SecondaryNetwork>(&secondary);
  const content::audio::GameAudio audio = content::audio::makeGameAudio();
  engine.scenes().registerScene(game::kMenuScene, std::string(game::kMenuSceneName),
                                engine::SimpleSceneBuilder([&](engine::Scene& s) {
                                  content::scenes::buildMenuScene(s, audio);
                                  if (mode == "gifts") s.createObject("Preview").addComponent<OpenGifts>();
                                }));
  engine.scenes().loadScene(game::kMenuScene);

  platform::WindowOptions o;
  o.title = "Skyjeep menu";
  o.width = w;
  o.height = h;
  o.vsync = false;
  o.frames = 150;
  o.fixedDelta = 1.0 / 60.0;
  o.screenshotPath = argv[1];
  return platform::runWindowed(engine, o);
}
