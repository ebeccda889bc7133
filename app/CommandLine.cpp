/*
 * Turns the words after the program name into a ParseResult and holds the texts for the help and
 * version commands. A first word may pick a command, then one loop reads the options left to
 * right. Each option that takes a value goes through the same helpers, which extract the text,
 * convert it strictly and range-check it before it is stored. The first problem ends parsing with
 * the message in error, so the options may then be half filled and callers must look at error
 * first. The starting scene and level are settled only after the loop, since they depend on each
 * other.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "game/record/SceneMap.h"

namespace app {

namespace {

// The value of an option given as "--name VALUE" or "--name=VALUE". A next
// word that is itself an option ("--data-dir --level 3") means the value is
// missing; a value that really starts with "--" can be given as --name=VALUE.
bool takeValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name, std::string& value) {
  // The caller must have checked the word with matches() first: past the equality test below, the
  // code relies on an "=" standing right after the name.
  const std::string& a = args[i];
  if (a == name) {
    // Only a leading "--" marks the next word as an option. A single dash passes, so "--jeep -1"
    // reaches the range check and is refused there with the value quoted.
    if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) return false;
    // Moving i onto the value makes the caller's ++i step past it, so the value is not read again
    // as an argument.
    value = args[++i];
    return true;
  }
  // For "--level=7" the name has 7 characters, so the text from index 8 is "7". "--level=" gives
  // an empty string, which counts as missing.
  value = a.substr(name.size() + 1);
  return !value.empty();
}

// A word from the command line, fit to stand in a message.
std::string quoted(const std::string& word) { return "'" + engine::logSafe(word) + "'"; }

// The "=" is part of the prefix, so a longer word that merely begins with an option's name does
// not match it, and the order of the tests in the loop does not matter for such names.
bool matches(const std::string& a, const std::string& name) { return a == name || a.rfind(name + "=", 0) == 0; }

// Strict decimal conversion: the entire text must be used up. Empty text, "12px", "+5", a leading
// space and a number too large for an int all give nullopt, while "-3" is accepted and left to the
// caller's range check.
std::optional<int> wholeNumber(const std::string& s) {
  int v = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars stops quietly at the first character it cannot use, so success alone is not enough:
  // for "12px" it reports no error and p points at the "p".
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> realNumber(const std::string& s) {
  double v = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars also reads "inf" and "nan" as numbers. They are dropped here, because a NaN would
  // slip through range checks written as comparisons that refuse.
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// "WxH", each side a whole number of pixels.
std::optional<std::pair<int, int>> windowSize(const std::string& s) {
  // Splits at the first "x": "854x480" gives 854 and 480. "1x2x3" fails because "2x3" is no whole
  // number, and "x480" fails on its empty left side. The size limits are the caller's to check.
  const std::size_t x = s.find('x');
  if (x == std::string::npos) return std::nullopt;
  const auto w = wholeNumber(s.substr(0, x));
  const auto h = wholeNumber(s.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return std::pair{*w, *h};
}

// The level of a gameplay scene's first level, and the scene a level is played in
// (written here again: the command line is read before the game is linked).
int firstLevelOf(int scene) { return (scene - game::kFirstGameplayScene) * game::kLevelsPerScene + 1; }
// Levels count from 1, so 1 comes off before the division, which keeps a scene's last level in
// that scene. With ten levels to a scene, level 10 gives 9 / 10 = 0, the first gameplay scene, and
// level 11 gives 1, the next one.
int sceneOfLevel(int level) { return game::kFirstGameplayScene + (level - 1) / game::kLevelsPerScene; }

// Where the game starts, once every option is read: --level and --scene must
// agree, a gameplay scene alone starts on its first level, and a headless run
// with nothing to finish (no level, no script) needs a length.
ParseResult& settleStart(ParseResult& r, std::optional<int> scene) {
  Options& o = r.options;
  if (o.level) {
    // The level decides the scene. A given --scene is only compared with it, and is refused rather
    // than overridden when the two differ.
    const int own = sceneOfLevel(*o.level);
    if (scene && *scene != own) {
      r.error = "option '--scene' " + std::to_string(*scene) + " does not hold level " + std::to_string(*o.level) +
                " (it is played in scene " + std::to_string(own) + ")";
      return r;
    }
    o.scene = own;
  } else if (scene) {
    o.scene = *scene;
    // A scene without levels leaves level unset, which the headless check below depends on.
    if (game::isGameplayScene(*scene)) o.level = firstLevelOf(*scene);
  } else {
    o.scene = game::kFirstLaunchScene;
  }
  // This must come after the level is filled in: a headless run of a gameplay scene alone passes
  // because it has gained its first level, while a scene without levels still needs --seconds or
  // --script. Other commands play nothing and are exempt.
  if (o.command == Options::Command::Play && o.headless && !o.level && !o.script && !o.seconds)
    r.error = "the headless game in scene " + std::to_string(o.scene) +
              " has no level to finish: give it --seconds S, a --script or a --level";
  return r;
}

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  std::size_t i = 0;
  // A command is recognised only as the very first word; "--verbose record" ends in the unexpected
  // argument branch.
  if (!args.empty() && (args[0] == "record" || args[0] == "ghosts")) {
    o.command = args[0] == "record" ? Options::Command::Record : Options::Command::Ghosts;
    i = 1;
  } else if (!args.empty() && (args[0] == "export" || args[0] == "import")) {
    o.command = args[0] == "export" ? Options::Command::Export : Options::Command::Import;
    i = 1;
  }
  // Fixed before the loop because --help and --version overwrite the command. "export --help FILE"
  // can then still take FILE as its file instead of refusing it.
  const bool transfer = o.command == Options::Command::Export || o.command == Options::Command::Import;
  bool haveFile = false;
  std::string value;
  // Kept apart from the options, whose scene defaults to 0 and so could not tell "--scene 0" from
  // no --scene at all.
  std::optional<int> scene;
  // The value an option needs (its name and what it takes, for the message).
  auto take = [&](const char* name, const char* what) {
    if (takeValue(args, i, name, value)) return true;
    r.error = std::string("option '") + name + "' needs " + what;
    return false;
  };
  // Quotes the shared value, so it may be called only after take() has succeeded. It returns a
  // copy of the result, which lets a branch record the error and leave in one statement.
  auto refuse = [&](const char* name, const char* what) {
    r.error = std::string("option '") + name + "' takes " + what + ", not " + quoted(value);
    return r;
  };
  for (; i < args.size(); ++i) {
    // Stays bound to the option's own word even after take() has moved i on to the value.
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      o.command = Options::Command::Help;
    } else if (a == "--version") {
      o.command = Options::Command::Version;
    } else if (a == "--verbose" || a == "-v") {
      o.verbose = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--no-vsync") {
      o.vsync = false;
    } else if (matches(a, "--frames")) {
      if (!take("--frames", "a number of frames")) return r;
      const auto n = wholeNumber(value);
      // Zero is refused because a stored 0 means the window never closes by itself.
      if (!n || *n < 1) return refuse("--frames", "a number of frames above 0");
      o.frames = *n;
    } else if (matches(a, "--screenshot")) {
      if (!take("--screenshot", "a file")) return r;
      o.screenshot = value;
    } else if (matches(a, "--size")) {
      if (!take("--size", "a size WxH")) return r;
      const auto size = windowSize(value);
      const auto fits = [](int side) { return side >= kMinWindowSide && side <= kMaxWindowSide; };
      // An unreadable size is tested first, so the sides are looked at only when they exist. The
      // limits in the message are plain text and must be changed together with the constants.
      if (!size || !fits(size->first) || !fits(size->second))
        return refuse("--size", "a window size WxH, each side from 240 to 7680 pixels");
      o.width = size->first;
      o.height = size->second;
    } else if (matches(a, "--data-dir")) {
      if (!take("--data-dir", "a folder")) return r;
      o.dataDir = value;
    } else if (matches(a, "--settings")) {
      if (!take("--settings", "a file")) return r;
      o.settings = value;
    } else if (matches(a, "--level")) {
      if (!take("--level", "a level")) return r;
      const auto n = wholeNumber(value);
      if (!n || *n < 1 || *n > 50) return refuse("--level", "a level from 1 to 50");
      o.level = *n;
    } else if (matches(a, "--scene")) {
      if (!take("--scene", "a scene")) return r;
      const auto n = wholeNumber(value);
      // The bounds come from the scene map but the message spells them out, so both need changing
      // if scenes are added.
      if (!n || *n < game::kFirstLaunchScene || *n > game::kLastGameplayScene)
        return refuse("--scene", "a scene from 0 to 6");
      scene = *n;
    } else if (matches(a, "--jeep")) {
      if (!take("--jeep", "a jeep")) return r;
      const auto n = wholeNumber(value);
      if (!n || *n < 0 || *n > 11) return refuse("--jeep", "a jeep from 0 to 11");
      o.jeep = *n;
    } else if (matches(a, "--seconds")) {
      if (!take("--seconds", "a number of seconds")) return r;
      const auto s = realNumber(value);
      if (!s || *s <= 0 || *s > kMaxRunSeconds)
        return refuse("--seconds", "a number of seconds above 0 and up to 1000000");
      o.seconds = *s;
    } else if (matches(a, "--device-memory")) {
      if (!take("--device-memory", "a number of megabytes")) return r;
      const auto n = wholeNumber(value);
      if (!n || *n < 1 || *n > kMaxDeviceMemoryMB)
        return refuse("--device-memory", "a number of megabytes from 1 to 1048576");
      o.deviceMemoryMB = *n;
    } else if (matches(a, "--script")) {
      if (!take("--script", "a file")) return r;
      o.script = value;
    } else if (!a.empty() && a[0] == '-') {
      // Also reached by a switch given a value, such as "--headless=1", since switches are
      // compared as whole words. A transfer file whose name starts with "-" has to be written with
      // a path, as in "./-save".
      r.error = "unknown flag " + quoted(a);
      return r;
    } else if (transfer && !haveFile && !a.empty()) {
      // The first plain word is the file; a second one falls through to the error below, as does
      // an empty word.
      o.transferFile = a;
      haveFile = true;
    } else {
      r.error = "unexpected argument " + quoted(a);
      return r;
    }
  }
  // --help and --version answer whatever else was asked.
  if (o.command == Options::Command::Help || o.command == Options::Command::Version) {
    o.transferFile.clear();
  } else if (transfer && !haveFile) {
    // args[0] exists here, since transfer is true only when the first word was export or import.
    r.error = std::string("'") + args[0] + "' needs the file to " + (args[0] == "export" ? "write" : "read");
    return r;
  }
  // Done last so that the order of --level and --scene on the command line makes no difference.
  return settleStart(r, scene);
}

// The ranges and defaults in this text are written by hand; a limit changed in the parser or its
// constants must be changed here too.
std::string usage() {
  return "usage: skyjeep [--headless] [--data-dir DIR] [--settings FILE] [--scene N] [--level N --jeep J]\n"
         "               [--autopilot] [--seconds S] [--script FILE] [--fullscreen] [--no-vsync]\n"
         "               [--size WxH] [--frames N] [--screenshot FILE] [--device-memory MB] [--verbose]\n"
         "       skyjeep record [--data-dir DIR] [--verbose]\n"
         "       skyjeep ghosts [--data-dir DIR] [--verbose]\n"
         "       skyjeep export FILE [--data-dir DIR] [--verbose]\n"
         "       skyjeep import FILE [--data-dir DIR] [--verbose]\n"
         "       skyjeep --help | --version\n"
         "\n"
         "  --headless       run without a window, at a fixed frame time\n"
         "  --data-dir DIR   keep the save file (and the log, skyjeep.log) in DIR instead of\n"
         "                   the per-user data folder\n"
         "  --settings FILE  read the settings from FILE instead of the per-user config folder\n"
         "  --scene N        start in scene N: 0 the first launch (the default), 1 the menu,\n"
         "                   2 to 6 a gameplay scene (on its first level, or on --level's)\n"
         "  --level N        start straight in level N (1 to 50), as if chosen in the menu\n"
         "  --jeep J         drive jeep J (0 to 11; default 0)\n"
         "  --autopilot      let the autopilot drive\n"
         "  --seconds S      (headless) stop after S seconds at the fixed frame time\n"
         "  --script FILE    run a QA script (see the README); in a window, at real frames\n"
         "  --fullscreen     (window) start in full screen (F11 or Alt+Enter toggles it)\n"
         "  --no-vsync       (window) draw as fast as possible\n"
         "  --size WxH       (window) open it at W by H pixels (240 to 7680 each), e.g. 854x480\n"
         "  --frames N       (window) close it after N frames\n"
         "  --screenshot F   (window) save the last frame as a PNG (with --frames)\n"
         "  --device-memory MB  take the device to have MB megabytes of memory (1 to 1048576)\n"
         "  --verbose        also write the debug log to standard error\n"
         "  record           print every key of the Player record and its value\n"
         "  ghosts           list each level's best run kept as a ghost: its time and samples\n"
         "  export FILE      write the save to FILE, to carry it to another device\n"
         "  import FILE      replace the save with the one in FILE (the old one is kept\n"
         "                   beside it as record.db.before-import-<date>-<time>)\n"
         "  --help           show this text\n"
         "  --version        print the game's name and version\n";
}

std::string versionText() { return std::string("Skyjeep ") + SKYJEEP_VERSION; }

}  // namespace app
