#include "engine/store/IntStore.h"

#include <sqlite3.h>

#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/SaveCopies.h"
#include "engine/store/SaveFile.h"

namespace engine {
namespace {

struct ResetOnExit {
  sqlite3_stmt* stmt;
  ~ResetOnExit() { sqlite3_reset(stmt); }
};

int bindKey(sqlite3_stmt* stmt, std::string_view key) {
  // A default-constructed view has a null data pointer, which SQLite would
  // bind as NULL rather than as the empty key.
  return sqlite3_bind_text64(stmt, 1, key.data() ? key.data() : "", key.size(), SQLITE_STATIC,
                             SQLITE_UTF8);
}

// Keys come from the game, or from a save someone edited: either way they
// stand in a log line only escaped and cut.
std::string quoted(std::string_view key) {
  std::string q = "\"";
  q += logSafe(key, 80);
  q += '"';
  return q;
}

// Whether any table of the save holds a row: the record, the settings, the
// ghosts, or one set aside or added by hand. An error counts as rows, so a
// save that cannot be looked at is kept rather than lost.
bool holdsAnyRows(sqlite3* db) {
  std::vector<std::string> tables;
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'", -1,
                              &stmt, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    rc = SQLITE_OK;
    const char* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    tables.emplace_back(name ? name : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return true;
  for (const std::string& name : tables) {
    // The names come from the file: quoted as an identifier, never spliced in bare.
    std::string quoted = "\"";
    for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    quoted += '"';
    const std::string sql = "SELECT EXISTS (SELECT 1 FROM " + quoted + ")";
    stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr);
    const bool rows = rc != SQLITE_OK || sqlite3_step(stmt) != SQLITE_ROW || sqlite3_column_int(stmt, 0) != 0;
    sqlite3_finalize(stmt);
    if (rows) return true;
  }
  return false;
}

}  // namespace

IntStore::IntStore(sqlite3* db, sqlite3_stmt* get, sqlite3_stmt* set, sqlite3_stmt* all, std::filesystem::path path,
                   DebugLog& log)
    : db_(db), get_(get), set_(set), all_(all), path_(std::move(path)), log_(log) {
  watchWal();
}

void IntStore::watchWal() {
  if (!persistent() || !db_) return;
  // Installing a WAL hook replaces SQLite's auto-checkpoint, which is itself
  // one; turning it off first says so.
  sqlite3_wal_autocheckpoint(db_, 0);
  sqlite3_wal_hook(
      db_,
      [](void* self, sqlite3*, const char*, int pages) {
        static_cast<IntStore*>(self)->walPages_ = pages;
        static_cast<IntStore*>(self)->walStarted_ = true;
        return SQLITE_OK;
      },
      this);
  // A session killed before its checkpoint leaves its WAL for this one to fold.
  std::error_code ec;
  if (std::filesystem::file_size(path_.string() + "-wal", ec) > 0 && !ec) walPages_ = 1;
}

std::filesystem::path IntStore::lastGoodPath(const std::filesystem::path& file) {
  return file.string() + ".last-good";
}

std::unique_ptr<IntStore> IntStore::openInMemory(DebugLog& log) {
  savefile::Handles h;
  int rc = sqlite3_open_v2(":memory:", &h.db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(h.db, savefile::kSchema, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = savefile::prepareAll(h);
  if (rc != SQLITE_OK) {
    // Only when memory itself ran out; the store then reads defaults and
    // logs each write it drops.
    log.write("store: cannot create an in-memory record: " + savefile::errorText(h.db, rc));
    h.close();
  }
  std::unique_ptr<IntStore> store(new IntStore(h.db, h.get, h.set, h.all, {}, log));
  store->report_.outcome = OpenReport::Outcome::InMemory;
  return store;
}

IntStore::~IntStore() {
  checkpoint();
  sqlite3_finalize(get_);
  sqlite3_finalize(set_);
  sqlite3_finalize(all_);
  const int rc = sqlite3_close(db_);
  if (rc != SQLITE_OK) log_.write("store: closing " + path_.string() + " failed: " + sqlite3_errstr(rc));
}

int32_t IntStore::getInt(std::string_view key, int32_t def) const {
  if (!get_) return def;
  ResetOnExit reset{get_};
  int rc = bindKey(get_, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(get_);
  if (rc == SQLITE_ROW) return columnValue(get_, 0, key, def);
  if (rc == SQLITE_DONE) return def;
  log_.write("store: could not read " + quoted(key) + " from " + path_.string() + ": " +
             savefile::explain(rc, savefile::errorText(db_, rc), path_) + "; using " + std::to_string(def));
  return def;
}

void IntStore::setInt(std::string_view key, int32_t value) {
  if (!set_) {
    log_.write("store: could not save " + quoted(key) + " = " + std::to_string(value) +
               ": there is no record open");
    return;
  }
  ResetOnExit reset{set_};
  int rc = bindKey(set_, key);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(set_, 2, value);
  if (rc == SQLITE_OK) rc = sqlite3_step(set_);
  if (rc == SQLITE_DONE) return;
  transactionFailed_ = inTransaction_;
  const std::string why = persistent() ? savefile::explain(rc, savefile::errorText(db_, rc), path_)
                                       : savefile::errorText(db_, rc);
  log_.write("store: could not save " + quoted(key) + " = " + std::to_string(value) + " to " +
             (persistent() ? path_.string() : std::string("memory")) + ": " + why);
}

bool IntStore::transaction(const std::function<bool()>& writes) {
  if (inTransaction_) {
    if (!writes()) transactionFailed_ = true;
    return !transactionFailed_;
  }
  if (!db_) {
    // Each write says for itself that there is no record open.
    writes();
    return false;
  }
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    log_.write("store: could not start a transaction in " + (persistent() ? path_.string() : std::string("memory")) +
               ": " + savefile::errorText(db_, rc) + "; nothing of it was saved");
    return false;
  }
  inTransaction_ = true;
  transactionFailed_ = false;
  const bool wanted = writes();
  inTransaction_ = false;
  if (wanted && !transactionFailed_) {
    rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    log_.write("store: could not commit to " + (persistent() ? path_.string() : std::string("memory")) + ": " +
               (persistent() ? savefile::explain(rc, savefile::errorText(db_, rc), path_)
                             : savefile::errorText(db_, rc)));
  }
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  log_.write("store: a transaction was abandoned; none of its writes were saved");
  return false;
}

std::string IntStore::replaceAll(const std::vector<std::pair<std::string, int32_t>>& rows, const char* keepLabel,
                                 std::filesystem::path& keptAs, const std::function<std::string()>& alsoWrite) {
  keptAs.clear();
  if (!persistent() || !db_ || !set_) return "there is no save file open";
  if (holdsAnyRows(db_)) {
    const std::filesystem::path kept = savefile::keptName(path_, keepLabel);
    if (kept.empty()) return "there is no free name beside " + path_.string() + " to keep the save it replaces";
    const std::string err = savefile::writeCopy(db_, kept, true);
    if (!err.empty()) return "could not keep the save it replaces as " + kept.string() + ": " + err;
    keptAs = kept;
  }
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "DELETE FROM record", nullptr, nullptr, nullptr);
  for (const auto& [key, value] : rows) {
    if (rc != SQLITE_OK) break;
    ResetOnExit reset{set_};
    rc = bindKey(set_, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(set_, 2, value);
    if (rc == SQLITE_OK) rc = sqlite3_step(set_) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
  }
  if (rc == SQLITE_OK && alsoWrite) {
    if (std::string err = alsoWrite(); !err.empty()) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return err;
    }
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    // Folded in at once, with a new last good copy: the imported save is the
    // one to fall back on from now.
    checkpoint();
    return {};
  }
  const std::string why = savefile::explain(rc, savefile::errorText(db_, rc), path_);
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return why;
}

void IntStore::checkpoint() {
  // TRUNCATE rather than FULL: the WAL is left zero bytes long, so the save
  // is one self-contained file if the app is never brought back.
  if (fold(SQLITE_CHECKPOINT_TRUNCATE, "checkpoint of ")) {
    walStarted_ = false;
    writeLastGood();
  }
}

void IntStore::settle() {
  if (walPages_ == 0) {
    // Back from the background, the WAL a checkpoint emptied is started here.
    if (!walStarted_) startWal();
    return;
  }
  if (fold(SQLITE_CHECKPOINT_PASSIVE, "checkpoint of ")) {
    writeLastGood();
    startWal();
  }
}

void IntStore::foldWal() {
  if (walPages_ == 0) return;
  if (fold(SQLITE_CHECKPOINT_PASSIVE, "folding the write-ahead log of ")) startWal();
}

bool IntStore::fold(int mode, const char* what) {
  if (!persistent() || !db_) return false;
  // PASSIVE copies every page back too: the store holds the file alone, so
  // no reader can hold one up.
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, mode, nullptr, nullptr);
  // One that fails is tried again after the next write (which tells the
  // WAL's size anew), not every frame, and said once until it works again.
  walPages_ = 0;
  if (rc != SQLITE_OK && !foldFailing_) {
    log_.write(std::string("store: ") + what + path_.string() + " failed: " +
               savefile::explain(rc, savefile::errorText(db_, rc), path_));
  }
  foldFailing_ = rc != SQLITE_OK;
  return rc == SQLITE_OK;
}

void IntStore::startWal() {
  if (!persistent() || !db_) return;
  // The first write after a fold starts the WAL over, and SQLite syncs its
  // new header then (so a frame cannot land before it): an fsync inside a
  // write. Rewriting the header page with what it already holds pays it
  // here instead, at a moment nobody is driving; later writes only append.
  // Should it fail, that first write pays as before.
  const bool wasEmpty = walPages_ == 0;
  sqlite3_stmt* stmt = nullptr;
  int version = 0;
  if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    version = sqlite3_column_int(stmt, 0);
  sqlite3_finalize(stmt);
  const std::string same = "PRAGMA user_version = " + std::to_string(version);
  sqlite3_exec(db_, same.c_str(), nullptr, nullptr, nullptr);
  if (wasEmpty) walPages_ = 0;  // the page it wrote holds nothing new
}

void IntStore::writeLastGood() {
  if (!persistent() || !db_) return;
  // Quitting right after a background checkpoint, or a session that only
  // read, has nothing new to copy.
  const int64_t changes = sqlite3_total_changes64(db_);
  if (changes == copiedAt_) return;
  const std::filesystem::path copy = lastGoodPath(path_);
  const std::string err = savefile::writeCopy(db_, copy, true);
  if (!err.empty()) {
    log_.write("store: could not write the last good copy " + copy.string() + ": " + err);
    return;
  }
  copiedAt_ = changes;
}

std::vector<std::pair<std::string, int32_t>> IntStore::all() const {
  std::vector<std::pair<std::string, int32_t>> out;
  if (!all_) return out;
  ResetOnExit reset{all_};
  int rc;
  while ((rc = sqlite3_step(all_)) == SQLITE_ROW) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(all_, 0));
    std::string key(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(all_, 0)));
    const int32_t value = columnValue(all_, 1, key, 0);
    out.emplace_back(std::move(key), value);
  }
  if (rc != SQLITE_DONE) log_.write("store: could not list the record: " + savefile::errorText(db_, rc));
  return out;
}

