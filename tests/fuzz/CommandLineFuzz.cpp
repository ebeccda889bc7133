// The command line on any words (the input split at NUL bytes, as argv is):
// no exception, a one-line message when it refuses, options in range when it
// accepts.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

bool takesValue(const std::string& a) {
  for (const char* flag : {"--frames", "--screenshot", "--size", "--data-dir", "--settings", "--level", "--jeep",
                           "--seconds", "--script", "--device-memory", "--scene"})
    if (a == flag) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size && args.size() <= 64; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  if (size == 0) args.clear();
  const app::ParseResult r = fuzz::noThrow([&] { return app::parseCommandLine(args); });

  if (!r.error.empty()) {
    fuzz::checkLogLine(r.error);
    return 0;
  }
  const app::Options& o = r.options;
  if (o.level) fuzz::check(*o.level >= 1 && *o.level <= 50, "a level is 1 to 50", std::to_string(*o.level));
  fuzz::check(o.scene >= 0 && o.scene <= 6, "a scene is 0 to 6", std::to_string(o.scene));
  // The game starts where the level is played, and a gameplay scene always has its level.
  if (o.level)
    fuzz::check(o.scene == 2 + (*o.level - 1) / 10, "a level starts in its own scene",
                std::to_string(*o.level) + " in " + std::to_string(o.scene));
  else
    fuzz::check(o.scene <= 1, "a gameplay scene starts on a level", std::to_string(o.scene));
  // A headless run always has an end: a level to finish, a script or a length.
  if (o.command == app::Options::Command::Play && o.headless)
    fuzz::check(o.level || o.script || o.seconds, "a headless run has an end");
  fuzz::check(o.jeep >= 0 && o.jeep <= 11, "a jeep is 0 to 11", std::to_string(o.jeep));
  if (o.seconds)
    fuzz::check(std::isfinite(*o.seconds) && *o.seconds > 0 && *o.seconds <= app::kMaxRunSeconds,
                "a run is above 0 and up to 1e6 s", std::to_string(*o.seconds));
  if (o.deviceMemoryMB)
    fuzz::check(*o.deviceMemoryMB >= 1 && *o.deviceMemoryMB <= app::kMaxDeviceMemoryMB, "device memory is 1 to 1048576 MB",
                std::to_string(*o.deviceMemoryMB));
  fuzz::check(o.frames >= 0, "a frame count is not negative", std::to_string(o.frames));
  fuzz::check(o.width.has_value() == o.height.has_value(), "a size has both sides");
  if (o.width)
    fuzz::check(*o.width >= app::kMinWindowSide && *o.width <= app::kMaxWindowSide && *o.height >= app::kMinWindowSide &&
                    *o.height <= app::kMaxWindowSide,
                "a window side is 240 to 7680", std::to_string(*o.width) + "x" + std::to_string(*o.height));
  // Export and import always name their file; nothing else takes one.
  const bool transfer = o.command == app::Options::Command::Export || o.command == app::Options::Command::Import;
  fuzz::check(transfer == !o.transferFile.empty(), "export and import, and only they, name a file", o.transferFile);
  for (const auto* path : {&o.dataDir, &o.settings, &o.script, &o.screenshot})
    if (*path) fuzz::check(!(*path)->empty(), "a file or folder is named");
  // An option's value given as the next word is never itself an option.
  for (std::size_t i = 0; i + 1 < args.size(); ++i)
    if (takesValue(args[i]))
      fuzz::check(args[i + 1].rfind("--", 0) != 0, "an option is not taken for a value", args[i] + " " + args[i + 1]);
  return 0;
}
