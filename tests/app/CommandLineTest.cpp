// The command line: what is understood, and a clear message for what is not.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using app::Options;
using app::parseCommandLine;

TEST(CommandLine, UnderstoodForms) {
  auto r = parseCommandLine({});
  EXPECT_TRUE(r.error.empty());
  EXPECT_EQ(r.options.command, Options::Command::Play);
  EXPECT_FALSE(r.options.dataDir);

  r = parseCommandLine({"--headless", "--data-dir", "/tmp/x"});
  EXPECT_TRUE(r.error.empty());
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.dataDir.value_or(""), "/tmp/x");

  r = parseCommandLine({"record", "--data-dir=/saves"});
  EXPECT_TRUE(r.error.empty());
  EXPECT_EQ(r.options.command, Options::Command::Record);
  EXPECT_EQ(r.options.dataDir.value_or(""), "/saves");

  EXPECT_EQ(parseCommandLine({"--help"}).options.command, Options::Command::Help);
}

TEST(CommandLine, BadInputNamesWhatIsWrong) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--fullscreen-please"}, "unknown option '--fullscreen-please'"},
      {{"--data-dir"}, "option '--data-dir' needs a folder"},
      {{"--data-dir="}, "option '--data-dir' needs a folder"},
      {{"--data-dir", ""}, "option '--data-dir' needs a folder"},
      {{"play"}, "unexpected argument 'play'"},
      {{"--headless", "record"}, "unexpected argument 'record'"},
  };
  for (const auto& [args, message] : cases) EXPECT_EQ(parseCommandLine(args).error, message);
}
