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
  Statement(sqlite3* db, const char* sql) { rc = db ? sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) : SQLITE_MISUSE; }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
};

std::vector<std::uint8_t> blob(sqlite3_stmt* stmt, int col) {
  const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, col));
  const int n = sqlite3_column_bytes(stmt, col);
  return bytes && n > 0 ? std::vector<std::uint8_t>(bytes, bytes + n) : std::vector<std::uint8_t>{};
}

// The row under the cursor, or nothing when a column holds the wrong type.
std::optional<GhostRow> readRow(sqlite3_stmt* stmt) {
  if (sqlite3_column_type(stmt, 0) != SQLITE_INTEGER || sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) return std::nullopt;
  const int64_t level = sqlite3_column_int64(stmt, 0), time = sqlite3_column_int64(stmt, 1);
  if (level < INT32_MIN || level > INT32_MAX || time <= 0 || time > INT32_MAX) return std::nullopt;
  for (int col : {2, 3}) {
    const int type = sqlite3_column_type(stmt, col);
    if (type != SQLITE_BLOB && type != SQLITE_NULL) return std::nullopt;
  }
  return GhostRow{static_cast<int32_t>(level), static_cast<int32_t>(time), blob(stmt, 2), blob(stmt, 3)};
}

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

constexpr const char* kPut =
    "INSERT INTO ghosts (level, time_ms, splits, samples) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (level) DO UPDATE SET time_ms = excluded.time_ms, splits = excluded.splits, "
    "samples = excluded.samples";

}  // namespace

std::optional<GhostRow> GhostTable::get(int32_t level) const {
  Statement s(store_.connection(), "SELECT level, time_ms, splits, samples FROM ghosts WHERE level = ?1");
  int rc = s.rc;
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(s.stmt, 1, level);
  if (rc == SQLITE_OK) rc = sqlite3_step(s.stmt);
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
  Statement s(store_.connection(), kPut);
  int rc = s.rc;
  if (rc == SQLITE_OK) rc = bindRow(s.stmt, row);
  if (rc == SQLITE_OK) rc = sqlite3_step(s.stmt);
  if (rc == SQLITE_DONE) return true;
  log_.write("store: could not save the ghost of level " + std::to_string(row.level) + ": " +
             savefile::errorText(store_.connection(), rc));
  return false;
}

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
  int rc = sqlite3_exec(db, "DELETE FROM ghosts", nullptr, nullptr, nullptr);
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
