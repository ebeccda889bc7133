#include "app/CommandLine.h"

namespace app {

ParseResult parseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  std::size_t i = 0;
  if (!args.empty() && args[0] == "record") {
    r.options.command = Options::Command::Record;
    i = 1;
  }
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      r.options.command = Options::Command::Help;
    } else if (a == "--headless") {
      r.options.headless = true;
    } else if (a == "--data-dir" || a.rfind("--data-dir=", 0) == 0) {
      std::string value;
      if (a == "--data-dir") {
        if (i + 1 >= args.size() || args[i + 1].empty()) {
          r.error = "option '--data-dir' needs a folder";
          return r;
        }
        value = args[++i];
      } else {
        value = a.substr(sizeof("--data-dir=") - 1);
        if (value.empty()) {
          r.error = "option '--data-dir' needs a folder";
          return r;
        }
      }
      r.options.dataDir = value;
    } else if (!a.empty() && a[0] == '-') {
      r.error = "unknown option '" + a + "'";
      return r;
    } else {
      r.error = "unexpected argument '" + a + "'";
      return r;
    }
  }
  return r;
}

std::string usage() {
  return "usage: skyjeep [--headless] [--data-dir DIR]\n"
         "       skyjeep record [--data-dir DIR]\n"
         "\n"
         "  --headless       run without a window, at a fixed frame time\n"
         "  --data-dir DIR   keep the save file in DIR instead of the per-user data folder\n"
         "  record           print every key of the Player record and its value\n"
         "  --help           show this text\n";
}

}  // namespace app
