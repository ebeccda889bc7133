#pragma once
// The five gameplay scenes (build indices 2 to 6, ten levels each): the
// level controller with every reference wired, the ten tracks (inactive),
// the twelve jeeps in garage order (inactive), the vehicle camera, the HUD
// and panels, the sound bank, effect templates and the six skies.
#include "content/audio/SoundBank.h"
#include "engine/core/SceneManager.h"

namespace content::scenes {

// Builds gameplay scene `buildIndex` in three steps: the level controller,
// camera, HUD, panels and sounds; then the effect templates and the twelve
// jeeps; then the ten tracks, each an empty inactive object that builds its
// track only when the level shows it.
engine::BuildSteps buildGameplayScene(engine::Scene& scene, int buildIndex, const audio::GameAudio& audio);

// Registers scenes 2 to 6 under their build index (named "Gameplay2" .. "Gameplay6").
void registerGameplayScenes(engine::SceneManager& scenes, const audio::GameAudio& audio);

}  // namespace content::scenes
