#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "tests/kit/TestDir.h"

namespace {

using engine::logSafe;

struct SafeCase {
  std::string in;
  std::string out;
};

TEST(LogSafe, EscapesWhatCouldBreakALine) {
  const SafeCase cases[] = {
      {"https://example.com/a", "https://example.com/a"},
      {"a\nstore: forged line", "a\\nstore: forged line"},
      {std::string("cut\0here", 8), "cut\\x00here"},
      {"tab\tand\rreturn", "tab\\tand\\rreturn"},
      {"back\\slash", "back\\\\slash"},
      {"\x1b[31mred", "\\x1b[31mred"},
      {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},  // UTF-8 passes as it is
      {"\x98gpBestrate13", "\\x98gpBestrate13"},                 // a lone continuation byte
      {"\xc0\xaf", "\\xc0\\xaf"},                                // an overlong '/'
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                       // a surrogate
      {"\xe2\x82", "\\xe2\\x82"},                                // a sequence cut short
      {"", ""},
  };
  for (const SafeCase& c : cases) EXPECT_EQ(logSafe(c.in), c.out) << c.out;
}

TEST(LogSafe, CutsLongValuesAndSaysHowLong) {
  const std::string big(1 << 20, 'a');
  const std::string safe = logSafe(big, 20);
  EXPECT_EQ(safe, std::string(20, 'a') + "... (1048576 bytes)");
  EXPECT_EQ(logSafe("exactly", 7), "exactly");
  // A character the limit falls inside is escaped, never split into half a character.
  EXPECT_EQ(logSafe("ab\xc3\xa9", 3), "ab\\xc3... (4 bytes)");
}

// A folder of its own for each test, removed after a pass.
class LogFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = kit::freshTestDir("log");
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(dir);
  }
  static std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path dir;
};

TEST_F(LogFile, GetsTheLinesHeldBeforeItOpenedThenEachLineAsItIsWritten) {
  engine::DebugLog log;
  log.write("the save opened");
  std::string why;
  ASSERT_TRUE(log.openFile((dir / "skyjeep.log").string(), 1 << 20, why)) << why;
  EXPECT_EQ(slurp(dir / "skyjeep.log"), "the save opened\n");
  log.write("Star");
  EXPECT_EQ(slurp(dir / "skyjeep.log"), "the save opened\nStar\n") << "each line is in the file at once";
  EXPECT_TRUE(log.contains("Star")) << "and still in memory, where scripts read it";
}

TEST_F(LogFile, ALaterSessionAddsToTheFile) {
  std::string why;
  {
    engine::DebugLog first;
    ASSERT_TRUE(first.openFile((dir / "skyjeep.log").string(), 1 << 20, why)) << why;
    first.write("one");
  }
  engine::DebugLog second;
  ASSERT_TRUE(second.openFile((dir / "skyjeep.log").string(), 1 << 20, why)) << why;
  second.write("two");
  EXPECT_EQ(slurp(dir / "skyjeep.log"), "one\ntwo\n");
}

// Past its size the file is moved aside (once: the older copy is replaced), at
// the open as while the game writes, so the log never fills a disk.
TEST_F(LogFile, IsMovedAsideOncePastItsSize) {
  const auto path = dir / "skyjeep.log";
  std::ofstream(path) << std::string(150, 'x') << "\n";
  std::ofstream(dir / "skyjeep.log.1") << "very old\n";
  engine::DebugLog log;
  std::string why;
  ASSERT_TRUE(log.openFile(path.string(), 100, why)) << why;
  EXPECT_EQ(slurp(dir / "skyjeep.log.1"), std::string(150, 'x') + "\n") << "moved aside at the open";
  EXPECT_EQ(slurp(path), "");
  for (int i = 0; i < 20; ++i) log.write("line " + std::to_string(10 + i));  // 8 bytes each
  // 13 lines fill the first 100 bytes (104 written); the 14th starts a fresh file.
  const std::string aside = slurp(dir / "skyjeep.log.1");
  EXPECT_EQ(aside.size(), 104u);
  EXPECT_EQ(aside.substr(0, 8), "line 10\n");
  EXPECT_EQ(slurp(path), "line 23\nline 24\nline 25\nline 26\nline 27\nline 28\nline 29\n");
  EXPECT_EQ(log.lines().size(), 20u) << "memory keeps them all";
}

TEST_F(LogFile, OneThatCannotBeWrittenSaysWhyAndTheLogGoesOnInMemory) {
  std::filesystem::create_directories(dir / "skyjeep.log");  // a folder where the file should be
  engine::DebugLog log;
  std::string why;
  EXPECT_FALSE(log.openFile((dir / "skyjeep.log").string(), 1 << 20, why));
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(log.fileOpen());
  log.write("still here");
  EXPECT_TRUE(log.contains("still here"));
  EXPECT_FALSE(log.openFile((dir / "missing-folder" / "skyjeep.log").string(), 1 << 20, why));
}

}  // namespace
