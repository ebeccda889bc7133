// A level in a window at a quality preset, its last frame saved as a PNG: to
// look at what Low, Medium and High draw.
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/debug/tests/app/quality_preview shot.png 1280x720 45 Low
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/DesktopGame.h"
#include "app/GameServices.h"
#include "game/record/RecordKeys.h"
#include "game/settings/QualityChoice.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s OUT.png WxH LEVEL Low|Medium|High\n", argv[0]);
    return 2;
  }
  int w = 0, h = 0;
  if (std::sscanf(argv[2], "%dx%d", &w, &h) != 2 || w < 240 || h < 240 || w > 7680 || h > 7680) {
    std::fprintf(stderr, "bad size %s\n", argv[2]);
    return 2;
  }
  const int level = std::atoi(argv[3]);
  if (level < 1 || level > 50) {
    std::fprintf(stderr, "bad level %s\n", argv[3]);
    return 2;
  }
  const std::string preset = argv[4];
  game::QualityPreset p = game::QualityPreset::High;
  if (preset == "Low") p = game::QualityPreset::Low;
  else if (preset == "Medium") p = game::QualityPreset::Medium;
  else if (preset != "High") {
    std::fprintf(stderr, "bad preset %s\n", argv[4]);
    return 2;
  }
  engine::Engine engine;
  auto record = engine::IntStore::openInMemory(engine.log());
  record->setInt(game::keys::kFirstT, 1);  // the help panel was dismissed long ago
  app::GameServices services(engine, std::move(record), std::make_unique<app::LoggedUrlOpener>(engine.log()),
                             std::make_unique<app::OverlayToaster>(engine));
  game::PlayerSettings settings;
  game::PlayerSettings* kept = engine.service<game::PlayerSettings>();
  if (!kept) engine.provide<game::PlayerSettings>(kept = &settings);
  game::choosePreset(*kept, p);
  app::DesktopOptions o;
  o.game.level = level;
  o.game.autopilot = true;
  o.width = w;
  o.height = h;
  o.frames = 400;
  o.screenshotPath = argv[1];
  const int rc = app::runDesktop(engine, services, o);
  if (engine.service<game::PlayerSettings>() == &settings) engine.provide<game::PlayerSettings>(nullptr);
  return rc;
}
