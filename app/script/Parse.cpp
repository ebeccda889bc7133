#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "app/script/Script.h"
#include "engine/core/Log.h"

namespace app::script {

namespace {

struct Shape {
  const char* verb;
  int minWords;  // words needed after the verb
  int maxWords;  // -1: any (the last argument runs to the end of the line)
};

// Two-word verbs first, so "expect text" is matched before a bare "expect".
constexpr Shape kShapes[] = {
    {"expect record", 2, 2},  {"expect visible", 1, 1}, {"expect hidden", 1, 1},  {"expect text", 1, -1},
    {"expect scene", 1, 1},   {"expect timescale", 1, 1}, {"expect toast", 1, -1}, {"expect log", 1, -1},
    {"record set", 2, 2},     {"wait", 1, 1},            {"frames", 1, 1},         {"click", 1, 1},
    {"key", 1, 1},            {"autopilot", 1, 1},       {"teleport", 1, 1},       {"dump", 0, 0},
    {"ads", 2, -1},           {"expect fill", 2, 2},     {"expect scrollbar", 2, 2}, {"expect interactable", 2, 2},
    {"expect audio", 1, 1},   {"expect opened", 1, -1},  {"expect shared", 1, -1},   {"expect quit", 0, 0},
    {"expect texture-limit", 1, 1}, {"screenshot", 1, 1},    {"drag", 3, 4},            {"wheel", 2, 2},
    {"focus lost", 0, 0},     {"focus gained", 0, 0},    {"background", 0, 0},     {"foreground", 0, 0},
    {"gamepad disconnected", 0, 0}, {"setting", 2, 2},
};

// A file name that ends in ".png", in any letter case.
bool endsInPng(std::string_view s) {
  if (s.size() <= 4) return false;
  const std::string_view end = s.substr(s.size() - 4);
  const char want[] = ".png";
  // Only the letters fold: a byte that is 0x20 below the dot is no dot.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; };
  for (std::size_t i = 0; i < 4; ++i)
    if (lower(end[i]) != want[i]) return false;
  return true;
}

// Words are split at spaces and tabs only, the same marks after() skips, so
// the words and the rest of the line never disagree about where a word ends.
std::vector<std::string> splitWords(std::string_view s) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (true) {
    i = s.find_first_not_of(" \t", i);
    if (i == std::string_view::npos) break;
    const std::size_t end = std::min(s.find_first_of(" \t", i), s.size());
    out.emplace_back(s.substr(i, end - i));
    i = end;
  }
  return out;
}

// A line without the blanks around it; its ends also lose a carriage return
// (a script saved with Windows line ends).
std::string_view trimLine(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// What follows the first `skip` words of a trimmed line, without the spaces
// and tabs before it (a carriage return inside the line belongs to its word).
std::string after(std::string_view s, int skip) {
  for (int i = 0; i < skip; ++i) {
    const std::size_t sp = s.find_first_of(" \t");
    if (sp == std::string_view::npos) return {};
    s = s.substr(sp);
    s.remove_prefix(std::min(s.find_first_not_of(" \t"), s.size()));
  }
  return std::string(s);
}

// A whole number or a decimal, all of the word and nothing else; no exceptions.
template <class T>
std::optional<T> number(std::string_view s) {
  T v{};
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

// A word of the script, fit to stand in a message.
// (Built up in place: GCC 12's optimiser warns falsely on "'" + s + "'".)
std::string quoted(std::string_view word) {
  std::string q(1, '\'');
  q += engine::logSafe(word);
  q += '\'';
  return q;
}

// Checks the arguments a command's verb needs, filling its number; the
// message says what the verb takes.
std::string checkArguments(Command& c) {
  const auto& w = c.words;
  const auto refuse = [&](const std::string& takes, std::string_view word) {
    return "\"" + c.verb + "\" takes " + takes + ", not " + quoted(word);
  };
  if (c.verb == "wait") {
    const auto s = number<double>(w[0]);
    if (!s || !std::isfinite(*s) || *s < 0 || *s > kMaxWaitSeconds)
      return refuse("a number of seconds from 0 to 86400", w[0]);
    c.number = *s;
  } else if (c.verb == "frames") {
    const auto n = number<int>(w[0]);
    if (!n || *n < 0 || *n > kMaxFrames) return refuse("a number of frames from 0 to 5184000", w[0]);
    c.number = *n;
  } else if (c.verb == "expect scene") {
    const auto n = number<int>(w[0]);
    if (!n || *n < 0) return refuse("a scene index", w[0]);
    c.number = *n;
  } else if (c.verb == "expect timescale") {
    const auto v = number<double>(w[0]);
    if (!v || !std::isfinite(*v) || *v < 0) return refuse("a time scale of 0 or more", w[0]);
    c.number = *v;
  } else if (c.verb == "record set" || c.verb == "expect record") {
    const auto v = number<std::int32_t>(w[1]);
    if (!v) return refuse("a whole number", w[1]);
    c.number = *v;
  } else if (c.verb == "setting") {
    const auto known = std::find_if(std::begin(kSettings), std::end(kSettings),
                                    [&](const SettingRange& s) { return s.name == w[0]; });
    if (known == std::end(kSettings)) return refuse("a setting (leftHanded, oneThumb, colourBlind, tiltSensitivity)", w[0]);
    const auto v = number<int>(w[1]);
    if (!v || *v < known->min || *v > known->max)
      return refuse("for " + w[0] + " a value from " + std::to_string(known->min) + " to " + std::to_string(known->max), w[1]);
    c.number = *v;
  } else if (c.verb == "expect fill" || c.verb == "expect scrollbar") {
    const auto v = number<double>(w[1]);
    if (!v || !std::isfinite(*v) || *v < 0 || *v > 1) return refuse("a value from 0 to 1", w[1]);
    c.number = *v;
  } else if (c.verb == "expect interactable") {
    if (w[1] != "yes" && w[1] != "no") return refuse("yes or no", w[1]);
    c.number = w[1] == "yes" ? 1 : 0;
  } else if (c.verb == "expect audio") {
    if (w[0] != "paused" && w[0] != "playing") return refuse("paused or playing", w[0]);
    c.number = w[0] == "playing" ? 1 : 0;
  } else if (c.verb == "expect texture-limit") {
    const auto n = number<int>(w[0]);
    if (!n || *n < 0 || *n > kMaxTextureLimit) return refuse("a texture limit from 0 to 16", w[0]);
    c.number = *n;
  } else if (c.verb == "drag") {
    for (int i : {1, 2}) {
      const auto d = number<double>(w[static_cast<std::size_t>(i)]);
      if (!d || !std::isfinite(*d) || std::abs(*d) > kMaxDragPixels)
        return refuse("a distance in pixels from -10000 to 10000", w[static_cast<std::size_t>(i)]);
      (i == 1 ? c.dx : c.dy) = *d;
    }
    c.number = kDefaultDragFrames;
    if (w.size() == 4) {
      const auto n = number<int>(w[3]);
      if (!n || *n < 1 || *n > kMaxDragFrames) return refuse("a number of frames from 1 to 600", w[3]);
      c.number = *n;
    }
  } else if (c.verb == "wheel") {
    const auto v = number<double>(w[1]);
    if (!v || !std::isfinite(*v) || std::abs(*v) > kMaxWheelNotches)
      return refuse("a number of notches from -100 to 100", w[1]);
    c.number = *v;
  } else if (c.verb == "screenshot") {
    if (!endsInPng(w[0])) return refuse("a file ending in .png", w[0]);
  } else if (c.verb == "key") {
    if (!keyNamed(w[0])) return refuse("a key name (back, down, up, left, right, space, enter, a-z, f1-f12)", w[0]);
  } else if (c.verb == "autopilot") {
    if (w[0] != "on" && w[0] != "off") return refuse("on or off", w[0]);
  }
  return {};
}

}  // namespace

std::optional<engine::Key> keyNamed(std::string_view n) {
  using engine::Key;
  if (n == "back") return Key::Escape;
  if (n == "escape") return Key::Escape;
  if (n == "down") return Key::Down;
  if (n == "up") return Key::Up;
  if (n == "left") return Key::Left;
  if (n == "right") return Key::Right;
  if (n == "space") return Key::Space;
  if (n == "enter") return Key::Enter;
  if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z')
    return static_cast<Key>(static_cast<int>(Key::A) + (n[0] - 'a'));
  if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f') {
    const auto f = number<int>(n.substr(1));
    if (f && *f >= 1 && *f <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + *f - 1);
  }
  return std::nullopt;
}

bool readScriptFile(const std::filesystem::path& file, std::string& text, std::string& error) {
  const std::string name = engine::logSafe(file.string(), 400);
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    error = "cannot read script '" + name + "': it is a folder";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read script '" + name + "'" +
            (std::filesystem::exists(file, ec) ? std::string() : std::string(": no such file"));
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) {
    error = "cannot read script '" + name + "'";
    return false;
  }
  text = s.str();
  return true;
}

