#pragma once
// The skyjeep command line.
//   skyjeep [--headless] [--data-dir DIR]     play (headless until the window exists)
//   skyjeep record [--data-dir DIR]           print every key of the Player record
//   skyjeep --help
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  enum class Command { Play, Record, Help };
  Command command = Command::Play;
  bool headless = false;
  std::optional<std::string> dataDir;  // where the save file lives; the platform's default when unset
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was understood
};

ParseResult parseCommandLine(const std::vector<std::string>& args);

// The text --help prints.
std::string usage();

}  // namespace app
