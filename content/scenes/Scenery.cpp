#include "content/scenes/Scenery.h"

#include <vector>

#include "content/autopilot/TrackPath.h"
#include "content/scenes/SceneryThemes.h"
#include "content/scenes/Theme.h"
#include "content/track/Generator.h"
#include "content/track/LevelTable.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sky.h"
#include "game/level/LevelTables.h"

namespace content::scenes {

namespace {
// Kept apart from the track's own random numbers: scenery never reshapes a track.
constexpr std::uint64_t kScenerySalt = 0x5CE4E2Bull;
}  // namespace

SceneryMeshes buildScenery(std::span<const track::Sample> path, int themeIndex, int level) {
  const Theme& t = theme(themeIndex);
  const std::uint64_t seed = track::levelSpec(level).seed ^ kScenerySalt;
  scenery::Placer placer(path, t.groundHeight, seed);
  scenery::Dressing d;
  if (const auto sky = game::skyForLevel(level)) {
    const engine::render::SkyLook& look = engine::render::SkyMaterial::lookAt(sky->material);
    d.night = look.stars;
    d.horizon = look.horizon;
  }
  switch (themeIndex) {
    case 0: scenery::dressCoast(placer, d); break;
    case 1: scenery::dressCanyon(placer, d); break;
    case 2: scenery::dressAlpine(placer, d); break;
    case 3: scenery::dressJungle(placer, d); break;
    default: scenery::dressHarbour(placer, d); break;
  }
  return {d.body.build(), d.lights.build()};
}

void addScenery(engine::GameObject& trackRoot, int level, int themeIndex) {
  auto& c = trackRoot.addComponent<SceneryContent>();
  c.level = level;
  c.theme = themeIndex;
}

void SceneryContent::Awake() {
  engine::GameObject& root = gameObject();
  // The track built just before this (its content wakes first) left its
  // centreline on the root; a root without one gets the level's own.
  std::vector<track::Sample> generated;
  std::span<const track::Sample> path;
  if (const auto* built = root.getComponent<autopilot::TrackPath>()) {
    path = built->samples;
  } else {
    generated = track::generateTrack(level).centreline;
    path = generated;
  }
  const SceneryMeshes meshes = buildScenery(path, theme, level);
  engine::Scene& s = root.scene();
  engine::GameObject& holder = s.createObject("Scenery", &root);
  if (!meshes.body->positions.empty()) holder.addComponent<engine::render::MeshRenderer>(meshes.body);
  if (!meshes.lights->positions.empty()) {
    engine::render::Material glow;
    glow.unlit = true;
    s.createObject("Lights", &holder).addComponent<engine::render::MeshRenderer>(meshes.lights, glow);
  }
}

}  // namespace content::scenes
