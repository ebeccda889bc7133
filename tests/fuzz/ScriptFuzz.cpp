// The QA script parser on any bytes: no exception, a message naming the line
// when it refuses, and commands whose arguments are in range when it accepts.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "app/script/Script.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// Matches the whole verb exactly, case included; a verb of two words is one string with a single
// space between them. A verb the parser learns must be added here too, or the first script using
// it aborts the run.
bool isVerb(const std::string& v) {
  for (const char* known : {"wait", "frames", "click", "key", "autopilot", "teleport", "record set", "expect record",
                            "expect visible", "expect hidden", "expect text", "expect scene", "expect timescale",
                            "expect toast", "expect log", "dump", "ads", "expect fill", "expect scrollbar",
                            "expect interactable", "expect audio", "expect opened", "expect shared", "expect quit",
                            "expect texture-limit", "screenshot", "drag", "wheel", "focus lost", "focus gained",
                            "background", "foreground", "gamepad disconnected"})
    if (v == known) return true;
  return false;
}

// Both bounds are inclusive. NaN and infinities fail at once, and a fraction fails because its
// floor differs: 2.5 against 2.
bool whole(double v, double lo, double hi) { return std::isfinite(v) && v == std::floor(v) && v >= lo && v <= hi; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const app::script::Parsed p = fuzz::noThrow([&] { return app::script::parse(text); });
  // One more than the newlines, so "wait 1\nframes 2" has two lines, and an empty input still has
  // one.
  const long lines = 1 + static_cast<long>(std::count(text.begin(), text.end(), '\n'));

  if (!p.error.empty()) {
    fuzz::checkLogLine(p.error);
    // numberAfter gives -1 when the message does not start with "line " and a digit, so the lower
    // bound below also rejects a refusal without a line number.
    const long n = fuzz::numberAfter(p.error, "line ");
    fuzz::check(n >= 1 && n <= lines, "a refusal names a line of the script", p.error);
    return 0;
  }
  int last = 0;
  for (const app::script::Command& c : p.commands) {
    // Strictly greater, so a line yields at most one command, while gaps are allowed. Starting
    // from 0 makes the first line number at least 1.
    fuzz::check(c.line > last && c.line <= lines, "commands keep the order of their lines", std::to_string(c.line));
    last = c.line;
    fuzz::check(isVerb(c.verb), "a command has a known verb", c.verb);
    for (const std::string& w : c.words)
      fuzz::check(!w.empty() && w.find_first_of(" \t\n") == std::string::npos,
                  "a word holds no space, tab or newline", w);
    fuzz::check(c.rest.find('\n') == std::string::npos, "a command's text stays on its line", c.rest);
    // The rest of the line runs from the first word after the verb (after the
    // path, for expect text) to the last: the words and the text agree.
    const std::size_t first = c.verb == "expect text" ? 1 : 0;
    // For "expect text A/B Hello there" the words are A/B, Hello and there, first is 1, and the
    // text must start with Hello and end with there.
    if (c.words.size() > first) {
      fuzz::check(c.rest.rfind(c.words[first], 0) == 0, "the text starts with its first word", c.rest);
      const std::string& tail = c.words.back();
      // The size test comes first because the unsigned subtraction would wrap round if the text
      // were shorter than the word.
      fuzz::check(c.rest.size() >= tail.size() && c.rest.compare(c.rest.size() - tail.size(), tail.size(), tail) == 0,
                  "the text ends with its last word", c.rest);
    } else {
      // Also reached by an "expect text" that has its path and nothing after it.
      fuzz::check(c.rest.empty(), "a command without words has no text", c.rest);
    }
    // What the number means depends on the verb: seconds, frames, an index, or 1 and 0 for a pair
    // of words.
    const double v = c.number;
    if (c.verb == "wait") {
      fuzz::check(std::isfinite(v) && v >= 0 && v <= app::script::kMaxWaitSeconds, "a wait is 0 to 86400 s",
                  std::to_string(v));
    } else if (c.verb == "frames") {
      fuzz::check(whole(v, 0, app::script::kMaxFrames), "a frame count is whole, 0 to a day", std::to_string(v));
    } else if (c.verb == "expect timescale") {
      fuzz::check(std::isfinite(v) && v >= 0, "a time scale is finite", std::to_string(v));
    } else if (c.verb == "expect scene") {
      fuzz::check(whole(v, 0, std::numeric_limits<int>::max()), "a scene index is whole", std::to_string(v));
    } else if (c.verb == "record set" || c.verb == "expect record") {
      // A double holds both 32-bit limits exactly, so 2147483647 passes and 2147483648 fails.
      fuzz::check(whole(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()),
                  "a record value is a 32-bit whole number", std::to_string(v));
    } else if (c.verb == "expect fill" || c.verb == "expect scrollbar") {
      fuzz::check(std::isfinite(v) && v >= 0 && v <= 1, "a fill or a scrollbar's value is 0 to 1", std::to_string(v));
    } else if (c.verb == "expect interactable") {
      // The comparison turns into 1 or 0, so yes must come with the number 1 and no with 0. The
      // count is tested first to keep words[1] in bounds.
      fuzz::check(c.words.size() == 2 && (c.words[1] == "yes" || c.words[1] == "no") && v == (c.words[1] == "yes"),
                  "interactable is yes or no");
    } else if (c.verb == "expect audio") {
      fuzz::check(c.words.size() == 1 && (c.words[0] == "paused" || c.words[0] == "playing") &&
                      v == (c.words[0] == "playing"),
                  "audio is paused or playing");
    } else if (c.verb == "expect texture-limit") {
      fuzz::check(whole(v, 0, app::script::kMaxTextureLimit), "a texture limit is whole, 0 to 16", std::to_string(v));
    } else if (c.verb == "drag") {
      fuzz::check(std::isfinite(c.dx) && std::isfinite(c.dy) && std::abs(c.dx) <= app::script::kMaxDragPixels &&
                      std::abs(c.dy) <= app::script::kMaxDragPixels,
                  "a drag moves at most 10000 pixels each way", std::to_string(c.dx) + " " + std::to_string(c.dy));
      fuzz::check(whole(v, 1, app::script::kMaxDragFrames), "a drag takes 1 to 600 frames", std::to_string(v));
      // The fourth word is the frame count; with any other number of words the default must have
      // been filled in.
      fuzz::check(c.words.size() == 4 || v == app::script::kDefaultDragFrames, "a drag without FRAMES takes ten");
    } else if (c.verb == "wheel") {
      fuzz::check(std::isfinite(v) && std::abs(v) <= app::script::kMaxWheelNotches, "a wheel turns at most 100 notches",
                  std::to_string(v));
    } else if (c.verb == "expect quit") {
      // Compares addresses, which works only because the loop takes each command by reference; a
      // copy would never match.
      fuzz::check(&c == &p.commands.back(), "nothing follows expect quit");
    } else if (c.verb == "screenshot") {
      // Needs more than four characters, so "a.png" passes but a bare ".png" leaves end empty and
      // fails.
      std::string end = c.words.at(0).size() > 4 ? c.words[0].substr(c.words[0].size() - 4) : std::string();
      // Lower-cased so that "shot.PNG" passes too; the unsigned cast is needed because tolower is
      // undefined for negative char values.
      for (char& ch : end) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      fuzz::check(end == ".png", "a screenshot is a .png file", c.words[0]);
    } else if (c.verb == "key") {
      fuzz::check(c.words.size() == 1 && app::script::keyNamed(c.words[0]).has_value(), "a key is named");
    } else if (c.verb == "focus lost" || c.verb == "focus gained" || c.verb == "background" ||
               c.verb == "foreground" || c.verb == "gamepad disconnected") {
      fuzz::check(c.words.empty() && c.rest.empty(), "a device event takes no words", c.rest);
    } else if (c.verb == "autopilot") {
      // The chain has no final else: verbs without a branch, such as dump, get only the general
      // checks above.
      fuzz::check(c.words.size() == 1 && (c.words[0] == "on" || c.words[0] == "off"), "autopilot is on or off");
    }
  }
  return 0;
}
