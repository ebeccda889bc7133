/*
 * Finds the store of the player's progress and keeps the shared rules for changing it. Callers get
 * the store from playerRecord and pass it to the two writers. Each writer reads the current value
 * first, so a balance stays within 32 bits and a replayed early level does not lower the progress.
 */
#include "game/record/PlayerRecord.h"

#include <cassert>
#include <limits>
#include <memory>

#include "engine/core/Engine.h"
#include "game/record/RecordKeys.h"
#include "game/record/SceneMap.h"

namespace game {

engine::IntStore& playerRecord(engine::Engine& engine) {
  if (auto* store = engine.service<engine::IntStore>()) return *store;
  assert(false && "the Player record store was not provided to the engine");
  static std::unique_ptr<engine::IntStore> fallback;
  // Built on first use and kept, so later calls share one store and the message is logged once.
  if (!fallback) {
    engine.log().write("record: no save file was set up; this run's progress stays in memory");
    fallback = engine::IntStore::openInMemory(engine.log());
  }
  return *fallback;
}

std::int32_t changeBalance(engine::IntStore& record, std::string_view key, std::int32_t delta) {
  // Saturate rather than wrap: a wrapped balance would turn a fortune into a debt.
  const std::int64_t sum = static_cast<std::int64_t>(record.getInt(key)) + delta;
  const std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  const std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  // For example, 2147483000 plus 3000 ends at 2147483647.
  const auto value = static_cast<std::int32_t>(sum < lo ? lo : sum > hi ? hi : sum);
  record.setInt(key, value);
  return value;
}

void recordLevelProgress(engine::IntStore& record, int level) {
  if (level == kLevelCount) return;  // 49 already opens every level
  if (record.getInt(keys::kLevels) <= level) record.setInt(keys::kLevels, level);
}

}  // namespace game
