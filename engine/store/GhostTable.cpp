/*
 * Keeps ghost rows in an SQLite table reached through the store's connection, treating the table
 * and its values as possibly edited by hand. Reads go straight to the table, check each value's
 * type and range in readRow, and log what they cannot use. Both writes first call ensureOurs,
 * which asks shape what stands under the name and creates the table or moves a foreign one aside.
 * put wraps this in a savepoint of its own, while replaceAll opens none and relies on its caller's
 * transaction to undo a half-done import.
 */
#include "engine/store/GhostTable.h"

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/store/IntStore.h"
#include "engine/store/SaveFile.h"

namespace engine {
namespace {

// One statement, finalized however the call leaves.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  int rc = SQLITE_OK;
  // Without a connection rc becomes SQLITE_MISUSE and SQLite is not called, so callers need only
  // test rc before they bind or step.
  Statement(sqlite3* db, const char* sql) { rc = db ? sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) : SQLITE_MISUSE; }
  ~Statement() { sqlite3_finalize(stmt); }
  // A copy would finalize the same statement twice.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
};

// Copies the bytes out, since SQLite's pointer is good only until the next step or finalize. NULL
// and a zero-length blob both come back empty.
std::vector<std::uint8_t> blob(sqlite3_stmt* stmt, int col) {
  const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, col));
  const int n = sqlite3_column_bytes(stmt, col);
  return bytes && n > 0 ? std::vector<std::uint8_t>(bytes, bytes + n) : std::vector<std::uint8_t>{};
}

// The row under the cursor, or nothing when a column holds the wrong type.
std::optional<GhostRow> readRow(sqlite3_stmt* stmt) {
  // Types are checked before the values are read, because SQLite would quietly convert: the text
  // 'abc' reads as the integer 0.
  if (sqlite3_column_type(stmt, 0) != SQLITE_INTEGER || sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) return std::nullopt;
  const int64_t level = sqlite3_column_int64(stmt, 0), time = sqlite3_column_int64(stmt, 1);
  // SQLite integers have 64 bits; one outside the 32-bit range would change its value in the casts
  // below.
  if (level < INT32_MIN || level > INT32_MAX || time <= 0 || time > INT32_MAX) return std::nullopt;
  for (int col : {2, 3}) {
    const int type = sqlite3_column_type(stmt, col);
    if (type != SQLITE_BLOB && type != SQLITE_NULL) return std::nullopt;
  }
  return GhostRow{static_cast<int32_t>(level), static_cast<int32_t>(time), blob(stmt, 2), blob(stmt, 3)};
}

// Binds in the order of kPut's parameters and stops at the first error. SQLITE_STATIC means SQLite
// keeps pointers into row rather than copies, so row must stay alive and unchanged until the
// statement has been stepped.
int bindRow(sqlite3_stmt* stmt, const GhostRow& row) {
  // An empty blob is bound as a zero-length one, not as NULL.
  static const std::uint8_t none = 0;
  int rc = sqlite3_bind_int(stmt, 1, row.level);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 2, row.timeMs);
  if (rc == SQLITE_OK)
    rc = sqlite3_bind_blob64(stmt, 3, row.splits.empty() ? &none : row.splits.data(), row.splits.size(), SQLITE_STATIC);
  if (rc == SQLITE_OK)
    rc = sqlite3_bind_blob64(stmt, 4, row.samples.empty() ? &none : row.samples.data(), row.samples.size(),
                             SQLITE_STATIC);
  return rc;
}

// The columns our table has, as PRAGMA table_info names them: name, declared
// type and place in the primary key.
struct Column {
  std::string name, type;
  // 0 for a column outside the key; places in the key count from 1.
  int pk = 0;
  bool operator==(const Column&) const = default;
};
// Has to agree with the table savefile::kSchema makes: otherwise shape() would call our own table
// foreign and the next write would set it aside. Order, spelling and declared types all count in
// the comparison.
const std::vector<Column>& ourColumns() {
  static const std::vector<Column> cols{
      {"level", "INTEGER", 1}, {"time_ms", "INTEGER", 0}, {"splits", "BLOB", 0}, {"samples", "BLOB", 0}};
  return cols;
}

std::string text(sqlite3_stmt* stmt, int col) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
  return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(stmt, col))) : std::string();
}

