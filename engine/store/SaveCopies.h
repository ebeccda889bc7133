#pragma once
// Inside the record store: the files it keeps beside a save. A damaged save
// is renamed aside, never deleted; a copy of a sound one is kept as the last
// good copy to restore from.
#include <filesystem>
#include <string>

struct sqlite3;

namespace engine::savefile {

namespace fs = std::filesystem;

// record.db.broken-<date>-<time> (or another label for why it is kept), or
// with -2, -3... when taken: a name that neither the kept file nor any of its
// side files would clobber; empty if none is free.
fs::path keptName(const fs::path& file, const char* label = "broken");
// Renames the file and its side files to kept; returns what went wrong, or
// an empty string.
std::string moveAside(const fs::path& file, const fs::path& kept);

// Writes a self-contained copy of the connection's database to dest, through
// a temporary beside it renamed into place once it is whole on disk, so a
// crash never leaves half a copy under dest. With verify, a copy that fails
// its integrity check is not kept. Returns what went wrong, or empty.
std::string writeCopy(sqlite3* db, const fs::path& dest, bool verify);

// True when the save's WAL holds something SQLite would throw away whole (a
// header that is not a WAL's): the writes since the last checkpoint are lost.
bool walIsDamaged(const fs::path& file);
// Keeps a damaged WAL as kept-wal, beside a byte copy of the file as kept,
// before SQLite overwrites it. Returns what went wrong, or empty.
std::string keepWal(const fs::path& file, const fs::path& kept);

}  // namespace engine::savefile
