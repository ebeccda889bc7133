// Every kind of damage a save can come with, each with the outcome it must
// have: set aside and filled again (from its own rows or the last good copy),
// used as it is, or run in memory with a clear message. Never a crash, never
// a hang, never a loss the log does not speak of.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "SaveImages.h"
#include "StoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/store/IntStore.h"

namespace {

using engine::DebugLog;
using engine::IntStore;
using engine::OpenReport;
using namespace storetest;
using Outcome = OpenReport::Outcome;
using Rows = std::map<std::string, int32_t>;

// Each level adds six rows, one per prefix, so a record of 10 levels has 6 + 60 = 66 rows and one
// of 13 levels has 84.
constexpr const char* kPrefixes[] = {"gpBestrate", "gpBestScore", "gpBestime", "MenuBestrate", "MenuBestScore",
                                     "MenuBesttime"};

// A record as a player has it after finishing the given number of levels.
Rows progressThrough(int levels) {
  // Levels, totalcoins and diamond grow with the level count, so two records differ in shared keys
  // as well as in extra ones: 10 levels give 4000 coins, 13 give 5200. A test can therefore tell
  // which of the two came back.
  Rows r{{"firsttime", 1}, {"firstt", 1},           {"Sound", 3},
         {"levels", levels}, {"totalcoins", 400 * levels}, {"diamond", 3 * levels}};
  for (int l = 1; l <= levels; ++l)
    for (int p = 0; p < 6; ++p) r[kPrefixes[p] + std::to_string(l)] = (p + 1) * 10 + l;
  return r;
}

// The keys this record may hold: the one the game passes is tested with the game.
bool knownKey(std::string_view key) {
  // Goes up to level 20 although the fixture stops at 13, so a damaged key can still be a known
  // one: one flipped bit makes gpBestrate13 into gpBestrate17, which passes here.
  static const Rows all = progressThrough(20);
  return all.count(std::string(key)) > 0;
}

engine::StoreOptions options() { return {knownKey}; }

// A save whose last good copy is from an earlier session than the file itself:
// the copy was made when the store closed after level 10, and level 13's
// results went into the file afterwards, as a later session would leave them.
struct Fixture {
  // The order of these members matters: folder is built from dir, and file from folder.
  TempDir dir;
  fs::path folder = dir / "data";
  fs::path file = folder / "record.db";
  Rows lastGood = progressThrough(10);
  Rows latest = progressThrough(13);
  std::set<std::string> lost;  // keys of latest the damage takes away

