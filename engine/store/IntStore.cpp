#include "engine/store/IntStore.h"

#include <sqlite3.h>

#include <array>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS record ("
    "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* kGet = "SELECT value FROM record WHERE key = ?1";
constexpr const char* kSet =
    "INSERT INTO record (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kAll = "SELECT key, value FROM record ORDER BY key";

// How long open waits for a copy of the game that is just quitting to let go
// of the save. Once open the store holds the file alone, so nothing else
// ever waits on it.
constexpr int kBusyTimeoutMs = 250;

constexpr const char* kNotSaved = "progress will not be saved this session";

// The files SQLite keeps beside a database. They belong to it: left next to a
// fresh file they would be replayed into it, or deleted by SQLite as stale.
constexpr std::array<const char*, 3> kSideFiles{"-wal", "-shm", "-journal"};

enum class Verdict { Ok, Damaged, Unusable };

struct Handles {
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* all = nullptr;

  void close() {
    sqlite3_finalize(get);
    sqlite3_finalize(set);
    sqlite3_finalize(all);
    sqlite3_close(db);
    *this = {};
  }
};

struct Opened {
  Handles handles;
  Verdict verdict = Verdict::Unusable;
  int code = SQLITE_OK;
  std::string reason;
};

bool isDamage(int rc) {
  rc &= 0xff;
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

std::string errorText(sqlite3* db, int rc) {
  return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// Runs a statement and hands back the first column of its first row as text.
int queryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      out = text ? reinterpret_cast<const char*>(text) : "";
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      out.clear();
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(stmt);
  return rc;
}

// Runs PRAGMA quick_check; out is "ok" or the first few problems it found.
int quickCheck(sqlite3* db, std::string& out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(4)", -1, &stmt, nullptr);
  out.clear();
  while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    if (!out.empty()) out += "; ";
    out += text ? reinterpret_cast<const char*>(text) : "";
    rc = SQLITE_OK;
  }
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  sqlite3_finalize(stmt);
  return rc;
}

