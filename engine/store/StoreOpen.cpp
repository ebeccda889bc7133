// Opening a save: the checks, and what the store does with each kind of
// trouble it finds (the policy is in IntStore.h).
#include <sqlite3.h>

#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/IntStore.h"
#include "engine/store/SaveCopies.h"
#include "engine/store/SaveFile.h"
#include "engine/store/SettingsTable.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using savefile::Opened;
using savefile::Row;
using savefile::Verdict;
using Outcome = OpenReport::Outcome;

// inMemory() appends this to its message after "; ", so the paths that give up on the file all end
// in the same words.
constexpr const char* kNotSaved = "progress will not be saved this session";

// What stands at the save's path when it is not a file.
std::string kindOf(const fs::file_status& st) {
  // The status comes from fs::status, which follows symbolic links, so a link to a folder is named
  // "a folder". The caller asks only about things that exist and are not regular files.
  switch (st.type()) {
    case fs::file_type::directory: return "a folder";
    case fs::file_type::fifo: return "a FIFO";
    case fs::file_type::socket: return "a socket";
    case fs::file_type::block:
    case fs::file_type::character: return "a device";
    default: return "not a regular file";
  }
}

// 1 gives "1 row"; 0 and 12 give "0 rows" and "12 rows".
std::string rowCount(std::size_t n) { return std::to_string(n) + (n == 1 ? " row" : " rows"); }

// The rows the record may not hold, for the log.
std::string badRowsText(const Opened& o) {
  // The separator depends on what came before: with no bad text keys and two others the text ends
  // in "whole numbers: 2 not text)", while after sampled text keys the same count follows "; ".
  std::string s = rowCount(o.badRows()) + " the record may not hold (keys it does not use or values that are not whole numbers";
  if (!o.badKeys.empty()) s += ": " + savefile::sampleKeys(o.badKeys);
  if (o.badOtherKeys) s += (o.badKeys.empty() ? ": " : "; ") + std::to_string(o.badOtherKeys) + " not text";
  return s + ")";
}

}  // namespace

