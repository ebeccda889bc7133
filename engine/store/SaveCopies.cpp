#include "engine/store/SaveCopies.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <system_error>

#include "engine/store/SaveFile.h"

namespace engine::savefile {
namespace {

// The files SQLite keeps beside a database. They belong to it: left next to a
// fresh file they would be replayed into it, or deleted by SQLite as stale.
constexpr std::array<const char*, 3> kSideFiles{"-wal", "-shm", "-journal"};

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

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// The copy's bytes reach the disk before its name does.
std::string syncFile(const fs::path& p) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::error_code(errno, std::generic_category()).message();
  const int rc = ::fsync(fd);
  const int err = errno;
  ::close(fd);
  return rc == 0 ? std::string() : std::error_code(err, std::generic_category()).message();
}

}  // namespace

fs::path keptName(const fs::path& file, const char* label) {
  const std::string base = file.string() + "." + label + "-" + timeStamp();
  for (int n = 1; n < 1000; ++n) {
    const fs::path candidate = n == 1 ? base : base + "-" + std::to_string(n);
    bool free = !taken(candidate);
    for (const char* side : kSideFiles) free = free && !taken(withSuffix(candidate, side));
    if (free) return candidate;
  }
  return {};
}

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

std::string writeCopy(sqlite3* db, const fs::path& dest, bool verify) {
  const fs::path tmp = dest.string() + "-new";
  std::error_code ec;
  // Left by a run that died while writing it.
  fs::remove(tmp, ec);
  for (const char* side : kSideFiles) fs::remove(withSuffix(tmp, side), ec);

  sqlite3* out = nullptr;
  int rc = sqlite3_open_v2(tmp.c_str(), &out, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  // A temporary has nothing to roll back to: no journal, and one fsync once
  // it is complete instead of one per step.
  if (rc == SQLITE_OK) rc = exec(out, "PRAGMA locking_mode=EXCLUSIVE");
  if (rc == SQLITE_OK) rc = exec(out, "PRAGMA journal_mode=OFF");
  if (rc == SQLITE_OK) rc = exec(out, "PRAGMA synchronous=OFF");
  if (rc == SQLITE_OK) {
    sqlite3_backup* backup = sqlite3_backup_init(out, "main", db, "main");
    if (!backup) {
      rc = sqlite3_errcode(out);
    } else {
      rc = sqlite3_backup_step(backup, -1);
      const int finished = sqlite3_backup_finish(backup);
      rc = rc == SQLITE_DONE ? finished : rc;
    }
  }
  // The pages carry the save's WAL mark; the copy is to stand on its own.
  if (rc == SQLITE_OK) rc = exec(out, "PRAGMA journal_mode=DELETE");
  std::string check = "ok";
  if (rc == SQLITE_OK && verify) rc = integrityCheck(out, check);
  std::string err = rc != SQLITE_OK ? errorText(out, rc) : check != "ok" ? "it does not check: " + check : "";
  sqlite3_close(out);
  if (err.empty()) err = syncFile(tmp);
  if (err.empty()) {
    fs::rename(tmp, dest, ec);
    if (ec) err = ec.message();
  }
  if (!err.empty()) fs::remove(tmp, ec);
  return err;
}

bool walIsDamaged(const fs::path& file) {
  const fs::path wal = withSuffix(file, "-wal");
  std::error_code ec;
  if (!fs::is_regular_file(wal, ec) || fs::file_size(wal, ec) == 0 || ec) return false;
  std::ifstream in(wal, std::ios::binary);
  std::array<unsigned char, 32> h{};
  in.read(reinterpret_cast<char*>(h.data()), h.size());
  // SQLite writes the 32-byte header in one go; a shorter file is not a torn write.
  if (in.gcount() != static_cast<std::streamsize>(h.size())) return true;
  const auto big = [&](int i) {
    return std::uint32_t{h[i]} << 24 | std::uint32_t{h[i + 1]} << 16 | std::uint32_t{h[i + 2]} << 8 | h[i + 3];
  };
  const auto little = [&](int i) {
    return std::uint32_t{h[i + 3]} << 24 | std::uint32_t{h[i + 2]} << 16 | std::uint32_t{h[i + 1]} << 8 | h[i];
  };
  const std::uint32_t magic = big(0);
  if ((magic & ~1u) != 0x377f0682u || big(4) != 3007000u) return true;
  // The header's own checksum, over its first 24 bytes in the byte order the
  // magic's low bit names, as SQLite checks it before reading any frame.
  std::uint32_t s1 = 0, s2 = 0;
  for (int i = 0; i < 24; i += 8) {
    s1 += ((magic & 1u) ? big(i) : little(i)) + s2;
    s2 += ((magic & 1u) ? big(i + 4) : little(i + 4)) + s1;
  }
  return s1 != big(24) || s2 != big(28);
}

std::string keepWal(const fs::path& file, const fs::path& kept) {
  std::error_code ec;
  if (taken(file)) {
    fs::copy_file(file, kept, ec);
    if (ec) return ec.message();
  }
  for (const char* side : {"-wal", "-shm"}) {
    const fs::path from = withSuffix(file, side);
    if (!taken(from)) continue;
    fs::rename(from, withSuffix(kept, side), ec);
    if (ec) return from.string() + ": " + ec.message();
  }
  return {};
}

}  // namespace engine::savefile
