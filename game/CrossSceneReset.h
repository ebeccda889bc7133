#pragma once
// The process-wide state that crosses scene loads lives in the statics of the
// classes that own it, across record/, level/, menu/, rewards/ and ads/. A new
// process starts with every one of them at its initial value; this puts them
// back there, for tools and tests that run several games in one process.
#include <cstdint>

namespace game {

// As at a launch: the level music's draws restart from a fresh seed.
void resetCrossSceneState();
// The same, with the level music drawn from musicSeed: two runs reset with
// one seed hear the same tracks.
void resetCrossSceneState(std::uint32_t musicSeed);

}  // namespace game
