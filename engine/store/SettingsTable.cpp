/*
 * Reads and writes the settings rows over the connection that IntStore owns, so nothing here opens
 * or closes the save. Reading looks for the table first and treats its absence as no settings;
 * both write paths create it on demand and share one upsert and one bind helper. A single set
 * reports its own failure to the store's log, while the bulk replacement hands the error back so
 * that the caller can end its transaction accordingly.
 */
#include "engine/store/SettingsTable.h"

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/store/IntStore.h"
#include "engine/store/SaveFile.h"

namespace engine {
namespace {

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS settings ("
    "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT key, value FROM settings ORDER BY key";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";

bool tableExists(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  bool exists = false;
  if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE name = 'settings'", -1, &stmt, nullptr) ==
      SQLITE_OK)
    exists = sqlite3_step(stmt) == SQLITE_ROW;
  sqlite3_finalize(stmt);
  return exists;
}

std::string where(const IntStore& store) {
  return store.persistent() ? store.path().string() : std::string("memory");
}

int bindRow(sqlite3_stmt* stmt, std::string_view key, int64_t value) {
  // A default-constructed string_view has a null data pointer, which SQLite would bind as NULL and
  // the NOT NULL key would reject; "" binds an empty text instead. SQLITE_STATIC makes no copy, so
  // the key's bytes must outlive the step.
  int rc = sqlite3_bind_text64(stmt, 1, key.data() ? key.data() : "", key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int64(stmt, 2, value);
  return rc;
}

}  // namespace

SettingsTable::SettingsTable(IntStore& store) : store_(store) {}

SettingsTable::Rows SettingsTable::rows() const {
  Rows out;
  sqlite3* db = store_.db_;
  if (!db || !tableExists(db)) return out;
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, kSelect, -1, &stmt, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    // Set back before the type check, because the continue below returns to a loop condition that
    // goes on only while rc is SQLITE_OK.
    rc = SQLITE_OK;
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    std::string key(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    if (sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) {
      store_.log_.write("settings: \"" + logSafe(key, 60) + "\" in " + where(store_) +
                        " is not a whole number; it is left at its default");
      continue;
    }
    out.emplace_back(std::move(key), sqlite3_column_int64(stmt, 1));
  }
  if (rc != SQLITE_DONE) {
    store_.log_.write("settings: cannot read the settings table of " + where(store_) + ": " +
                      savefile::errorText(db, rc) + "; the settings start from their defaults");
    // All or nothing: if three rows read and the fourth step fails, those three are dropped too.
    out.clear();
  }
  sqlite3_finalize(stmt);
  return out;
}

void SettingsTable::set(std::string_view key, int32_t value) {
  sqlite3* db = store_.db_;
  const auto failed = [&](int rc) {
    store_.log_.write("settings: could not save \"" + logSafe(key, 60) + "\" = " + std::to_string(value) + " to " +
                      where(store_) + ": " + (db ? savefile::errorText(db, rc) : std::string("there is no save open")));
  };
  // The code is only a filler here: with no connection, the message uses fixed text and ignores
  // it.
  if (!db) return failed(SQLITE_MISUSE);
  int rc = sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
  sqlite3_stmt* stmt = nullptr;
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, kUpsert, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = bindRow(stmt, key, value);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_OK) failed(rc);
}

// Stops at the first failure with the old rows already deleted, so the caller must roll back to
// keep them. When a key comes twice in rows, the later value wins through the upsert.
int SettingsTable::replaceRows(sqlite3* db, const std::vector<std::pair<std::string, int32_t>>& rows) {
  int rc = sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "DELETE FROM settings", nullptr, nullptr, nullptr);
  sqlite3_stmt* stmt = nullptr;
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, kUpsert, -1, &stmt, nullptr);
  for (const auto& [key, value] : rows) {
    if (rc != SQLITE_OK) break;
    rc = bindRow(stmt, key, value);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
    // A stepped statement must be reset before it takes new bindings for the next row.
    sqlite3_reset(stmt);
  }
  sqlite3_finalize(stmt);
  return rc;
}

std::string SettingsTable::replaceAll(const std::vector<std::pair<std::string, int32_t>>& rows) {
  sqlite3* db = store_.db_;
  if (!db) return "there is no save open";
  const int rc = replaceRows(db, rows);
  return rc == SQLITE_OK ? std::string() : "the settings would not write: " + savefile::errorText(db, rc);
}

}  // namespace engine
