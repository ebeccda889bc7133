#include <sstream>

#include "app/script/Script.h"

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
    {"ads", 2, -1},
};

std::vector<std::string> splitWords(std::string_view s) {
  std::vector<std::string> out;
  std::istringstream in{std::string(s)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// What follows the first `skip` words of s, with the spaces before it removed.
std::string after(std::string_view s, int skip) {
  s = trim(s);
  for (int i = 0; i < skip; ++i) {
    const std::size_t sp = s.find_first_of(" \t");
    s = sp == std::string_view::npos ? std::string_view() : trim(s.substr(sp));
  }
  return std::string(s);
}

}  // namespace

Parsed parse(std::string_view text) {
  Parsed p;
  int number = 0;
  while (!text.empty() || number == 0) {
    const std::size_t nl = text.find('\n');
    const std::string_view raw = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    ++number;
    const std::string_view line = trim(raw);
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
      p.error = "line " + std::to_string(number) + ": unknown command \"" + std::string(line) + "\"";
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
    // TEXT runs to the end of the line: "expect text PATH TEXT" keeps TEXT's spaces.
    c.rest = after(line, verbWords + (c.verb == "expect text" ? 1 : 0));
    p.commands.push_back(std::move(c));
    if (text.empty()) break;
  }
  return p;
}

}  // namespace app::script
