#pragma once
// The world around a level's track, so the horizon is never empty: islands
// and cliffs off the coast, mesas over the canyon, snowy peaks, jungle towers
// and mountains, a harbour city with its cranes and ships. Far impostors:
// flat-shaded low-poly shapes merged into two meshes (lit shapes, and the
// windows and lamps drawn unlit), lit by the level's sky and fogged into its
// haze by the renderer like everything else.
//
// Drawn only: no collider, no trigger; its one per-frame look is whether the
// decoration density changed. Nothing stands
// within kSceneryClearance of the centreline on the ground (the follow camera,
// the failure zones and a jeep in the air all stay well inside it), and
// whatever stands within kSceneryLowBand of it stays below the nearest deck,
// so the road ahead is never hidden. A seeded generator builds it from the
// track's centreline: a level always gets the same scenery.
#include <cstddef>
#include <memory>
#include <span>

#include "content/track/TrackLayout.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"

namespace content::scenes {

inline constexpr float kSceneryClearance = 60.0f;
inline constexpr float kSceneryLowBand = 150.0f;
// How far below the lowest deck nearby a low piece's top stays.
inline constexpr float kSceneryBelowDeck = 4.0f;
// The most triangles a level's scenery holds, both meshes together.
inline constexpr std::size_t kSceneryTriangleBudget = 16000;

struct SceneryMeshes {
  std::shared_ptr<const engine::render::Mesh> body;    // lit by the sun
  std::shared_ptr<const engine::render::Mesh> lights;  // windows and lamps, drawn unlit
};

// The scenery of a level in a theme (0 to 4) around its centreline, in the
// track's own frame. The level picks the seed and, through its sky, whether
// the windows are lit. `density` (0 to 1) keeps that share of the pieces
// placed beside the road (the skyline ahead of the start always stays).
SceneryMeshes buildScenery(std::span<const track::Sample> path, int theme, int level, float density = 1.0f);

// Gives a track root made by addTrack its scenery, built when the track is
// first shown, after the track itself.
void addScenery(engine::GameObject& trackRoot, int level, int theme);

class SceneryContent : public engine::Behaviour<SceneryContent> {
 public:
  int level = 0;
  int theme = 0;
  void Awake() override;
  void Update() override;

 private:
  void build(float density);
  float builtDensity_ = -1.0f;
  engine::GameObject* holder_ = nullptr;
};

}  // namespace content::scenes
