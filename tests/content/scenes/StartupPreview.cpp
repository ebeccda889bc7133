// Scene 0 in the desktop window, saved as a PNG: for people to judge the
// opening screen by, and for the screenshot test.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" startup_preview out.png 1280x720 consent|loading
//
// consent: a fresh save, after the summary has typed itself out; loading: a
// later launch, 7.5 s in, while a stand-in menu loads.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/scenes/StartupScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/store/IntStore.h"
#include "game/GameSettings.h"
#include "game/record/RecordKeys.h"
#include "game/record/SceneMap.h"
#include "platform/DesktopLoop.h"
#include "platform/DeviceMemory.h"
#include "platform/Services.h"

namespace {
struct NoBrowser : platform::UrlOpener {
  bool open(std::string_view) override { return true; }
};
}  // namespace

int main(int argc, char** argv) {
  int w = 0, h = 0;
  if (argc < 4 || std::sscanf(argv[2], "%dx%d", &w, &h) != 2 || w < 240 || h < 240) {
    std::fprintf(stderr, "usage: %s out.png WxH consent|loading\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[3];
  if (mode != "consent" && mode != "loading") {
    std::fprintf(stderr, "unknown mode \"%s\": consent or loading\n", argv[3]);
    return 2;
  }
  engine::DebugLog storeLog;
  auto record = engine::IntStore::openInMemory(storeLog);
  if (mode == "loading") record->setInt(game::keys::kFirstTime, 1);
  engine::EngineConfig config;
  config.screenWidth = w;
  config.screenHeight = h;
  engine::Engine engine(config);
  NoBrowser browser;
  platform::DeviceMemory memory;
  game::GameSettings settings;
  engine.provide<engine::IntStore>(record.get());
  engine.provide<platform::UrlOpener>(&browser);
  engine.provide<platform::DeviceMemory>(&memory);
  engine.provide<game::GameSettings>(&settings);
  content::scenes::registerStartupScene(engine.scenes());
  // A menu slow enough to build that the read-out is caught on its way.
  engine.scenes().registerScene(game::kMenuScene, std::string(game::kMenuSceneName),
                                engine::SceneBuilder([](engine::Scene&) -> engine::BuildSteps {
                                  for (int i = 1; i < 200; ++i) co_yield static_cast<float>(i) / 200.0f;
                                }));
  engine.scenes().loadScene(game::kFirstLaunchScene);

  platform::WindowOptions o;
  o.title = "Skyjeep first launch";
  o.width = w;
  o.height = h;
  o.vsync = false;
  o.frames = mode == "consent" ? 420 : 60 * 7 + 40;
  o.fixedDelta = 1.0 / 60.0;
  o.screenshotPath = argv[1];
  return platform::runWindowed(engine, o);
}
