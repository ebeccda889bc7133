#pragma once
// The debug log: plain text lines for developers, never shown to the player.
#include <cstddef>
#include <cstdio>
#include <deque>
#include <memory>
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
  // Appends one line; also to the log file when one is open, and to stderr
  // when echo is on.
  void write(std::string_view line);
  // Every line still held, oldest first (the oldest are dropped past the capacity).
  const std::deque<std::string>& lines() const { return lines_; }
  // True when some held line contains the text.
  bool contains(std::string_view text) const;
  // Echo lines to stderr as they are written (the game's --verbose).
  void setEcho(bool on) { echo_ = on; }

  // Appends every line from now on to the file as well (created if missing),
  // after the lines still held, so the file also has what was logged before
  // it could be opened. Once the file has grown past maxBytes it is moved
  // aside to "<path>.1" (replacing an older one) and a fresh one begun, at the
  // open as while writing, so the two never hold much more than twice that.
  // False, with the reason in `why`, when the file cannot be written; the log
  // goes on in memory.
  bool openFile(const std::string& path, std::size_t maxBytes, std::string& why);
  bool fileOpen() const { return file_ != nullptr; }
  // Forgets every held line.
  void clear() { lines_.clear(); }
  // Lines written since the log began, dropped ones included: a mark to read "since then".
  std::size_t written() const { return written_; }
  // True when a line written since the mark (a value of written()) contains the text.
  bool containsSince(std::size_t mark, std::string_view text) const;

 private:
  struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  // Moves a file past its size aside and opens a fresh one; false when that failed.
  bool rotate(std::string& why);
  void toFile(std::string_view line);

  static constexpr std::size_t kCapacity = 20000;
  std::deque<std::string> lines_;
  std::unique_ptr<std::FILE, FileCloser> file_;
  std::string filePath_;
  std::size_t fileBytes_ = 0, fileMax_ = 0;
  bool echo_ = false;
  std::size_t written_ = 0;
};

}  // namespace engine
