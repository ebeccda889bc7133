#pragma once
// A save's bytes looked at without touching a file: SQLite's checks and the
// keys it holds, run on an image in memory, so the tests can search a page
// for the bit flips that fool one check and not another.
#include <sqlite3.h>

#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace storetest {

inline constexpr std::size_t kPageSize = 4096;

// Opens a copy of the image read-only in memory; the WAL mark in its header
// would ask for a WAL, which an image in memory cannot have.
inline sqlite3* openImage(std::string bytes) {
  if (bytes.size() > 19) bytes[18] = bytes[19] = 1;
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  auto* buf = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
  std::memcpy(buf, bytes.data(), bytes.size());
  sqlite3_deserialize(db, "main", buf, static_cast<sqlite3_int64>(bytes.size()), static_cast<sqlite3_int64>(bytes.size()),
                      SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
  return db;
}

// The rows of a statement's first column joined, or the error.
inline std::string runOnImage(const std::string& bytes, const char* sql) {
  sqlite3* db = openImage(bytes);
  sqlite3_stmt* stmt = nullptr;
  std::string out;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    rc = SQLITE_OK;
    const void* t = sqlite3_column_blob(stmt, 0);
    if (!out.empty()) out += '\n';
    out.append(static_cast<const char*>(t ? t : ""), static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
  }
  if (rc != SQLITE_DONE) out = std::string("error: ") + sqlite3_errmsg(db);
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return out;
}

inline bool quickCheckPasses(const std::string& bytes) { return runOnImage(bytes, "PRAGMA quick_check(4)") == "ok"; }
inline bool integrityCheckPasses(const std::string& bytes) { return runOnImage(bytes, "PRAGMA integrity_check") == "ok"; }

inline std::set<std::string> keysOf(const std::string& bytes) {
  std::set<std::string> keys;
  const std::string listed = runOnImage(bytes, "SELECT key FROM record");
  std::size_t start = 0;
  while (start <= listed.size()) {
    const std::size_t end = std::min(listed.find('\n', start), listed.size());
    keys.insert(listed.substr(start, end - start));
    start = end + 1;
  }
  return keys;
}

inline std::string flipped(std::string bytes, std::size_t bit) {
  bytes[bit / 8] = static_cast<char>(bytes[bit / 8] ^ (1 << (bit % 8)));
  return bytes;
}

// The first single bit flip in the cells of a leaf page (from where its cell
// content begins to the page's end) for which wanted holds; a fixed image
// always gives the same flip.
inline std::optional<std::size_t> findFlip(const std::string& bytes, int page,
                                           const std::function<bool(const std::string&)>& wanted) {
  const std::size_t base = static_cast<std::size_t>(page - 1) * kPageSize;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + base;
  const std::size_t cells = base + (std::size_t{p[5]} << 8 | p[6]);
  for (std::size_t bit = cells * 8; bit < (base + kPageSize) * 8; ++bit)
    if (wanted(flipped(bytes, bit))) return bit;
  return std::nullopt;
}

}  // namespace storetest
