#include "engine/store/SaveFile.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>

#include "engine/core/Log.h"

namespace engine::savefile {

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS record ("
    "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
    // Beside the record, the best run of each level (GhostTable.h).
    "CREATE TABLE IF NOT EXISTS ghosts ("
    "level INTEGER PRIMARY KEY, time_ms INTEGER NOT NULL CHECK (time_ms > 0), "
    "splits BLOB NOT NULL, samples BLOB NOT NULL)";

namespace {

constexpr const char* kGet = "SELECT value FROM record WHERE key = ?1";
constexpr const char* kSet =
    "INSERT INTO record (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kAll = "SELECT key, value FROM record ORDER BY key";

// How long open waits for a copy of the game that is just quitting to let go
// of the save. Once open the store holds the file alone, so nothing else
// ever waits on it.
constexpr int kBusyTimeoutMs = 250;

// The save is small: the full check reads every page, and its first few
// complaints are enough to say why the file was set aside.
constexpr const char* kIntegrityCheck = "PRAGMA integrity_check(3)";

bool isDamage(int rc) {
  rc &= 0xff;
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

// Runs a statement and hands back the first column of its first row as text.
int queryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  out.clear();
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      out = text ? reinterpret_cast<const char*>(text) : "";
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(stmt);
  return rc;
}

}  // namespace

int integrityCheck(sqlite3* db, std::string& out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, kIntegrityCheck, -1, &stmt, nullptr);
  out.clear();
  while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    if (!out.empty()) out += "; ";
    out += text ? reinterpret_cast<const char*>(text) : "";
    rc = SQLITE_OK;
  }
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  sqlite3_finalize(stmt);
  // It may quote names out of the file's own schema.
  out = logSafe(out, 300);
  return rc;
}

namespace {

// Reads every row, sorting them into the ones the record may keep and the
// ones it may not; SQLITE_OK only when the whole table was read.
int scanRows(sqlite3* db, const KeyFilter& filter, Opened& o) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM record", -1, &stmt, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    rc = SQLITE_OK;
    const bool textKey = sqlite3_column_type(stmt, 0) == SQLITE_TEXT;
    const void* bytes = textKey ? static_cast<const void*>(sqlite3_column_text(stmt, 0)) : sqlite3_column_blob(stmt, 0);
    std::string key(static_cast<const char*>(bytes ? bytes : ""), static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    if (!textKey) {
      ++o.badOtherKeys;
    } else if (sqlite3_column_type(stmt, 1) != SQLITE_INTEGER || (filter && !filter(key))) {
      o.badKeys.push_back(std::move(key));
    } else {
      o.rows.push_back({std::move(key), sqlite3_column_int64(stmt, 1)});
    }
  }
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  sqlite3_finalize(stmt);
  return rc;
}

// The settings rows that read, whole numbers under text keys; a table that
// is missing or of another shape gives none.
void scanSettings(sqlite3* db, Opened& o) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return;
  }
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT || sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) continue;
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    const int64_t v = sqlite3_column_int64(stmt, 1);
    const int64_t lo = INT32_MIN, hi = INT32_MAX;
    o.settings.emplace_back(std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0))),
                            static_cast<int32_t>(v < lo ? lo : v > hi ? hi : v));
  }
  sqlite3_finalize(stmt);
}

void fail(Opened& o, int rc, std::string reason) {
  o.verdict = isDamage(rc) ? Verdict::Damaged : Verdict::Unusable;
  o.code = rc;
  o.reason = oneLine(std::move(reason));
  o.handles.close();
}

