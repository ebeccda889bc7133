#pragma once
// The save's ghosts: for each level, the best run's time, when it reached
// each save point and the samples of its path, as blobs the game encodes
// (the store does not look inside them). A table of its own beside the
// record in the same file, reached through the record's connection, so a
// finish writes its results and its ghost in one IntStore::transaction.
//
// A row that reads wrong (a value someone edited into another type) is
// logged and read as no ghost; the record never suffers for it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class DebugLog;
class IntStore;

struct GhostRow {
  int32_t level = 0;
  int32_t timeMs = 0;  // the run's time, above 0
  std::vector<std::uint8_t> splits;
  std::vector<std::uint8_t> samples;
  bool operator==(const GhostRow&) const = default;
};

class GhostTable {
 public:
  // The store and the log must outlive the table.
  GhostTable(IntStore& store, DebugLog& log) : store_(store), log_(log) {}

  // The level's ghost, or nothing (none kept, or it does not read: logged).
  std::optional<GhostRow> get(int32_t level) const;
  // Creates or replaces the level's ghost. False (logged) when it failed;
  // inside IntStore::transaction the caller returns that to abandon it.
  bool put(const GhostRow& row);
  // Every ghost that reads, by level.
  std::vector<GhostRow> all() const;
  // Deletes every ghost and writes rows instead, for an import (inside the
  // record's replaceAll). Returns what went wrong, or empty.
  std::string replaceAll(const std::vector<GhostRow>& rows);

 private:
  IntStore& store_;
  DebugLog& log_;
};

}  // namespace engine
