// A level's scenery in the desktop window, saved as a PNG: the real game at
// the level, then the road, the jeeps and the HUD put away and the camera
// set level at the start, looking down the road, so the picture holds only
// the sky, the ground and what stands on it. `bare` puts the scenery away
// too: the empty world the scenery test compares with.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" scenery_preview out.png 1280x720 LEVEL-scenery|LEVEL-bare
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/DesktopGame.h"
#include "app/GameServices.h"
#include "content/autopilot/TrackPath.h"
#include "engine/core/Scene.h"
#include "engine/vehicle/FollowCamera.h"
#include "game/CrossSceneReset.h"
#include "game/record/RecordKeys.h"

namespace {

// The level alone with its sky: the camera 6 m over the start, level, looking along the road.
void stage(engine::Engine& engine, int level, bool bare) {
  engine::Scene* s = engine.scenes().activeScene();
  if (!s) return;
  engine::GameObject* track = s->find("Levels/Track" + std::to_string(level));
  if (!track) return;
  for (const char* part : {"Deck", "Decor", "Pickups", "Markers"})
    if (engine::GameObject* g = track->find(part)) g->setActive(false);
  if (engine::GameObject* g = track->find("Scenery"); g && bare) g->setActive(false);
  for (const char* root : {"Jeeps", "Canvas"})
    if (engine::GameObject* g = s->find(root)) g->setActive(false);
  const auto* path = track->getComponent<content::autopilot::TrackPath>();
  engine::GameObject* camera = s->find("VehicleCamera");
  if (!path || path->samples.empty() || !camera) return;
  if (auto* follow = camera->getComponent<engine::vehicle::FollowCamera>()) follow->setEnabled(false);
  const content::track::Sample& start = path->samples.front();
  camera->transform().setPosition(start.position + glm::vec3(0.0f, 6.0f, 0.0f));
  camera->transform().setLocalEulerAngles({0.0f, start.yaw, 0.0f});
}

}  // namespace

int main(int argc, char** argv) {
  int w = 0, h = 0, level = 0;
  char mode[16] = {};
  if (argc < 4 || std::sscanf(argv[2], "%dx%d", &w, &h) != 2 || w < 240 || h < 240 ||
      std::sscanf(argv[3], "%d-%15s", &level, mode) != 2 || level < 1 || level > 50 ||
      (std::strcmp(mode, "scenery") != 0 && std::strcmp(mode, "bare") != 0)) {
    std::fprintf(stderr, "usage: %s out.png WxH LEVEL-scenery|LEVEL-bare\n", argv[0]);
    return 2;
  }
  const bool bare = std::strcmp(mode, "bare") == 0;
  game::resetCrossSceneState(20261224u);
  engine::Engine engine;
  auto record = engine::IntStore::openInMemory(engine.log());
  record->setInt(game::keys::kFirstT, 1);  // the help panel was dismissed long ago
  app::GameServices services(engine, std::move(record), std::make_unique<app::LoggedUrlOpener>(engine.log()),
                             std::make_unique<app::OverlayToaster>(engine));
  app::DesktopOptions o;
  o.game.level = level;
  o.width = w;
  o.height = h;
  o.vsync = false;
  o.frames = 40;
  o.screenshotPath = argv[1];
  int shown = 0;
  o.afterFrame = [&](double) {
    if (++shown == 30) stage(engine, level, bare);
  };
  return app::runDesktop(engine, services, o);
}