// Checks the whole file and reads its rows. True when it is a sound record;
// otherwise the verdict is set and the connection closed. What can still be
// read of a damaged file is kept in rows, in case nothing better is at hand.
bool judge(Opened& o, const KeyFilter& filter, const fs::path& file) {
  sqlite3* db = o.handles.db;
  // A failure that is not the file's own fault (a lock, the disk) says
  // nothing about the save: the place is unusable, the file left alone.
  const auto placeFailed = [&](int rc) {
    if (isDamage(rc)) return false;
    fail(o, rc, explain(rc, errorText(db, rc), file));
    return true;
  };
  std::string check;
  int rc = integrityCheck(db, check);
  if (rc != SQLITE_OK && placeFailed(rc)) return false;
  std::string damage = rc != SQLITE_OK ? errorText(db, rc) : check != "ok" ? "integrity_check: " + check : "";
  const bool checked = damage.empty();

  bool readable = false;
  std::string existing;
  rc = queryText(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'record'", existing);
  if (rc != SQLITE_OK) {
    if (checked && placeFailed(rc)) return false;
    if (damage.empty()) damage = errorText(db, rc);
  } else if (existing == "0") {
    readable = true;
  } else if ((rc = prepareAll(o.handles)) != SQLITE_OK) {
    // A table of another shape under our name is not a record we can read.
    if (damage.empty()) damage = "not a record table: " + errorText(db, rc);
  } else if ((rc = scanRows(db, filter, o)) == SQLITE_OK) {
    readable = true;
  } else {
    if (checked && placeFailed(rc)) return false;
    if (damage.empty()) damage = "its rows do not read: " + errorText(db, rc);
  }
  o.intact = checked && readable;
  scanSettings(db, o);
  if (damage.empty()) return true;
  fail(o, SQLITE_CORRUPT, std::move(damage));
  return false;
}

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

}  // namespace

void Handles::close() {
  sqlite3_finalize(get);
  sqlite3_finalize(set);
  sqlite3_finalize(all);
  sqlite3_close(db);
  *this = {};
}

int prepareAll(Handles& h) {
  const auto prepare = [&](const char* sql, sqlite3_stmt** stmt) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
    return sqlite3_prepare_v3(h.db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
  };
  int rc = prepare(kGet, &h.get);
  if (rc == SQLITE_OK) rc = prepare(kSet, &h.set);
  if (rc == SQLITE_OK) rc = prepare(kAll, &h.all);
  return rc;
}