// Gives the first column of the first row as text. No row is not an error: it returns SQLITE_OK
// with out empty, which shape() takes to mean that the name is free.
int queryOne(sqlite3* db, const char* sql, std::string& out) {
  Statement s(db, sql);
  out.clear();
  int rc = s.rc;
  if (rc == SQLITE_OK) rc = sqlite3_step(s.stmt);
  if (rc == SQLITE_ROW) out = text(s.stmt, 0);
  return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Needs a key on level for the conflict clause to match, which is why ensureOurs comes before it.
// excluded is the row that was to be inserted.
constexpr const char* kPut =
    "INSERT INTO ghosts (level, time_ms, splits, samples) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (level) DO UPDATE SET time_ms = excluded.time_ms, splits = excluded.splits, "
    "samples = excluded.samples";

}  // namespace

int GhostTable::shape(sqlite3* db, std::string& columns) {
  columns.clear();
  std::string kind;
  int rc = queryOne(db, "SELECT type FROM sqlite_schema WHERE name = 'ghosts'", kind);
  if (rc != SQLITE_OK) return rc;
  if (kind.empty()) return kMissing;
  std::vector<Column> cols;
  {
    Statement s(db, "PRAGMA table_info(ghosts)");
    rc = s.rc;
    while (rc == SQLITE_OK && (rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
      // Back to SQLITE_OK so that the loop goes on; it ends with SQLITE_DONE after the last row,
      // or with an error.
      rc = SQLITE_OK;
      // In table_info's result, 1 is the name, 2 the declared type and 5 the place in the key.
      cols.push_back({text(s.stmt, 1), text(s.stmt, 2), sqlite3_column_int(s.stmt, 5)});
    }
    if (rc != SQLITE_DONE) return rc;
  }
  if (kind != "table") {
    // A view or an index under our name: nothing of ours can stand beside it.
    columns = "a " + kind;
    return kOther;
  }
  for (const Column& c : cols) columns += (columns.empty() ? "" : ", ") + c.name + " " + c.type;
  return cols == ourColumns() ? kOurs : kForeign;
}

bool GhostTable::ensureOurs() {
  sqlite3* db = store_.connection();
  if (!db) return false;
  std::string columns;
  int rc = shape(db, columns);
  if (rc == kOurs) return true;
  if (rc == kMissing) return sqlite3_exec(db, savefile::kSchema, nullptr, nullptr, nullptr) == SQLITE_OK;
  if (rc == kOther) {
    log_.write("store: \"ghosts\" in " + where() + " is " + logSafe(columns, 60) +
               ", not a table; no ghost is saved (rename it to keep ghosts)");
    return false;
  }
  // Our own results are negative and handled apart, so what is left here is an SQLite error code.
  if (rc != kForeign) {
    log_.write("store: could not look at the ghosts table of " + where() + ": " + savefile::errorText(db, rc));
    return false;
  }
  // Someone else's table under our name: kept whole under a name of its own,
  // and a fresh one of ours made in its place, so the best runs can be kept
  // again. The caller's savepoint undoes both if anything after fails.
  const std::string what = "store: the ghosts table of " + where() + " is not ours (" + logSafe(columns, 160) + ")";
  std::string name;
  // Takes the lowest free number from 1 to 999: with ghosts_unreadable_1 present, the table
  // becomes ghosts_unreadable_2.
  for (int n = 1; n < 1000 && name.empty(); ++n) {
    const std::string candidate = "ghosts_unreadable_" + std::to_string(n);
    const std::string probe = "SELECT count(*) FROM sqlite_schema WHERE name = '" + candidate + "'";
    std::string taken;
    // Leaves name empty with the error in rc, so both statements below are skipped and the error
    // is logged after them.
    if ((rc = queryOne(db, probe.c_str(), taken)) != SQLITE_OK) break;
    if (taken == "0") name = candidate;
  }
  if (rc == SQLITE_OK && name.empty()) {
    log_.write(what + " and there is no free name to set it aside under; no ghost is saved");
    return false;
  }
  // The new name is our own: nothing read from the file goes into the statement.
  const std::string rename = "ALTER TABLE ghosts RENAME TO " + name;
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, rename.c_str(), nullptr, nullptr, nullptr);
  // Only after the rename, which frees the name for the new table.
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, savefile::kSchema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    log_.write(what + " and could not be set aside: " + savefile::errorText(db, rc) + "; no ghost is saved");
    return false;
  }
  log_.write(what + ": kept it as " + name + " and started a new one");
  return true;
}

