#pragma once
// The skyjeep command line.
//   skyjeep [--headless] [--data-dir DIR] [--settings FILE] [--scene N] [--level N --jeep J] [--autopilot]
//           [--seconds S] [--script FILE] [--fullscreen] [--no-vsync]
//           [--size WxH] [--frames N] [--screenshot FILE] [--device-memory MB] [--verbose]
//   skyjeep record [--data-dir DIR] [--verbose]
//   skyjeep ghosts [--data-dir DIR] [--verbose]
//   skyjeep export FILE [--data-dir DIR] [--verbose]
//   skyjeep import FILE [--data-dir DIR] [--verbose]
//   skyjeep --help | --version
#include <optional>
#include <string>
#include <vector>

namespace app {

// The longest run --seconds asks for (about eleven days at the fixed delta):
// its frame count stays well inside an int.
constexpr double kMaxRunSeconds = 1e6;
// A window side --size accepts, in pixels.
constexpr int kMinWindowSide = 240, kMaxWindowSide = 7680;
// The most memory --device-memory may claim, in megabytes (a terabyte).
constexpr int kMaxDeviceMemoryMB = 1048576;

struct Options {
  enum class Command { Play, Record, Ghosts, Export, Import, Help, Version };
  Command command = Command::Play;
  bool headless = false;
  std::string transferFile;            // export and import: the file the save travels in, used as given
  bool verbose = false;                // the debug log is echoed to stderr too
  std::optional<std::string> dataDir;  // where the save file lives; the platform's default when unset
  std::optional<std::string> settings; // the settings file; the per-user config folder's when unset
  // Where the game starts. Without either, in scene 0 (the first launch, which
  // opens the menu); --scene 1 in the menu; a level in its gameplay scene. A
  // gameplay scene given alone starts on its first level. Once parsed, the
  // two agree: a level's scene is set with it.
  std::optional<int> level;            // 1 to 50: start straight in that level, as if chosen in the menu
  int scene = 0;                       // 0 to 6: the build index the game starts in
  int jeep = 0;                        // 0 to 11
  bool autopilot = false;
  std::optional<double> seconds;       // stop after this much real time at the fixed delta
  std::optional<std::string> script;   // a QA script to run
  bool fullscreen = false;
  bool vsync = true;
  std::optional<int> width, height;    // the window's size in pixels (--size); the platform's when unset
  int frames = 0;                      // the window closes after this many frames (0: never)
  std::optional<std::string> screenshot;  // the last frame is saved here as a PNG
  std::optional<int> deviceMemoryMB;   // 1 to 1048576: the device's memory as the game sees it; the system's when unset
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was understood
};

ParseResult parseCommandLine(const std::vector<std::string>& args);

// The text --help prints.
std::string usage();

// What --version prints: the game's name and version, one line.
std::string versionText();

}  // namespace app