  Fixture() {
    DebugLog log;
    {
      // The store must be closed before the raw connection below writes, since it holds the save
      // locked while open.
      auto store = IntStore::open(file, log, options());
      for (const auto& [k, v] : lastGood) store->setInt(k, v);
    }
    // Writing past the store leaves the last good copy at level 10. OR REPLACE is needed because
    // all 66 earlier keys are already there, three of them with values that change.
    RawDb raw(file);
    for (const auto& [k, v] : latest)
      raw.mustExec("INSERT OR REPLACE INTO record VALUES ('" + k + "', " + std::to_string(v) + ")");
  }
  fs::path copy() const { return IntStore::lastGoodPath(file); }
  std::string bytes() const { return readBytes(file); }
  void setBytes(const std::string& b) const { writeBytes(file, b); }
  // Rows the damage did not take must still have exactly their latest values, so only keys are
  // removed here.
  Rows latestLessLost() const {
    Rows r = latest;
    for (const auto& k : lost) r.erase(k);
    return r;
  }
};

// What one open gave; it crosses from a child process as text.
struct Found {
  int outcome = -1;
  bool persistent = false;
  std::string message;
  bool messageLogged = false;
  Rows rows;
};

// The first line holds the three numbers, the second the message, then comes one row per line with
// the value first, as in "23 gpBestScore3". The key runs to the end of its line, so it may contain
// spaces; a line break in the message or in a key would shift everything after it.
std::string serialize(const Found& f) {
  std::ostringstream s;
  s << f.outcome << ' ' << f.persistent << ' ' << f.messageLogged << '\n' << f.message << '\n';
  for (const auto& [k, v] : f.rows) s << v << ' ' << k << '\n';
  return s.str();
}

Found parse(const std::string& text) {
  Found f;
  std::istringstream s(text);
  s >> f.outcome >> f.persistent >> f.messageLogged;
  // Drops the line break after the third number; without this getline would return an empty
  // message and the real one would be read as a row.
  s.ignore();
  std::getline(s, f.message);
  int32_t v;
  std::string k;
  while (s >> v && s.ignore() && std::getline(s, k)) f.rows[k] = v;
  return f;
}

// The store closes on return, so the caller can open the same save again without finding it
// locked. Everything the test needs is copied into Found before that.
Found openAndLook(const fs::path& file) {
  DebugLog log;
  auto store = IntStore::open(file, log, options());
  Found f;
  f.outcome = static_cast<int>(store->openReport().outcome);
  f.persistent = store->persistent();
  f.message = store->openReport().message;
  f.messageLogged = log.contains(f.message);
  for (const auto& [k, v] : store->all()) f.rows[k] = v;
  return f;
}

// Opens the save as a user the permissions apply to. Root passes every
// permission check, so under root the open runs in a child that has dropped
// to nobody; the folder is handed to nobody first.
Found openUnprivileged(const Fixture& fx) {
  if (geteuid() != 0) return openAndLook(fx.file);
  constexpr uid_t kNobody = 65534;
  // A case may have removed any of these, hence the check. Changing the owner leaves the
  // permission bits the case has set, so nobody meets the same read-only file or folder as its
  // owner.
  for (const auto& p : {fx.folder, fx.file, fx.copy()})
    if (fs::exists(p)) {
      EXPECT_EQ(chown(p.c_str(), kNobody, kNobody), 0) << p;
    }
  int out[2];
  EXPECT_EQ(pipe(out), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(out[0]);
    // Groups go first and the user last: once setuid has given up root, the other two calls would
    // no longer be permitted. _exit keeps the child from running the test runner's own exit
    // handlers.
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
    const std::string text = serialize(openAndLook(fx.file));
    const bool whole = write(out[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    _exit(whole ? 0 : 4);
  }
  // The parent has to close its writing end, or the read loop below would never see the end of the
  // data. It reads before it waits, because a child with more text than the pipe holds blocks
  // until someone reads.
  close(out[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged open died: " << status;
  return parse(text);
}

// What the store must read after open.
enum class Holds { Latest, LatestLessLost, LastGood, Empty, SomeOfLatest };
// What must be left beside the save.
enum class Kept {
  Nothing,   // no broken- file
  AsFound,   // the damaged file, byte for byte
  BadRows,   // a sound copy that still holds the rows that were dropped
  Wal,       // the damaged WAL, byte for byte, beside a copy of the file
};

// The damage runs on a fresh fixture before the open under test, and says must occur somewhere in
// the message. Set unprivileged where the outcome depends on permission bits, which root would
// pass straight through.
struct Case {
  const char* name;
  std::function<void(Fixture&)> damage;
  Outcome outcome;
  Holds holds;
  Kept kept;
  const char* says;  // in the report's message
  bool unprivileged = false;
};

// Searches for a single flipped bit that wanted accepts, given the sound bytes and the flipped
// ones, and writes the flipped file over the save. It returns void because ASSERT_TRUE needs that;
// a failed search ends only this function, so the test checks for it afterwards.
void flipFirst(Fixture& fx, const std::function<bool(const std::string&, const std::string&)>& wanted) {
  const std::string good = fx.bytes();
  const auto bit = findFlip(good, 2, [&](const std::string& b) { return wanted(good, b); });
  ASSERT_TRUE(bit) << "no such flip in the record page";
  const std::string bad = flipped(good, *bit);
  // A key whose spelling changed counts as lost under its old name. If levels became mevels, lost
  // is {levels} and 83 of the 84 rows should come back.
  for (const auto& k : keysOf(good))
    if (!keysOf(bad).count(k)) fx.lost.insert(k);
  fx.setBytes(bad);
}

// The offset counts from the start of the file and must lie inside it.
void setByte(Fixture& fx, std::size_t at, char value) {
  std::string b = fx.bytes();
  b[at] = value;
  fx.setBytes(b);
}

// The part of a name before its colon becomes the test's name, so it must be unique. Raising byte
// 18 or 19 to 3 goes past the format versions SQLite knows: a too high write version makes the
// file read-only, a too high read version makes it unreadable. With 0x7f as its high byte the page
// size can't be a power of two, whatever the low byte is.
const Case kCases[] = {
    {"write-version byte (offset 18) raised: SQLite will not write it, though every row reads",
     [](Fixture& fx) { setByte(fx, 18, 3); }, Outcome::Recovered, Holds::Latest, Kept::AsFound,
     "cannot be written although the file and its folder allow writing"},
    {"read-version byte (offset 19) raised: nothing reads",
     [](Fixture& fx) { setByte(fx, 19, 3); }, Outcome::Restored, Holds::LastGood, Kept::AsFound, "last good copy"},
    {"bit flip that quick_check passes and integrity_check rejects",
     [](Fixture& fx) {
       // Both conditions are needed: a flip that quick_check also rejects would not show that the
       // store runs the fuller check.
       flipFirst(fx, [](const std::string&, const std::string& b) {
         return quickCheckPasses(b) && !integrityCheckPasses(b);
       });
     },
     Outcome::Restored, Holds::LastGood, Kept::AsFound, "integrity_check"},
    {"bit flip both checks pass that turns a key into one the record does not use",
     [](Fixture& fx) {
       // The file has to be sound to SQLite, so that only the key check passed in the options can
       // notice the change. A flip that yields another known key is passed over, since nothing
       // could tell it from a real row.
       flipFirst(fx, [](const std::string& good, const std::string& b) {
         if (!integrityCheckPasses(b)) return false;
         const auto before = keysOf(good);
         for (const auto& k : keysOf(b))
           if (!before.count(k) && !knownKey(k)) return true;
         return false;
       });
     },
     Outcome::RowsDropped, Holds::LatestLessLost, Kept::BadRows, "may not hold"},
    {"a key starting with byte 0x98",
     [](Fixture& fx) { RawDb(fx.file).mustExec("INSERT INTO record VALUES (CAST(x'98657374726174653133' AS TEXT), 2)"); },
     Outcome::RowsDropped, Holds::Latest, Kept::BadRows, "\"\\x98estrate13\""},
    {"values that are not whole numbers",
     [](Fixture& fx) {
       // Text, a fraction and a blob: three ways for a value not to be a whole number. The line
       // break in the text also tries the rule that the message stays on one line.
       RawDb(fx.file).mustExec("UPDATE record SET value = 'lots\nof coins' WHERE key = 'totalcoins';"
                               "UPDATE record SET value = 2.5 WHERE key = 'diamond';"
                               "UPDATE record SET value = x'01' WHERE key = 'levels'");
       // Set by hand, as no flip is searched for here; 84 - 3 = 81 rows must remain.
       fx.lost = {"totalcoins", "diamond", "levels"};
     },
     Outcome::RowsDropped, Holds::LatestLessLost, Kept::BadRows, "\"totalcoins\""},
    {"a key that is not text",
     [](Fixture& fx) { RawDb(fx.file).mustExec("INSERT INTO record VALUES (x'6c6576656c73', 49)"); },
     Outcome::RowsDropped, Holds::Latest, Kept::BadRows, "1 not text"},
    {"page size in the header scrambled", [](Fixture& fx) { setByte(fx, 16, 0x7f); }, Outcome::Restored,
     Holds::LastGood, Kept::AsFound, "last good copy"},
    {"cut off inside its header", [](Fixture& fx) { fs::resize_file(fx.file, 50); }, Outcome::Restored,
     Holds::LastGood, Kept::AsFound, "last good copy"},
    {"cut off inside the record page", [](Fixture& fx) { fs::resize_file(fx.file, kPageSize + 100); },
     Outcome::Restored, Holds::LastGood, Kept::AsFound, "last good copy"},
    {"random bytes", [](Fixture& fx) { fx.setBytes(randomBytes(3 * kPageSize, 1)); }, Outcome::Restored,
     Holds::LastGood, Kept::AsFound, "file is not a database"},
    {"someone else's table",
     [](Fixture& fx) {
       // The table has the expected name but other columns, so finding a table called record is
       // not enough to accept the file.
       fs::remove(fx.file);
       RawDb(fx.file).mustExec("CREATE TABLE record (name TEXT, score REAL); INSERT INTO record VALUES ('a', 1.5)");
     },
     Outcome::Restored, Holds::LastGood, Kept::AsFound, "not a record table"},
    {"a schema entry with a newline and a stray byte in its name",
     [](Fixture& fx) {
       // SQLite refuses inserts into its schema table unless writable_schema is on. The entry's
       // odd bytes can turn up in SQLite's own error text, which the report must not pass on raw.
       RawDb(fx.file).mustExec("PRAGMA writable_schema=ON;"
                               "INSERT INTO sqlite_schema VALUES ('table', 'x\ny\x01', CAST(x'98' AS TEXT), 0, 'CREATE')");
     },
     Outcome::Restored, Holds::LastGood, Kept::AsFound, "malformed database schema"},
    {"a garbage -wal beside a sound file",
     [](Fixture& fx) { writeBytes(fx.file.string() + "-wal", randomBytes(2 * kPageSize, 2)); }, Outcome::Restored,
     Holds::Latest, Kept::Wal, "write-ahead log"},
    {"damaged, and no last good copy to restore: what still reads is kept",
     [](Fixture& fx) {
       // With the copy gone, the same kind of flip that otherwise ends in Restored leaves only the
       // damaged file's own rows to work from.
       fs::remove(fx.copy());
       flipFirst(fx, [](const std::string&, const std::string& b) {
         return quickCheckPasses(b) && !integrityCheckPasses(b);
       });
     },
     Outcome::Salvaged, Holds::SomeOfLatest, Kept::AsFound, "there is no last good copy"},
    {"damaged, and so is the last good copy",
     [](Fixture& fx) {
       fx.setBytes(randomBytes(kPageSize, 3));
       writeBytes(fx.copy(), randomBytes(kPageSize, 4));
     },
     Outcome::StartedAfresh, Holds::Empty, Kept::AsFound, "the last good copy does not check either"},
    {"a zero-length file", [](Fixture& fx) { fx.setBytes(""); }, Outcome::Opened, Holds::Empty, Kept::Nothing, ""},
    {"a folder at the file's path",
     [](Fixture& fx) {
       // The inner folder makes this one non-empty, so a plain remove can't clear it out of the
       // way.
       fs::remove(fx.file);
       fs::create_directories(fx.file / "inside");
     },
     Outcome::InMemory, Holds::Empty, Kept::Nothing, "is a folder, not a save file"},
    {"a FIFO at the file's path",
     [](Fixture& fx) {
       // Opening a FIFO for reading blocks until a writer comes, so a store that opened the path
       // before looking at its type would hang here.
       fs::remove(fx.file);
       ASSERT_EQ(mkfifo(fx.file.c_str(), 0600), 0);
     },
     Outcome::InMemory, Holds::Empty, Kept::Nothing, "is a FIFO, not a save file"},
    {"a file where the folder should be",
     [](Fixture& fx) {
       fs::remove_all(fx.folder);
       writeBytes(fx.folder, "x");
     },
     Outcome::InMemory, Holds::Empty, Kept::Nothing, "cannot create the folder"},
    {"a read-only file", [](Fixture& fx) { fs::permissions(fx.file, fs::perms::owner_read | fs::perms::group_read); },
     Outcome::InMemory, Holds::Empty, Kept::Nothing, "is read-only (make it writable)", true},
    {"a read-only folder",
     [](Fixture& fx) {
       // The file can still be reached and read, but nothing can be created beside it, such as a
       // WAL or a kept copy.
       fs::permissions(fx.folder, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
     },
     Outcome::InMemory, Holds::Empty, Kept::Nothing, "is not writable", true},
};

// GoogleTest finds this by argument lookup and prints the full name on a failure, including the
// part after the colon that caseName cuts off.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SaveDamage : public ::testing::TestWithParam<Case> {};

TEST_P(SaveDamage, HasItsOutcome) {
  const Case& c = GetParam();
  Fixture fx;
  c.damage(fx);
  // A fatal failure inside the damage step returns only from its own function, so without this the
  // test would go on with a save that was never damaged.
  if (HasFatalFailure()) return;
  // The bytes are taken after the damage and before the open, because opening may move the file
  // aside and put another in its place. The check for a regular file also keeps the test itself
  // from blocking on the FIFO.
  const bool wasFile = fs::is_regular_file(fx.file);
  const std::string before = wasFile ? fx.bytes() : "";
  const std::string walBefore = readBytes(fx.file.string() + "-wal");

  const Found found = c.unprivileged ? openUnprivileged(fx) : openAndLook(fx.file);
  // Gives the owner full rights again, so the folder can be listed and cleared afterwards.
  if (c.unprivileged) fs::permissions(fx.folder, fs::perms::owner_all);

  EXPECT_EQ(found.outcome, static_cast<int>(c.outcome)) << found.message;
  EXPECT_EQ(found.persistent, c.outcome != Outcome::InMemory);
  EXPECT_NE(found.message.find(c.says), std::string::npos) << found.message;
  if (c.outcome != Outcome::Opened) {
    EXPECT_TRUE(found.messageLogged) << "the report says what the log does not";
    EXPECT_NE(found.message.find(fx.file.string()), std::string::npos) << "the message does not name the file";
  }
  // One line, and nothing out of the file reaches it raw.
  for (const char ch : found.message) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << "byte " << (ch & 0xff) << " in " << found.message;

  switch (c.holds) {
    case Holds::Latest: EXPECT_EQ(found.rows, fx.latest); break;
    case Holds::LatestLessLost:
      // With nothing lost this case would be the same as Latest and prove nothing about dropped
      // rows.
      EXPECT_FALSE(fx.lost.empty());
      EXPECT_EQ(found.rows, fx.latestLessLost());
      break;
    case Holds::LastGood: EXPECT_EQ(found.rows, fx.lastGood); break;
    case Holds::Empty: EXPECT_TRUE(found.rows.empty()); break;
    case Holds::SomeOfLatest:
      // At least 42 of the 84 rows must be salvaged, and none may be invented: a key that latest
      // lacks is compared as -1, a value the fixture never writes.
      EXPECT_GE(found.rows.size(), fx.latest.size() / 2);
      for (const auto& [k, v] : found.rows) EXPECT_EQ(fx.latest.count(k) ? fx.latest.at(k) : -1, v) << k;
      break;
  }

  // One case leaves a plain file where the folder was, and then there is nothing to list.
  const auto kept = fs::is_directory(fx.folder) ? keptCopies(fx.folder, "record.db.broken-") : std::vector<fs::path>{};
  switch (c.kept) {
    case Kept::Nothing:
      EXPECT_TRUE(kept.empty());
      // Bytes are compared only when the store fell back to memory. A zero-length file that opens
      // normally may be filled in by the open.
      if (wasFile && c.outcome == Outcome::InMemory) {
        EXPECT_TRUE(fx.bytes() == before) << "a save the store could not use was changed";
      }
      break;
    case Kept::AsFound:
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_TRUE(readBytes(kept[0]) == before) << "the kept file is not the damaged one as found";
      break;
    case Kept::BadRows: {
      ASSERT_EQ(kept.size(), 1u);
      RawDb raw(kept[0]);
      EXPECT_EQ(raw.text("PRAGMA integrity_check"), "ok");
      // The kept copy must have more rows than the store now reads: 84 against 81 when three
      // values were dropped, 85 against 84 when one foreign key was added.
      EXPECT_GT(std::stoul(raw.text("SELECT count(*) FROM record")), found.rows.size());
      break;
    }
    case Kept::Wal:
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_TRUE(readBytes(kept[0].string() + "-wal") == walBefore) << "the damaged WAL was not kept as found";
      EXPECT_TRUE(readBytes(kept[0]) == before);
      break;
  }

  // A store in memory leaves no save behind for a next launch to open.
  if (!found.persistent) return;
  // Whatever happened, the save is now sound: the next launch uses it as it is.
  DebugLog log;
  {
    auto store = IntStore::open(fx.file, log, options());
    EXPECT_EQ(store->openReport().outcome, Outcome::Opened) << dump(log);
    Rows again;
    for (const auto& [k, v] : store->all()) again[k] = v;
    // Compared before the write below, which changes levels.
    EXPECT_EQ(again, found.rows);
    store->setInt("levels", 14);
  }
  // A third open shows that the write reached the file, not just the store that made it.
  EXPECT_EQ(IntStore::open(fx.file, log, options())->getInt("levels"), 14);
  EXPECT_EQ(RawDb(fx.copy()).text("PRAGMA integrity_check"), "ok");
  // The later opens must not set anything aside again, so the number of kept files stays as it
  // was.
  EXPECT_EQ(keptCopies(fx.folder, "record.db.broken-").size(), kept.size()) << dump(log);
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  // Test names may hold only letters, digits and underscores, so "cut off inside its header"
  // becomes cut_off_inside_its_header.
  for (const char* p = info.param.name; *p && *p != ':'; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveDamage, ::testing::ValuesIn(kCases), caseName);

}  // namespace
