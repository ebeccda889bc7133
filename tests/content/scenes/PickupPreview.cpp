// The three pickups close up in the desktop window, saved as a PNG: the real
// game at level 5 in the palette asked for, with a coin, a diamond and a
// heart of its track brought in a row in front of a camera set 2.5 m over
// the start, the jeeps put away; the HUD stays, so its icons show the palette
// too. For looking at the palettes side by side.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" pickup_preview out.png 1280x720 usual|safe
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "app/DesktopGame.h"
#include "app/GameServices.h"
#include "content/autopilot/TrackPath.h"
#include "engine/core/Scene.h"
#include "engine/vehicle/FollowCamera.h"
#include "game/CrossSceneReset.h"
#include "game/record/RecordKeys.h"

namespace {

constexpr int kLevel = 5;

engine::GameObject* firstTagged(engine::GameObject& under, const char* tag) {
  for (std::size_t i = 0; i < under.childCount(); ++i)
    if (under.child(i)->compareTag(tag)) return under.child(i);
  return nullptr;
}

void stage(engine::Engine& engine) {
  engine::Scene* s = engine.scenes().activeScene();
  if (!s) return;
  engine::GameObject* track = s->find("Levels/Track" + std::to_string(kLevel));
  engine::GameObject* pickups = track ? track->find("Pickups") : nullptr;
  engine::GameObject* camera = s->find("VehicleCamera");
  const auto* path = track ? track->getComponent<content::autopilot::TrackPath>() : nullptr;
  if (!pickups || !camera || !path || path->samples.empty()) return;
  if (engine::GameObject* g = s->find("Jeeps")) g->setActive(false);
  if (auto* follow = camera->getComponent<engine::vehicle::FollowCamera>()) follow->setEnabled(false);
  const content::track::Sample& start = path->samples.front();
  camera->transform().setPosition(start.position + glm::vec3(0.0f, 2.5f, 0.0f));
  camera->transform().setLocalEulerAngles({12.0f, start.yaw, 0.0f});
  const glm::vec3 ahead = camera->transform().forward(), side = camera->transform().right();
  // A portrait screen is narrow: the row stands farther off to fit across it.
  const glm::vec3 flat = glm::normalize(glm::vec3(ahead.x, 0.0f, ahead.z));
  const float away = engine.screenWidth() >= engine.screenHeight() ? 7.0f : 12.0f;
  const char* tags[] = {"coin", "Diamond", "Heart"};
  for (int i = 0; i < 3; ++i)
    if (engine::GameObject* p = firstTagged(*pickups, tags[i]))
      p->transform().setPosition(start.position + glm::vec3(0.0f, 1.2f, 0.0f) + flat * away +
                                 side * (1.8f * static_cast<float>(i - 1)));
}

}  // namespace

int main(int argc, char** argv) {
  int w = 0, h = 0;
  if (argc < 4 || std::sscanf(argv[2], "%dx%d", &w, &h) != 2 || w < 240 || h < 240 ||
      (std::strcmp(argv[3], "usual") != 0 && std::strcmp(argv[3], "safe") != 0)) {
    std::fprintf(stderr, "usage: %s out.png WxH usual|safe\n", argv[0]);
    return 2;
  }
  game::resetCrossSceneState(20261224u);
  engine::Engine engine;
  auto record = engine::IntStore::openInMemory(engine.log());
  record->setInt(game::keys::kFirstT, 1);  // the help panel was dismissed long ago
  app::GameServices services(engine, std::move(record), std::make_unique<app::LoggedUrlOpener>(engine.log()),
                             std::make_unique<app::OverlayToaster>(engine));
  services.playerSettings().colourBlind = std::strcmp(argv[3], "safe") == 0;
  app::DesktopOptions o;
  o.game.level = kLevel;
  o.width = w;
  o.height = h;
  o.vsync = false;
  o.frames = 40;
  o.screenshotPath = argv[1];
  int shown = 0;
  o.afterFrame = [&](double) {
    if (++shown >= 30) stage(engine);
  };
  return app::runDesktop(engine, services, o);
}