// Every path returns a store: one on the file through adopt() and finish(), or one in memory
// through inMemory(). The lambdas share the one report, which is copied into the store just before
// it is returned, so whatever is to be reported must be noted before then.
std::unique_ptr<IntStore> IntStore::open(const fs::path& file, DebugLog& log, const StoreOptions& options) {
  const savefile::KeyFilter& filter = options.acceptsKey;
  OpenReport report;
  const auto note = [&](Outcome outcome, std::string line, fs::path kept) {
    report.outcome = outcome;
    report.message = line;
    report.keptAs = std::move(kept);
    log.write(line);
  };
  // Even unsaved, the session plays on whatever progress could be read.
  const auto inMemory = [&](const std::string& line, const std::vector<Row>& rows = {}) {
    // note() takes the kept path by value, so handing report.keptAs back to it preserves a name
    // set earlier. A damaged file already moved aside is still reported when the session then
    // falls back to memory.
    note(Outcome::InMemory, line + "; " + kNotSaved, report.keptAs);
    std::unique_ptr<IntStore> store = openInMemory(log);
    // The in-memory store can come back without a database, and then there is nothing to insert
    // the rows into.
    if (store->db_ && !rows.empty()) {
      savefile::Handles h{store->db_, store->get_, store->set_, store->all_};
      savefile::insertRows(h, rows);
    }
    store->report_ = report;
    return store;
  };
  const auto adopt = [&](Opened& o) {
    std::unique_ptr<IntStore> store(
        new IntStore(o.handles.db, o.handles.get, o.handles.set, o.handles.all, file, log));
    // The store has the handles now. Clearing them here leaves one holder, while the rest of the
    // Opened, such as its bad keys, can still be read.
    o.handles = {};
    if (!o.reason.empty()) log.write("store: " + file.string() + ": " + o.reason);
    return store;
  };
  const auto finish = [&](std::unique_ptr<IntStore> store) {
    // Runs after any bad rows were dropped or rescued rows written, so the last good copy is made
    // from the store as the session will use it, and before the write-ahead log is started.
    store->writeLastGood();
    store->startWal();
    store->report_ = report;
    return store;
  };

  const fs::path dir = file.parent_path();
  std::error_code ec;
  // A bare file name has an empty parent path and needs no folder made.
  if (!dir.empty()) {
    fs::create_directories(dir, ec);
    if (ec) return inMemory("store: cannot create the folder " + dir.string() + " for " + file.string() + ": " + ec.message());
  }
  // Opening a FIFO would wait for a writer that never comes; a folder cannot
  // be renamed aside the way a damaged file can.
  if (const fs::file_status st = fs::status(file, ec); !ec && fs::exists(st) && !fs::is_regular_file(st))
    return inMemory("store: " + file.string() + " is " + kindOf(st) + ", not a save file (move it away to save again)");

  // Has to come before openChecked(): SQLite reads a -wal file lying beside a database when it
  // opens it, so a damaged one must be out of the way by then.
  if (savefile::walIsDamaged(file)) {
    const fs::path kept = savefile::keptName(file);
    // An empty err means success here and in the two similar steps below; an empty kept path means
    // no free name was found, and then nothing is moved or copied.
    const std::string err = kept.empty() ? "no free name beside it" : savefile::keepWal(file, kept);
    const std::string wal = "store: the write-ahead log " + file.string() + "-wal is damaged";
    if (!err.empty()) return inMemory(wal + " and could not be kept aside (" + err + ")");
    // What it held since the last checkpoint is gone; the file itself is
    // as of that checkpoint, which is also when the last good copy was made.
    note(Outcome::Restored,
         wal + ": kept it as " + kept.string() + "-wal beside a copy of the file (" + kept.string() +
             "); the save goes on as of its last checkpoint",
         kept);
  }

  Opened first = savefile::openChecked(file, filter);
  // Unusable is not treated as damage: the file is neither moved nor replaced, and the session
  // runs in memory. Only a verdict that is neither Unusable nor Ok reaches the rescue further
  // down.
  if (first.verdict == Verdict::Unusable) return inMemory("store: cannot open " + file.string() + ": " + first.reason);

  if (first.verdict == Verdict::Ok) {
    std::unique_ptr<IntStore> store = adopt(first);
    if (first.badRows() == 0) return finish(std::move(store));
    const std::string what = "store: " + file.string() + " holds " + badRowsText(first);
    const fs::path kept = savefile::keptName(file);
    // The copy is made before any row is dropped, so the dropped rows can still be found in it. If
    // copying fails, err skips the drop and the rows stay.
    std::string err = kept.empty() ? "no free name beside it" : savefile::writeCopy(store->db_, kept, false);
    if (err.empty()) {
      const int rc = savefile::dropRows(store->db_, first.badKeys);
      if (rc != SQLITE_OK) err = "could not drop them: " + savefile::explain(rc, savefile::errorText(store->db_, rc), file);
    }
    const char* them = first.badRows() == 1 ? "it" : "them";
    // Failing to copy or drop does not stop the save from being used: the trouble is logged and
    // the reported outcome stays as it was.
    if (!err.empty()) {
      log.write(what + "; left " + them + " in place (" + err + ")");
    } else if (report.outcome == Outcome::Opened) {
      // Only an outcome that is still Opened is replaced. If a damaged log was already noted as
      // Restored, that report and its kept path stand, and the dropped rows go to the log alone.
      note(Outcome::RowsDropped, what + ": kept a copy as " + kept.string() + " and dropped " + them, kept);
    } else {
      log.write(what + ": kept a copy as " + kept.string() + " and dropped " + them);
    }
    return finish(std::move(store));
  }

  // Damaged. Which rows the fresh save starts with: the damaged file's own
  // while it still checks whole (they are the newest), else the last good
  // copy's, else whatever of the damaged file still reads.
  std::vector<Row> rows;
  std::vector<std::pair<std::string, int32_t>> settings;
  Outcome outcome = Outcome::StartedAfresh;
  std::string source;
  const fs::path lastGood = lastGoodPath(file);
  // The rows are moved out into memory before the file is touched, so moving it aside later loses
  // none of them.
  if (first.intact) {
    rows = std::move(first.rows);
    settings = std::move(first.settings);
    outcome = Outcome::Recovered;
    source = "carried its " + rowCount(rows.size()) + " into a new save";
  } else if (Opened copy = savefile::readChecked(lastGood, filter); copy.verdict == Verdict::Ok && copy.intact) {
    rows = std::move(copy.rows);
    settings = std::move(copy.settings);
    outcome = Outcome::Restored;
    source = "restored the last good copy " + lastGood.string() + " (" + rowCount(rows.size()) + ")";
  } else {
    // copy, declared in the condition above, is still in scope in this branch, so its reason can
    // be quoted. An error from exists() counts as having no copy.
    const std::string noCopy = fs::exists(lastGood, ec) ? "the last good copy does not check either: " + copy.reason
                                                        : "there is no last good copy";
    rows = std::move(first.rows);
    settings = std::move(first.settings);
    // Decided by the rows alone: settings that still read are carried over even when the outcome
    // is StartedAfresh.
    outcome = rows.empty() ? Outcome::StartedAfresh : Outcome::Salvaged;
    source = rows.empty() ? "started a new empty record (nothing of it reads; " + noCopy + ")"
                          : "kept the " + rowCount(rows.size()) + " of it that still read (" + noCopy + ")";
  }

  const std::string damaged = "store: " + file.string() + " is damaged (" + first.reason + ")";
  const fs::path kept = savefile::keptName(file);
  const std::string err = kept.empty() ? "no free name beside it" : savefile::moveAside(file, kept);
  // The damaged file still holds its path, so no new save can be started there; the rescued rows
  // go into the in-memory store instead.
  if (!err.empty()) {
    return inMemory(damaged + " and could not be moved aside" + (kept.empty() ? "" : " to " + kept.string()) + " (" +
                        err + ")",
                    rows);
  }
  // Set directly because the full note comes only at the end; the early return below still reports
  // where the file went.
  report.keptAs = kept;
  // The path is free after the move, so this open starts a new record under the same name.
  Opened fresh = savefile::openChecked(file, filter);
  if (fresh.verdict != Verdict::Ok) {
    return inMemory(damaged + "; kept it as " + kept.string() + " but cannot start a new record there: " + fresh.reason,
                    rows);
  }
  std::unique_ptr<IntStore> store = adopt(fresh);
  savefile::Handles h{store->db_, store->get_, store->set_, store->all_};
  // A failed insert does not abandon the new save. The error joins source and so ends up in both
  // the report and the log.
  if (const int rc = savefile::insertRows(h, rows); rc != SQLITE_OK) {
    source += ", but writing them failed: " + savefile::explain(rc, savefile::errorText(store->db_, rc), file);
  }
  // The player's settings come along from the same source.
  if (!settings.empty()) {
    // The settings are replaced in one transaction, each step running only if the one before
    // succeeded. Any failure ends in ROLLBACK, which also closes a transaction whose COMMIT
    // failed; the save carries on without them.
    int rc = sqlite3_exec(store->db_, "BEGIN", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = SettingsTable::replaceRows(store->db_, settings);
    if (rc == SQLITE_OK) rc = sqlite3_exec(store->db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) sqlite3_exec(store->db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) log.write("store: could not carry the settings into the new save: " +
                                   savefile::errorText(store->db_, rc));
  }
  // Comes after the inserts because source may have gained an error text, and before finish(),
  // which copies the report.
  note(outcome, damaged + "; kept it as " + kept.string() + " and " + source, kept);
  return finish(std::move(store));
}

}  // namespace engine
