#pragma once
// Reaching the Player record store from game code, and the two rules every
// writer of the record shares: balance changes and level progress.
#include <cstdint>
#include <string_view>

#include "engine/store/IntStore.h"

namespace engine {
class Engine;
}

namespace game {

// The Player record store the engine was given. Without one (a wiring
// mistake) it asserts and hands back a store in memory so the game still runs.
engine::IntStore& playerRecord(engine::Engine& engine);

// Reads the balance, adds delta (negative to spend) and writes it back at once.
// Returns the new value.
std::int32_t changeBalance(engine::IntStore& record, std::string_view key, std::int32_t delta);

// Level n was completed or skipped: "levels" becomes n unless n is the last
// level or the stored value is already higher.
void recordLevelProgress(engine::IntStore& record, int level);

}  // namespace game