int prepareAll(Handles& h) {
  const auto prepare = [&](const char* sql, sqlite3_stmt** stmt) {
    return sqlite3_prepare_v3(h.db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
  };
  int rc = prepare(kGet, &h.get);
  if (rc == SQLITE_OK) rc = prepare(kSet, &h.set);
  if (rc == SQLITE_OK) rc = prepare(kAll, &h.all);
  return rc;
}

// Opens the file and makes sure it is a sound record before anything is
// written to it, so a file we end up rejecting is left exactly as found.
Opened openChecked(const fs::path& file) {
  Opened o;
  Handles& h = o.handles;
  int rc = sqlite3_open_v2(file.c_str(), &h.db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  const auto fail = [&](int code, std::string why) {
    o.verdict = isDamage(code) ? Verdict::Damaged : Verdict::Unusable;
    o.code = code;
    o.reason = std::move(why);
    h.close();
    return std::move(o);
  };
  if (rc != SQLITE_OK) return fail(rc, errorText(h.db, rc));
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
  rc = sqlite3_exec(h.db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, errorText(h.db, rc));

  std::string check;
  rc = quickCheck(h.db, check);
  if (rc != SQLITE_OK) return fail(rc, errorText(h.db, rc));
  if (check != "ok") return fail(SQLITE_CORRUPT, "quick_check: " + check);
  if (sqlite3_db_readonly(h.db, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");
  // A table of another shape under our name is not a record we can read;
  // find out before switching the journal mode rewrites the header.
  std::string existing;
  rc = queryText(h.db, "SELECT count(*) FROM sqlite_schema WHERE name = 'record'", existing);
  if (rc != SQLITE_OK) return fail(rc, errorText(h.db, rc));
  if (existing != "0" && (rc = prepareAll(h)) != SQLITE_OK)
    return fail(SQLITE_CORRUPT, "not a record table: " + errorText(h.db, rc));

  std::string mode;
  rc = queryText(h.db, "PRAGMA journal_mode=WAL", mode);
  if (rc != SQLITE_OK) return fail(rc, errorText(h.db, rc));
  // WAL with NORMAL commits without an fsync and still cannot corrupt the
  // file. Should WAL ever be refused, the rollback journal needs FULL to
  // give the same guarantee.
  const char* sync = mode == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL";
  rc = sqlite3_exec(h.db, sync, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(h.db, kSchema, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK && !h.get) rc = prepareAll(h);
  if (rc != SQLITE_OK) return fail(rc, errorText(h.db, rc));

  sqlite3_db_config(h.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  o.verdict = Verdict::Ok;
  if (mode != "wal") o.reason = "journal mode is " + mode + ", not wal";
  return o;
}

std::string timeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

std::string withSuffix(const fs::path& p, const char* suffix) { return p.string() + suffix; }

// Anything at the path, even a dangling link or one we cannot stat, counts as
// taken: a kept copy must never land on top of something.
bool taken(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// A name beside the file that neither it nor any of its side files would
// clobber; empty if none is free.
fs::path keptName(const fs::path& file) {
  const std::string base = file.string() + ".broken-" + timeStamp();
  for (int n = 1; n < 1000; ++n) {
    const fs::path candidate = n == 1 ? base : base + "-" + std::to_string(n);
    bool free = !taken(candidate);
    for (const char* side : kSideFiles) free = free && !taken(withSuffix(candidate, side));
    if (free) return candidate;
  }
  return {};
}

// Renames the file and its side files to kept; returns what went wrong, or
// an empty string.
std::string moveAside(const fs::path& file, const fs::path& kept) {
  std::error_code ec;
  fs::rename(file, kept, ec);
  if (ec) return ec.message();
  for (const char* side : kSideFiles) {
    const fs::path from = withSuffix(file, side);
    if (!taken(from)) continue;
    fs::rename(from, withSuffix(kept, side), ec);
    if (ec) return from.string() + ": " + ec.message();
  }
  return {};
}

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

std::string quoted(std::string_view key) {
  std::string q = "\"";
  q += key;
  q += '"';
  return q;
}

}  // namespace

IntStore::IntStore(sqlite3* db, std::filesystem::path path, DebugLog& log)
    : db_(db), path_(std::move(path)), log_(log) {}

std::unique_ptr<IntStore> IntStore::open(const std::filesystem::path& file, DebugLog& log) {
  const auto adopt = [&](Opened& o) {
    std::unique_ptr<IntStore> store(new IntStore(o.handles.db, file, log));
    store->get_ = o.handles.get;
    store->set_ = o.handles.set;
    store->all_ = o.handles.all;
    if (!o.reason.empty()) log.write("store: " + file.string() + ": " + o.reason);
    return store;
  };

  const fs::path dir = file.parent_path();
  if (!dir.empty()) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
      log.write("store: cannot create the folder " + dir.string() + " for " + file.string() + ": " +
                ec.message() + "; " + kNotSaved);
      return openInMemory(log);
    }
  }

  Opened first = openChecked(file);
  if (first.verdict == Verdict::Ok) return adopt(first);
  if (first.verdict == Verdict::Unusable) {
    const bool held = (first.code & 0xff) == SQLITE_BUSY;
    log.write("store: cannot open " + file.string() + ": " + first.reason +
              (held ? " (is another copy of the game running?)" : "") + "; " + kNotSaved);
    return openInMemory(log);
  }

  const std::string damaged = "store: " + file.string() + " is not a readable save (" + first.reason + ")";
  const fs::path kept = keptName(file);
  const std::string err = kept.empty() ? "no free name beside it" : moveAside(file, kept);
  if (!err.empty()) {
    log.write(damaged + " and could not be moved aside" + (kept.empty() ? "" : " to " + kept.string()) + " (" +
              err + "); " + kNotSaved);
    return openInMemory(log);
  }
  log.write(damaged + "; kept it as " + kept.string() + " and started a new empty record");

  Opened fresh = openChecked(file);
  if (fresh.verdict == Verdict::Ok) return adopt(fresh);
  log.write("store: cannot start a new record at " + file.string() + ": " + fresh.reason + "; " + kNotSaved);
  return openInMemory(log);
}

std::unique_ptr<IntStore> IntStore::openInMemory(DebugLog& log) {
  Handles h;
  int rc = sqlite3_open_v2(":memory:", &h.db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(h.db, kSchema, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = prepareAll(h);
  if (rc != SQLITE_OK) {
    // Only when memory itself ran out; the store then reads defaults and
    // logs each write it drops.
    log.write("store: cannot create an in-memory record: " + errorText(h.db, rc));
    h.close();
  }
  std::unique_ptr<IntStore> store(new IntStore(h.db, {}, log));
  store->get_ = h.get;
  store->set_ = h.set;
  store->all_ = h.all;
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
  log_.write("store: could not read " + quoted(key) + ": " + sqlite3_errmsg(db_) + "; using " +
             std::to_string(def));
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
  log_.write("store: could not save " + quoted(key) + " = " + std::to_string(value) + " to " +
             (persistent() ? path_.string() : std::string("memory")) + ": " + sqlite3_errmsg(db_));
}

void IntStore::checkpoint() {
  if (!persistent() || !db_) return;
  // TRUNCATE rather than FULL: the WAL is left zero bytes long, so the save
  // is one self-contained file if the app is never brought back.
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) log_.write("store: checkpoint of " + path_.string() + " failed: " + sqlite3_errmsg(db_));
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
  if (rc != SQLITE_DONE) log_.write(std::string("store: could not list the record: ") + sqlite3_errmsg(db_));
  return out;
}

std::string IntStore::journalMode() const {
  std::string mode;
  if (db_) queryText(db_, "PRAGMA journal_mode", mode);
  return mode;
}

int IntStore::synchronousLevel() const {
  std::string level;
  if (!db_ || queryText(db_, "PRAGMA synchronous", level) != SQLITE_OK || level.empty()) return -1;
  return std::stoi(level);
}

int32_t IntStore::columnValue(sqlite3_stmt* stmt, int col, std::string_view key, int32_t def) const {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  if (sqlite3_column_type(stmt, col) != SQLITE_INTEGER) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    warnOnce(key, "store: " + quoted(key) + " holds '" + (text ? text : "") +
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