std::string GhostTable::where() const {
  return store_.persistent() ? store_.path().string() : std::string("memory");
}

std::optional<GhostRow> GhostTable::get(int32_t level) const {
  Statement s(store_.connection(), "SELECT level, time_ms, splits, samples FROM ghosts WHERE level = ?1");
  int rc = s.rc;
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(s.stmt, 1, level);
  if (rc == SQLITE_OK) rc = sqlite3_step(s.stmt);
  // No row is the ordinary case of a level without a ghost, so it is not logged.
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc == SQLITE_ROW) {
    if (auto row = readRow(s.stmt)) return row;
    log_.write("store: the ghost of level " + std::to_string(level) + " holds values of the wrong kind; it is ignored");
    return std::nullopt;
  }
  log_.write("store: could not read the ghost of level " + std::to_string(level) + ": " +
             savefile::errorText(store_.connection(), rc));
  return std::nullopt;
}

bool GhostTable::put(const GhostRow& row) {
  sqlite3* db = store_.connection();
  const auto failed = [&](int rc) {
    log_.write("store: could not save the ghost of level " + std::to_string(row.level) + ": " +
               savefile::errorText(db, rc));
    return false;
  };
  // A savepoint of its own: a ghost that will not write takes nothing else
  // with it, inside the finish's transaction or outside any.
  if (!db) return failed(SQLITE_MISUSE);
  // Outside a transaction this opens one, and the release below then commits it.
  int rc = sqlite3_exec(db, "SAVEPOINT ghost_put", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  // Inside the savepoint, so a foreign table set aside here gets its name back if the row then
  // fails to write.
  bool ok = ensureOurs();
  if (ok) {
    Statement s(db, kPut);
    rc = s.rc;
    if (rc == SQLITE_OK) rc = bindRow(s.stmt, row);
    if (rc == SQLITE_OK) rc = sqlite3_step(s.stmt);
    ok = rc == SQLITE_DONE;
    if (!ok) failed(rc);
  }
  // ROLLBACK TO undoes the work but leaves the savepoint open, so the release has to follow on
  // failure too.
  if (!ok) sqlite3_exec(db, "ROLLBACK TO ghost_put", nullptr, nullptr, nullptr);
  rc = sqlite3_exec(db, "RELEASE ghost_put", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK && ok) return failed(rc);
  return ok;
}

// A row that does not read is skipped and the rest still come. An error partway is logged, and the
// rows read before it are returned.
std::vector<GhostRow> GhostTable::all() const {
  std::vector<GhostRow> out;
  Statement s(store_.connection(), "SELECT level, time_ms, splits, samples FROM ghosts ORDER BY level");
  int rc = s.rc;
  while (rc == SQLITE_OK && (rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    rc = SQLITE_OK;
    if (auto row = readRow(s.stmt)) {
      out.push_back(std::move(*row));
    } else {
      log_.write("store: a ghost holds values of the wrong kind; it is ignored");
    }
  }
  if (rc != SQLITE_DONE) log_.write("store: could not list the ghosts: " + savefile::errorText(store_.connection(), rc));
  return out;
}

std::string GhostTable::replaceAll(const std::vector<GhostRow>& rows) {
  sqlite3* db = store_.connection();
  if (!db) return "there is no save open";
  // Inside the import's transaction: a table set aside here is undone with it.
  if (!ensureOurs()) return "could not make the ghosts table (see the log)";
  int rc = sqlite3_exec(db, "DELETE FROM ghosts", nullptr, nullptr, nullptr);
  // kPut replaces on conflict, so if two rows name the same level the later one stays. An error
  // stops the loop with the earlier rows already written; the caller has to roll back when the
  // returned text is not empty.
  for (const GhostRow& row : rows) {
    if (rc != SQLITE_OK) break;
    Statement s(db, kPut);
    rc = s.rc;
    if (rc == SQLITE_OK) rc = bindRow(s.stmt, row);
    if (rc == SQLITE_OK) rc = sqlite3_step(s.stmt) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
  }
  if (rc == SQLITE_OK) return {};
  return "could not write the ghosts: " + savefile::errorText(db, rc);
}

}  // namespace engine
