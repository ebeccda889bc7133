#pragma once
// The Player record store: named 32-bit integers (best times, unlocked stages,
// settings) kept in one SQLite file in the player's data folder.
//
// Every setInt is its own committed transaction, so progress is on disk the
// moment the game records it and survives the process being killed. The file
// runs in WAL mode with synchronous=NORMAL: a write appends to the WAL
// without an fsync, and checkpoint() folds the WAL back into the main file
// when the app goes to the background or quits.
//
// A write never checkpoints: SQLite's own checkpoint when the WAL passes its
// threshold costs milliseconds of fsyncs, which would land on whichever frame
// wrote. It is off; QuietCheckpoints (QuietCheckpoints.h) folds the WAL at a
// scene change or behind a paused game instead, and at the end of a frame
// once the WAL passes walBound() pages, so a long session cannot grow it
// without limit.
//
// While a store has the file open it holds it exclusively: a second copy of
// the game (or a tool) that opens the same save is turned away with a log
// line and runs on memory, so two programs never interleave their writes.
//
// Open checks the whole file before writing to it, then keeps a last good
// copy beside it (record.db.last-good, by SQLite's backup), renewed at each
// checkpoint. Nothing is ever deleted; the log and openReport() say what was
// found and kept where:
// - the place is at fault (permissions, a full disk, another copy running):
//   the session runs on memory;
// - the file is damaged (fails the check, is no database or not our table,
//   will not be written though the place allows it): it is renamed
//   record.db.broken-<date>-<time> and a fresh save gets its rows if it still
//   checks whole, else the last good copy's, else what of it still reads
//   (and the settings table's rows from the same place, SettingsTable.h);
// - a WAL SQLite would drop whole is kept beside a copy of the file;
// - rows the record may not hold (a key the options refuse, a value that is
//   not an integer) go, after a copy with them is kept.
//
// Not thread-safe by design: the game reads and writes it on the main thread
// only, and the connection is opened without SQLite's own mutexes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class DebugLog;

struct StoreOptions {
  // The keys a save may hold; rows under any other key are dropped at open.
  // Unset: every key is accepted.
  std::function<bool(std::string_view)> acceptsKey;
};

// What open() found and did with the save.
struct OpenReport {
  enum class Outcome {
    Opened,         // the save as it was (or a new one)
    RowsDropped,    // rows it may not hold were dropped; a copy with them is kept
    Recovered,      // damaged, but every row still read: carried into a fresh save
    Restored,       // damaged: back to the last good copy (or the last checkpoint)
    Salvaged,       // damaged, no good copy: the rows that still read were kept
    StartedAfresh,  // damaged and nothing could be read: a fresh empty save
    InMemory,       // no file could be used: nothing is saved this session
  };
  Outcome outcome = Outcome::Opened;
  std::string message;          // the log line that says why; empty when opened as it was
  std::filesystem::path keptAs; // where the damaged file or a copy was set aside

  // The player may find progress missing.
  bool progressMayBeLost() const {
    return outcome == Outcome::Restored || outcome == Outcome::Salvaged || outcome == Outcome::StartedAfresh;
  }
};

class IntStore {
 public:
  // Opens or creates the save file, creating its parent folders. Never returns
  // null: when the file cannot be used the store lives in memory instead.
  // The log must outlive the store.
  static std::unique_ptr<IntStore> open(const std::filesystem::path& file, DebugLog& log,
                                        const StoreOptions& options = {});
  // A store that keeps nothing once destroyed, for tests and tools.
  static std::unique_ptr<IntStore> openInMemory(DebugLog& log);

  // Checkpoints the WAL into the main file and closes it.
  ~IntStore();
  IntStore(const IntStore&) = delete;
  IntStore& operator=(const IntStore&) = delete;

  // Absent keys read 0, or def. Keys are exact and case-sensitive byte strings.
  int32_t getInt(std::string_view key) const { return getInt(key, 0); }
  int32_t getInt(std::string_view key, int32_t def) const;
  // Creates or replaces the value and commits it at once. A failure is logged
  // with the key; the previous value, if any, stays.
  void setInt(std::string_view key, int32_t value);

