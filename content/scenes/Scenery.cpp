#include "content/scenes/Scenery.h"

#include <algorithm>
#include <vector>

#include "content/autopilot/TrackPath.h"
#include "content/scenes/SceneryThemes.h"
#include "content/scenes/Theme.h"
#include "content/track/Generator.h"
#include "content/track/LevelTable.h"
#include "engine/core/Scene.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/render/Sky.h"
#include "game/level/LevelTables.h"

namespace content::scenes {

namespace {
// Kept apart from the track's own random numbers: scenery never reshapes a track.
constexpr std::uint64_t kScenerySalt = 0x5CE4E2Bull;
// The pieces' ranks for thinning come from a stream of their own: the scenery
// at full density is the same as if there were none.
constexpr std::uint64_t kThinningSalt = 0x7B1A5E5ull;

// Where each piece's triangles start in the two meshes, in the order placed.
struct PieceStarts {
  std::vector<std::size_t> body, lights;
};

// The piece a triangle belongs to; -1 for what came before the first piece
// (the skyline laid ahead of the start, which always stays).
long pieceOf(const std::vector<std::size_t>& starts, std::size_t triangle) {
  const auto it = std::upper_bound(starts.begin(), starts.end(), triangle);
  return static_cast<long>(it - starts.begin()) - 1;
}
}  // namespace

SceneryMeshes buildScenery(std::span<const track::Sample> path, int themeIndex, int level, float density) {
  const Theme& t = theme(themeIndex);
  const std::uint64_t seed = track::levelSpec(level).seed ^ kScenerySalt;
  scenery::Placer placer(path, t.groundHeight, seed);
  scenery::Dressing d;
  PieceStarts starts;
  placer.onSpot = [&] {
    starts.body.push_back(d.body.triangleCount());
    starts.lights.push_back(d.lights.triangleCount());
  };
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
  auto body = d.body.build(), lights = d.lights.build();
  if (density >= 1.0f) return {body, lights};
  // Each piece draws a rank once; a density keeps those ranked below it, so
  // every step down only takes pieces away and the rest stay where they were.
  track::Prng ranks(seed ^ kThinningSalt);
  std::vector<double> rank(starts.body.size());
  for (double& r : rank) r = ranks.uniform();
  auto kept = [&](const std::vector<std::size_t>& st) {
    return [&rank, &st, density](std::size_t tri) {
      const long piece = pieceOf(st, tri);
      return piece < 0 || rank[static_cast<std::size_t>(piece)] < static_cast<double>(density);
    };
  };
  return {engine::render::keepTriangles(*body, kept(starts.body)), engine::render::keepTriangles(*lights, kept(starts.lights))};
}

void addScenery(engine::GameObject& trackRoot, int level, int themeIndex) {
  auto& c = trackRoot.addComponent<SceneryContent>();
  c.level = level;
  c.theme = themeIndex;
}

namespace {
float densityIn(engine::Engine& e) {
  const auto* q = e.service<engine::render::QualitySettings>();
  return q ? engine::render::decorationDensityOf(*q) : 1.0f;
}
}  // namespace

void SceneryContent::Awake() { build(densityIn(engine())); }

void SceneryContent::Update() {
  // The settings panel's density takes effect at once, on the level being driven.
  const float wanted = densityIn(engine());
  if (wanted != builtDensity_) build(wanted);
}

void SceneryContent::build(float density) {
  builtDensity_ = density;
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
  const SceneryMeshes meshes = buildScenery(path, theme, level, density);
  engine::Scene& s = root.scene();
  if (!holder_) holder_ = &s.createObject("Scenery", &root);
  engine::GameObject& holder = *holder_;
  auto* body = holder.getComponent<engine::render::MeshRenderer>();
  if (!body) body = &holder.addComponent<engine::render::MeshRenderer>();
  body->mesh = meshes.body->triangleCount() > 0 ? meshes.body : nullptr;
  engine::GameObject* lightsObject = holder.childCount() > 0 ? holder.child(0) : nullptr;
  if (!lightsObject) {
    lightsObject = &s.createObject("Lights", &holder);
    engine::render::Material glow;
    glow.unlit = true;
    lightsObject->addComponent<engine::render::MeshRenderer>().material = glow;
  }
  lightsObject->getComponent<engine::render::MeshRenderer>()->mesh = meshes.lights->triangleCount() > 0 ? meshes.lights : nullptr;
}

}  // namespace content::scenes
