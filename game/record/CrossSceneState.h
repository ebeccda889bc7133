#pragma once
// The process-wide state that crosses scene loads lives in the statics of the
// classes that own it. A new process starts with every one of them at its
// initial value; this puts them back there, for tools and tests that run
// several games in one process.
namespace game {

void resetCrossSceneState();

}  // namespace game