Opened openChecked(const fs::path& file, const KeyFilter& filter) {
  Opened o;
  Handles& h = o.handles;
  int rc = sqlite3_open_v2(file.c_str(), &h.db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    fail(o, rc, explain(rc, errorText(h.db, rc), file));
    return o;
  }
  sqlite3_extended_result_codes(h.db, 1);
  // Closing the last connection would otherwise checkpoint a WAL into the
  // file we are still judging.
  sqlite3_db_config(h.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(h.db, kBusyTimeoutMs);
  // The game is the only program that writes its save, so it holds the file
  // for as long as it runs: a second copy started by accident is turned away
  // at open instead of mixing its writes in, and with no other process to
  // coordinate with, reads and writes take no file locks each time and the
  // WAL index lives in our own memory rather than in a -shm file. Entering
  // WAL under this mode takes the exclusive lock at once.
  rc = exec(h.db, "PRAGMA locking_mode=EXCLUSIVE");
  if (rc != SQLITE_OK) {
    fail(o, rc, explain(rc, errorText(h.db, rc), file));
    return o;
  }
  if (!judge(o, filter, file)) return o;

  if (sqlite3_db_readonly(h.db, "main") == 1) {
    // SQLite also refuses to write a file whose header asks for a newer
    // format than it knows; when the file and folder allow writing, that is
    // what happened, and the file is damaged rather than protected.
    if (!placeIsWritable(file)) {
      fail(o, SQLITE_READONLY, explain(SQLITE_READONLY, "attempt to write a readonly database", file));
    } else {
      fail(o, SQLITE_CORRUPT, "it cannot be written although the file and its folder allow writing");
    }
    return o;
  }

  std::string mode;
  rc = queryText(h.db, "PRAGMA journal_mode=WAL", mode);
  if (rc != SQLITE_OK) {
    fail(o, rc, explain(rc, errorText(h.db, rc), file));
    return o;
  }
  // WAL with NORMAL commits without an fsync and still cannot corrupt the
  // file. Should WAL ever be refused, the rollback journal needs FULL to
  // give the same guarantee.
  rc = exec(h.db, mode == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
  if (rc == SQLITE_OK) rc = exec(h.db, kSchema);
  if (rc == SQLITE_OK && !h.get) rc = prepareAll(h);
  if (rc != SQLITE_OK) {
    fail(o, rc, explain(rc, errorText(h.db, rc), file));
    return o;
  }
  sqlite3_db_config(h.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  o.verdict = Verdict::Ok;
  if (mode != "wal") o.reason = "journal mode is " + mode + ", not wal";
  return o;
}

Opened readChecked(const fs::path& file, const KeyFilter& filter) {
  Opened o;
  int rc = sqlite3_open_v2(file.c_str(), &o.handles.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    fail(o, rc, errorText(o.handles.db, rc));
    return o;
  }
  sqlite3_extended_result_codes(o.handles.db, 1);
  if (!judge(o, filter, file)) return o;
  o.handles.close();
  o.verdict = Verdict::Ok;
  return o;
}

int dropRows(sqlite3* db, const std::vector<std::string>& badKeys) {
  int rc = exec(db, "BEGIN");
  if (rc == SQLITE_OK) rc = exec(db, "DELETE FROM record WHERE typeof(key) <> 'text'");
  sqlite3_stmt* stmt = nullptr;
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "DELETE FROM record WHERE key = ?1", -1, &stmt, nullptr);
  for (const std::string& key : badKeys) {
    if (rc != SQLITE_OK) break;
    rc = sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
    sqlite3_reset(stmt);
  }
  sqlite3_finalize(stmt);
  if (rc == SQLITE_OK) return exec(db, "COMMIT");
  exec(db, "ROLLBACK");
  return rc;
}

int insertRows(Handles& h, const std::vector<Row>& rows) {
  int rc = exec(h.db, "BEGIN");
  for (const Row& row : rows) {
    if (rc != SQLITE_OK) break;
    rc = sqlite3_bind_text64(h.set, 1, row.key.data(), row.key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(h.set, 2, row.value);
    if (rc == SQLITE_OK) rc = sqlite3_step(h.set) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(h.db);
    sqlite3_reset(h.set);
  }
  if (rc == SQLITE_OK) return exec(h.db, "COMMIT");
  exec(h.db, "ROLLBACK");
  return rc;
}

// SQLite's messages may quote names out of the file's own schema.
std::string errorText(sqlite3* db, int rc) { return logSafe(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), 200); }

namespace {

// What about the place keeps the file from being written, or empty.
std::string placeProblem(const fs::path& file) {
  const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  if (::access(file.c_str(), W_OK) != 0 && errno != ENOENT) {
    if (errno == EROFS) return "the disk holding " + dir.string() + " is read-only";
    if (errno == EACCES || errno == EPERM) return "the file " + file.string() + " is read-only (make it writable)";
  }
  if (::access(dir.c_str(), W_OK) != 0) {
    if (errno == EROFS) return "the disk holding " + dir.string() + " is read-only";
    if (errno == ENOENT || errno == ENOTDIR) return "the folder " + dir.string() + " does not exist";
    return "the folder " + dir.string() + " is not writable (give this account write access to it)";
  }
  return {};
}

}  // namespace

bool placeIsWritable(const fs::path& file) { return placeProblem(file).empty(); }

std::string explain(int rc, const std::string& what, const fs::path& file) {
  std::string line = oneLine(what);
  const int primary = rc & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return line + " (is another copy of the game running?)";
  if (std::string place = placeProblem(file); !place.empty()) return line + ": " + place;
  if (primary == SQLITE_FULL) return line + ": the disk is full (free some space)";
  if (primary == SQLITE_IOERR) return line + ": the disk may be full or failing (free some space or check the disk)";
  return line;
}

std::string sampleKeys(const std::vector<std::string>& keys) {
  constexpr std::size_t kShown = 4;
  std::string s;
  for (std::size_t i = 0; i < keys.size() && i < kShown; ++i) {
    if (i) s += ", ";
    s += '"';
    s += logSafe(keys[i], 40);
    s += '"';
  }
  if (keys.size() > kShown) s += " and " + std::to_string(keys.size() - kShown) + " more";
  return s;
}

}  // namespace engine::savefile