  // Moves everything in the WAL into the main file and empties the WAL, so the
  // save is one self-contained file while the app is not in the foreground;
  // then renews the last good copy if anything changed since it was made.
  void checkpoint();
  // Folds the WAL into the main file and renews the last good copy, leaving
  // the WAL ready for the next write to append to without an fsync; when
  // nothing was written since, only readies a WAL that checkpoint() emptied.
  // For scene changes, pauses and the return from the background.
  void settle();
  // The same without the last good copy: what bounds the WAL during play.
  void foldWal();
  // Pages written to the WAL since it was last folded in (a WAL left by an
  // earlier session counts as one until the next write tells its size).
  int walPages() const { return walPages_; }
  // The WAL size, in pages, past which it is folded even during play:
  // SQLite's own threshold (about 4 MB), reached only after some thousand
  // writes without a scene change or a pause.
  static constexpr int walBound() { return 1000; }

  // Runs writes as one transaction: every setInt inside it, and every write
  // to the save's other tables through connection() (GhostTable), commits
  // together or not at all. writes says false to abandon it; a setInt inside
  // that fails abandons it too. Returns whether it committed (a failure is
  // logged). Nested calls join the outer one.
  bool transaction(const std::function<bool()>& writes);
  // The save's connection, for the tables kept beside the record in the same
  // file (GhostTable); null when not even memory could be had.
  sqlite3* connection() const { return db_; }

  // Every key with the value getInt would read for it, sorted by key bytes.
  std::vector<std::pair<std::string, int32_t>> all() const;

  // Replaces every row with rows in one transaction, for a save brought from
  // another device. A save that held anything (a row in any of its tables:
  // the record, the settings, the ghosts) is first kept beside the file
  // as record.db.<keepLabel>-<date>-<time> (keptAs; empty when there was
  // nothing to keep). alsoWrite, when given, runs inside the same
  // transaction (the save's other tables: the settings, the ghosts) and
  // returns what went wrong, or empty: the save changes whole or not at all. Returns what went wrong, or empty; on failure the save is as it was.
  std::string replaceAll(const std::vector<std::pair<std::string, int32_t>>& rows, const char* keepLabel,
                         std::filesystem::path& keptAs, const std::function<std::string()>& alsoWrite = {});

  // True when writes go to a file on disk.
  bool persistent() const { return !path_.empty(); }
  // The file this store saves to; empty when it lives in memory.
  const std::filesystem::path& path() const { return path_; }
  // What open() found.
  const OpenReport& openReport() const { return report_; }
  // The last good copy kept beside a save file.
  static std::filesystem::path lastGoodPath(const std::filesystem::path& file);

  // The connection's journal mode ("wal" for a save file) and synchronous
  // level (0 off, 1 normal, 2 full, 3 extra), for tools and tests to confirm
  // the durability settings really took.
  std::string journalMode() const;
  int synchronousLevel() const;

 private:
  // The settings keep a table of their own on the same connection.
  friend class SettingsTable;
  IntStore(sqlite3* db, sqlite3_stmt* get, sqlite3_stmt* set, sqlite3_stmt* all, std::filesystem::path path,
           DebugLog& log);
  // Reads column col of the current row as an int32; a value someone edited
  // out of range is clamped, one that is not a whole number reads as def.
  int32_t columnValue(sqlite3_stmt* stmt, int col, std::string_view key, int32_t def) const;
  void warnOnce(std::string_view key, const std::string& line) const;
  void writeLastGood();
  // Turns SQLite's checkpoint-on-commit off and counts the WAL's pages instead.
  void watchWal();
  // A checkpoint in the given mode; false (and logged) when it failed.
  bool fold(int mode, const char* what);
  // Writes the WAL's new header now rather than in the next write.
  void startWal();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* all_ = nullptr;
  std::filesystem::path path_;
  DebugLog& log_;
  OpenReport report_;
  // The connection's change count when the last good copy was written.
  int64_t copiedAt_ = -1;
  int walPages_ = 0;
  bool foldFailing_ = false;
  // The WAL has its header: the next write appends rather than starts it.
  bool walStarted_ = false;
  // Inside transaction(), and whether a write in it failed.
  bool inTransaction_ = false;
  bool transactionFailed_ = false;
  // Keys already reported as holding a bad value, so a value read every frame
  // does not flood the log.
  mutable std::unordered_set<std::string> warned_;
};

}  // namespace engine
