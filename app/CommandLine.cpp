#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

// The value of an option given as "--name VALUE" or "--name=VALUE".
bool takeValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name, std::string& value,
               std::string& error) {
  const std::string& a = args[i];
  if (a == name) {
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      error = "option '" + name + "' needs a value";
      return false;
    }
    value = args[++i];
    return true;
  }
  value = a.substr(name.size() + 1);
  if (value.empty()) error = "option '" + name + "' needs a value";
  return !value.empty();
}

bool matches(const std::string& a, const std::string& name) { return a == name || a.rfind(name + "=", 0) == 0; }

std::optional<int> wholeNumber(const std::string& s) {
  int v = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> realNumber(const std::string& s) {
  double v = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  std::size_t i = 0;
  if (!args.empty() && args[0] == "record") {
    o.command = Options::Command::Record;
    i = 1;
  }
  std::string value;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      o.command = Options::Command::Help;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--no-vsync") {
      o.vsync = false;
    } else if (matches(a, "--frames")) {
      if (!takeValue(args, i, "--frames", value, r.error)) return r;
      const auto n = wholeNumber(value);
      if (!n || *n < 1) {
        r.error = "option '--frames' takes a number of frames above 0, not '" + value + "'";
        return r;
      }
      o.frames = *n;
    } else if (matches(a, "--screenshot")) {
      if (!takeValue(args, i, "--screenshot", value, r.error)) return r;
      o.screenshot = value;
    } else if (matches(a, "--data-dir")) {
      if (!takeValue(args, i, "--data-dir", value, r.error)) {
        r.error = "option '--data-dir' needs a folder";
        return r;
      }
      o.dataDir = value;
    } else if (matches(a, "--settings")) {
      if (!takeValue(args, i, "--settings", value, r.error)) {
        r.error = "option '--settings' needs a file";
        return r;
      }
      o.settings = value;
    } else if (matches(a, "--level")) {
      if (!takeValue(args, i, "--level", value, r.error)) return r;
      const auto n = wholeNumber(value);
      if (!n || *n < 1 || *n > 50) {
        r.error = "option '--level' takes a level from 1 to 50, not '" + value + "'";
        return r;
      }
      o.level = *n;
    } else if (matches(a, "--jeep")) {
      if (!takeValue(args, i, "--jeep", value, r.error)) return r;
      const auto n = wholeNumber(value);
      if (!n || *n < 0 || *n > 11) {
        r.error = "option '--jeep' takes a jeep from 0 to 11, not '" + value + "'";
        return r;
      }
      o.jeep = *n;
    } else if (matches(a, "--seconds")) {
      if (!takeValue(args, i, "--seconds", value, r.error)) return r;
      const auto s = realNumber(value);
      if (!s || *s <= 0) {
        r.error = "option '--seconds' takes a number of seconds above 0, not '" + value + "'";
        return r;
      }
      o.seconds = *s;
    } else if (matches(a, "--script")) {
      if (!takeValue(args, i, "--script", value, r.error)) return r;
      o.script = value;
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
  return "usage: skyjeep [--headless] [--data-dir DIR] [--settings FILE] [--level N --jeep J] [--autopilot]\n"
         "               [--seconds S] [--script FILE] [--fullscreen] [--no-vsync]\n"
         "               [--frames N] [--screenshot FILE]\n"
         "       skyjeep record [--data-dir DIR]\n"
         "\n"
         "  --headless       run without a window, at a fixed frame time\n"
         "  --data-dir DIR   keep the save file in DIR instead of the per-user data folder\n"
         "  --settings FILE  read the settings from FILE instead of the per-user config folder\n"
         "  --level N        start straight in level N (1 to 50), as if chosen in the menu\n"
         "  --jeep J         drive jeep J (0 to 11; default 0)\n"
         "  --autopilot      let the autopilot drive\n"
         "  --seconds S      stop after S seconds (headless: at the fixed frame time)\n"
         "  --script FILE    run a QA script (see the README)\n"
         "  --fullscreen     start in full screen (F11 or Alt+Enter toggles it)\n"
         "  --no-vsync       draw as fast as possible\n"
         "  --frames N       close the window after N frames\n"
         "  --screenshot F   save the last frame as a PNG (with --frames)\n"
         "  record           print every key of the Player record and its value\n"
         "  --help           show this text\n";
}

}  // namespace app
