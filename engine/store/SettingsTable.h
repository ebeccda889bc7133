#pragma once
// The player's settings in the save file: a table of their own beside the
// record, `settings(key TEXT PRIMARY KEY, value INTEGER)`, so they travel with
// the save (its last good copy, an export) without ever mixing with the
// record's keys. The store knows nothing of what the keys mean: the game maps
// them to its settings and judges their values.
//
// A save made before there were settings has no such table: it reads as
// empty, and the first write makes it. A table of another shape under the
// name is left alone and logged; the settings then live only for the session.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;

namespace engine {

class IntStore;

class SettingsTable {
 public:
  using Rows = std::vector<std::pair<std::string, int64_t>>;

  explicit SettingsTable(IntStore& store);

  // Every row, sorted by key. A value that is not a whole number is left
  // out with a log line; so is every row when the table cannot be read.
  Rows rows() const;
  // Creates or replaces one value and commits it at once; a failure is logged.
  void set(std::string_view key, int32_t value);

  // Inside a transaction the caller holds on db: the table emptied and given
  // rows. Returns SQLite's result code. For a save brought from elsewhere,
  // written in the same transaction as its record.
  static int replaceRows(sqlite3* db, const std::vector<std::pair<std::string, int32_t>>& rows);
  // The same on this store's connection, inside a transaction the caller
  // holds (IntStore::replaceAll's): what went wrong, one line, or empty.
  std::string replaceAll(const std::vector<std::pair<std::string, int32_t>>& rows);

 private:
  IntStore& store_;
};

}  // namespace engine
