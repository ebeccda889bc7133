#pragma once
// The cross-scene state that belongs to no controller. Most of what crosses
// scene loads lives in the statics of the classes that own it (the chosen
// level, the messages to the next menu, the instance pointers); their reset
// is game/CrossSceneReset.h, above every folder that owns one.
//
// Here: the level music's draws. One generator serves the process, so each
// gameplay start draws the next track. It is seeded from the system's entropy
// at the first draw, so launches differ; a test that wants two runs to hear
// the same tracks seeds it.
#include <cstdint>

namespace game {

// A track index from 0 to count - 1, uniformly, from the process's generator.
int drawLevelMusicTrack(int count);

// Restarts the draws from seed.
void seedLevelMusicDraws(std::uint32_t seed);

// The seed the draws last restarted from.
std::uint32_t levelMusicSeed();

// A seed from the system's entropy, different at each call and each launch.
std::uint32_t freshSeed();

}  // namespace game
