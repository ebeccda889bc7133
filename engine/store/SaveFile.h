#pragma once
// Inside the record store: opening a save file and judging it before anything
// is written to it, reading the rows it holds, and saying in one line why a
// file cannot be used.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::savefile {

namespace fs = std::filesystem;

using KeyFilter = std::function<bool(std::string_view)>;

// The statements the store keeps prepared, and their connection.
struct Handles {
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* all = nullptr;
  void close();
};

enum class Verdict {
  Ok,        // a sound record, open for writing
  Damaged,   // the file itself is at fault: set it aside
  Unusable,  // the place is at fault (permissions, a full disk, another copy of the game)
};

struct Row {
  std::string key;
  int64_t value = 0;
};

struct Opened {
  Handles handles;
  Verdict verdict = Verdict::Unusable;
  int code = 0;
  std::string reason;      // one line; for Ok, a note worth logging or empty
  bool intact = false;     // passed integrity_check and its record table reads in full
  std::vector<Row> rows;   // the rows it holds that the record may keep (as far as they read)
  std::vector<std::string> badKeys;  // text keys of the rows it may not keep
  std::size_t badOtherKeys = 0;      // rows whose key is not text at all
  // The settings table's rows, as far as they read (the settings are no part
  // of the judgement: a damaged save carries them into its fresh one when it can).
  std::vector<std::pair<std::string, int32_t>> settings;
  std::size_t badRows() const { return badKeys.size() + badOtherKeys; }
};

// Opens (or creates) the save for writing, holding it exclusively, and checks
// it whole; a file found damaged is closed again untouched, with what could
// be read of it in rows.
Opened openChecked(const fs::path& file, const KeyFilter& filter);
// Opens a copy read-only and checks it; Ok only when it is intact.
Opened readChecked(const fs::path& file, const KeyFilter& filter);
// Drops the rows under badKeys and every row whose key is not text; returns
// SQLite's result code.
int dropRows(sqlite3* db, const std::vector<std::string>& badKeys);
// Writes rows into an empty record in one transaction.
int insertRows(Handles& h, const std::vector<Row>& rows);

int prepareAll(Handles& h);
// Runs the full integrity check; out is "ok" or its complaints on one line.
int integrityCheck(sqlite3* db, std::string& out);
// The tables the save keeps (the record and the ghosts); also made in memory.
extern const char* const kSchema;

// SQLite's message for a result, on one line and made safe for the log.
std::string errorText(sqlite3* db, int rc);
// A failure to use the file, on one line, with what the player can do about
// it when the cause is the place (permissions, a full or failing disk, another copy).
std::string explain(int rc, const std::string& what, const fs::path& file);
// True when the operating system would let us write the file (or create it).
bool placeIsWritable(const fs::path& file);
// A few keys for a log line, each made safe.
std::string sampleKeys(const std::vector<std::string>& keys);

}  // namespace engine::savefile