Parsed parse(std::string_view text) {
  Parsed p;
  int number = 0;
  while (!text.empty() || number == 0) {
    const std::size_t nl = text.find('\n');
    const std::string_view raw = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    ++number;
    const std::string_view line = trimLine(raw);
    if (line.empty() || line.front() == '#') {
      if (text.empty()) break;
      continue;
    }
    const std::vector<std::string> words = splitWords(line);
    const Shape* shape = nullptr;
    int verbWords = 0;
    for (const Shape& s : kShapes) {
      const std::vector<std::string> v = splitWords(s.verb);
      if (v.size() > words.size()) continue;
      bool same = true;
      for (std::size_t i = 0; i < v.size(); ++i) same = same && v[i] == words[i];
      if (same) {
        shape = &s;
        verbWords = static_cast<int>(v.size());
        break;
      }
    }
    if (!shape) {
      p.error = "line " + std::to_string(number) + ": unknown command \"" + engine::logSafe(line) + "\"";
      return p;
    }
    Command c;
    c.line = number;
    c.verb = shape->verb;
    c.words.assign(words.begin() + verbWords, words.end());
    const int n = static_cast<int>(c.words.size());
    if (n < shape->minWords || (shape->maxWords >= 0 && n > shape->maxWords)) {
      p.error = "line " + std::to_string(number) + ": \"" + c.verb + "\" takes " +
                (shape->minWords == shape->maxWords ? std::to_string(shape->minWords)
                                                    : "at least " + std::to_string(shape->minWords)) +
                (shape->minWords == 1 && shape->maxWords == 1 ? " argument" : " arguments") + ", got " +
                std::to_string(n);
      return p;
    }
    if (const std::string why = checkArguments(c); !why.empty()) {
      p.error = "line " + std::to_string(number) + ": " + why;
      return p;
    }
    // TEXT runs to the end of the line: "expect text PATH TEXT" keeps TEXT's spaces.
    c.rest = after(line, verbWords + (c.verb == "expect text" ? 1 : 0));
    p.commands.push_back(std::move(c));
    if (text.empty()) break;
  }
  // The game ends at expect quit: a command after it could never run.
  for (std::size_t i = 0; i + 1 < p.commands.size(); ++i)
    if (p.commands[i].verb == "expect quit") {
      p.error = "line " + std::to_string(p.commands[i + 1].line) + ": nothing can follow \"expect quit\" (line " +
                std::to_string(p.commands[i].line) + "): the game ends there";
      p.commands.clear();
      return p;
    }
  return p;
}

}  // namespace app::script