std::string IntStore::journalMode() const {
  std::string mode;
  if (!db_) return mode;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode", -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    mode = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  sqlite3_finalize(stmt);
  return mode;
}

int IntStore::synchronousLevel() const {
  if (!db_) return -1;
  sqlite3_stmt* stmt = nullptr;
  int level = -1;
  if (sqlite3_prepare_v2(db_, "PRAGMA synchronous", -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    level = sqlite3_column_int(stmt, 0);
  sqlite3_finalize(stmt);
  return level;
}

int32_t IntStore::columnValue(sqlite3_stmt* stmt, int col, std::string_view key, int32_t def) const {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  if (sqlite3_column_type(stmt, col) != SQLITE_INTEGER) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    warnOnce(key, "store: " + quoted(key) + " holds '" + logSafe(text ? text : "", 40) +
                      "', not a whole number; reading it as " + std::to_string(def));
    return def;
  }
  const int64_t v = sqlite3_column_int64(stmt, col);
  if (v >= lo && v <= hi) return static_cast<int32_t>(v);
  const int32_t clamped = static_cast<int32_t>(v < lo ? lo : hi);
  warnOnce(key, "store: " + quoted(key) + " holds " + std::to_string(v) +
                    ", outside the 32-bit range; reading it as " + std::to_string(clamped));
  return clamped;
}

void IntStore::warnOnce(std::string_view key, const std::string& line) const {
  if (warned_.emplace(key).second) log_.write(line);
}

}  // namespace engine
