#pragma once
// The save's ghosts: for each level, the best run's time, when it reached
// each save point and the samples of its path, as blobs the game encodes
// (the store does not look inside them). A table of its own beside the
// record in the same file, reached through the record's connection, so a
// finish writes its results and its ghost in one IntStore::transaction.
//
// A row that reads wrong (a value someone edited into another type) is
// logged and read as no ghost; the record never suffers for it. A table of
// another shape under the name (a hand-edited or foreign save) reads as no
// ghosts; the first write renames it aside, kept whole as
// ghosts_unreadable_<n> (logged), and makes a fresh one of ours.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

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
  // Creates or replaces the level's ghost, in a savepoint of its own. False
  // (logged) when it failed, and then nothing of it is left: the rest of
  // an enclosing transaction (the run's results) can still commit.
  bool put(const GhostRow& row);
  // Every ghost that reads, by level.
  std::vector<GhostRow> all() const;
  // Deletes every ghost and writes rows instead, for an import (inside the
  // record's replaceAll). Returns what went wrong, or empty.
  std::string replaceAll(const std::vector<GhostRow>& rows);

 private:
  // What shape() finds under the name "ghosts"; anything else is SQLite's error code.
  static constexpr int kOurs = -1, kMissing = -2, kForeign = -3, kOther = -4;
  // columns: what was found, for the log (the file's own names, unescaped).
  static int shape(sqlite3* db, std::string& columns);
  // Makes sure the table under the name is ours, renaming someone else's
  // aside; false (logged) when it cannot be had.
  bool ensureOurs();
  std::string where() const;

  IntStore& store_;
  DebugLog& log_;
};

}  // namespace engine
