#pragma once
// The debug log: plain text lines for developers, never shown to the player.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

// A value that came from outside the program (a settings entry, a save's key,
// a script line), made fit to stand inside one log line: a newline in it
// cannot forge a second line, a NUL cannot cut the message short, bytes that
// are not UTF-8 cannot garble a terminal. Control characters and stray bytes
// are written as \n, \t, \r, \\ and \xNN; past `max` bytes the value is cut and
// the cut says how long it was.
std::string logSafe(std::string_view value, std::size_t max = 160);

class DebugLog {
 public:
  // Appends one line; also echoes it to stderr when echo is on.
  void write(std::string_view line);
  // Every line still held, oldest first (the oldest are dropped past the capacity).
  const std::deque<std::string>& lines() const { return lines_; }
  // True when some held line contains the text.
  bool contains(std::string_view text) const;
  // Echo lines to stderr as they are written (the desktop game turns this on).
  void setEcho(bool on) { echo_ = on; }
  // Forgets every held line.
  void clear() { lines_.clear(); }
  // Lines written since the log began, dropped ones included: a mark to read "since then".
  std::size_t written() const { return written_; }
  // True when a line written since the mark (a value of written()) contains the text.
  bool containsSince(std::size_t mark, std::string_view text) const;

 private:
  static constexpr std::size_t kCapacity = 20000;
  std::deque<std::string> lines_;
  bool echo_ = false;
  std::size_t written_ = 0;
};

}  // namespace engine
