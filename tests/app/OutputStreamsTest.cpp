// What the real program writes where: standard output carries the results
// (a finish line, the record's keys, --version), the debug log goes to a file
// beside the save and to standard error only with --verbose, and a command
// line it does not understand is one line on standard error.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/kit/TestDir.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

int countLines(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

class Output : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = kit::freshTestDir("output");
    fs::create_directories(dir);
    // A moment of level 1 that writes a line of its own to the log while the script runs.
    std::ofstream(dir / "qa.skj") << "click Canvas/HelpPanel/Box/Start\nclick Canvas/HUD/ControlMode\n"
                                     "expect log conditoion-1\nframes 3\n";
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
  }
  // Runs the program; its exit code, what it wrote on each stream in out and err.
  int run(const std::string& args) {
    const std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 ") + SKYJEEP_BINARY + " " + args + " >" +
                            (dir / "out").string() + " 2>" + (dir / "err").string();
    const int status = std::system(cmd.c_str());
    out = slurp(dir / "out");
    err = slurp(dir / "err");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string level(const std::string& data, const std::string& more = "") {
    return "--headless --level 1 --device-memory 512 --script " + (dir / "qa.skj").string() + " --data-dir " + data +
           " " + more;
  }
  fs::path dir;
  std::string out, err;
};

}  // namespace

TEST_F(Output, TheDebugLogGoesToAFileBesideTheSaveAndNotToTheTerminal) {
  const fs::path data = dir / "data";
  ASSERT_EQ(run(level(data.string())), 0) << out << err;
  EXPECT_EQ(out, "");
  EXPECT_EQ(err, "");
  const std::string log = slurp(data / "skyjeep.log");
  EXPECT_EQ(log.rfind("Skyjeep " SKYJEEP_VERSION " started\n", 0), 0u) << log;
  EXPECT_NE(log.find("device memory taken as 512 MB (--device-memory)\n"), std::string::npos) << log;
  EXPECT_NE(log.find("conditoion-1\n"), std::string::npos) << log;
  EXPECT_TRUE(fs::exists(data / "record.db")) << "the file is beside the save";

  // The next session adds to it.
  ASSERT_EQ(run(level(data.string())), 0) << out << err;
  const std::string twice = slurp(data / "skyjeep.log");
  EXPECT_NE(twice.find("started", log.size()), std::string::npos) << twice;
}

TEST_F(Output, VerboseAlsoWritesTheLogToStandardError) {
  ASSERT_EQ(run(level((dir / "data").string(), "--verbose")), 0) << out << err;
  EXPECT_EQ(out, "");
  EXPECT_NE(err.find("device memory taken as 512 MB"), std::string::npos) << err;
  EXPECT_NE(err.find("conditoion-1\n"), std::string::npos) << err;
}

TEST_F(Output, ALogFileThatCannotBeWrittenIsOneWarningAndTheGamePlaysOn) {
  const fs::path data = dir / "data";
  fs::create_directories(data / "skyjeep.log");  // a folder where the file should be
  ASSERT_EQ(run(level(data.string())), 0) << out << err;
  EXPECT_EQ(out, "");
  EXPECT_EQ(countLines(err), 1) << err;
  EXPECT_EQ(err.rfind("skyjeep: cannot write the log file " + (data / "skyjeep.log").string() + " (", 0), 0u) << err;
}

TEST_F(Output, VersionAndUnknownFlagsAreOneLineEach) {
  EXPECT_EQ(run("--version"), 0);
  EXPECT_EQ(out, "Skyjeep " SKYJEEP_VERSION "\n");
  EXPECT_EQ(err, "");
  EXPECT_EQ(run("--foo --level 3"), 2);
  EXPECT_EQ(out, "");
  EXPECT_EQ(err, "skyjeep: unknown flag '--foo'; try --help\n");
  EXPECT_EQ(run("--level 99"), 2);
  EXPECT_EQ(err, "skyjeep: option '--level' takes a level from 1 to 50, not '99'; try --help\n");
  EXPECT_EQ(run("--help"), 0);
  EXPECT_NE(out.find("--seconds S      (headless)"), std::string::npos) << out;
  EXPECT_NE(out.find("--version"), std::string::npos) << out;
  EXPECT_NE(out.find("--verbose"), std::string::npos) << out;
}

// `record` prints the keys and only them, with nothing of the log.
TEST_F(Output, TheRecordCommandPrintsOnlyTheRecord) {
  const fs::path data = dir / "data";
  std::ofstream(dir / "seed.skj") << "record set levels 4\n";
  ASSERT_EQ(run("--headless --level 1 --script " + (dir / "seed.skj").string() + " --data-dir " + data.string()), 0)
      << out << err;
  EXPECT_EQ(out, "");
  ASSERT_EQ(run("record --data-dir " + data.string()), 0) << err;
  EXPECT_EQ(out, "levels 4\n");
  EXPECT_EQ(err, "");
}
