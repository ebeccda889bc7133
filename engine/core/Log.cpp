#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

// Length of the well-formed UTF-8 sequence starting at s[i], or 0 when the
// bytes there are not one (overlong forms, surrogates and values past
// U+10FFFF included).
std::size_t utf8Length(std::string_view s, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = at(i);
  std::size_t n = 0;
  unsigned char lo = 0x80, hi = 0xbf;  // the range of the second byte
  if (c >= 0xc2 && c <= 0xdf) {
    n = 2;
  } else if (c >= 0xe0 && c <= 0xef) {
    n = 3;
    if (c == 0xe0) lo = 0xa0;
    if (c == 0xed) hi = 0x9f;
  } else if (c >= 0xf0 && c <= 0xf4) {
    n = 4;
    if (c == 0xf0) lo = 0x90;
    if (c == 0xf4) hi = 0x8f;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  if (at(i + 1) < lo || at(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if (at(i + k) < 0x80 || at(i + k) > 0xbf) return 0;
  return n;
}

void appendEscaped(std::string& out, unsigned char c) {
  static constexpr char kHex[] = "0123456789abcdef";
  switch (c) {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    case '\\': out += "\\\\"; return;
    default:
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
  }
}

}  // namespace

std::string logSafe(std::string_view value, std::size_t max) {
  std::string out;
  const std::size_t shown = value.size() <= max ? value.size() : max;
  out.reserve(shown + 16);
  std::size_t i = 0;
  while (i < shown) {
    const unsigned char c = static_cast<unsigned char>(value[i]);
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    if (c >= 0x80) {
      // A character cut in half by the limit is escaped rather than split.
      const std::size_t n = utf8Length(value, i);
      if (n > 0 && i + n <= shown) {
        out.append(value.substr(i, n));
        i += n;
        continue;
      }
    }
    appendEscaped(out, c);
    ++i;
  }
  if (shown < value.size()) out += "... (" + std::to_string(value.size()) + " bytes)";
  return out;
}

void DebugLog::write(std::string_view line) {
  if (lines_.size() == kCapacity) lines_.pop_front();
  lines_.emplace_back(line);
  ++written_;
  if (file_) toFile(line);
  if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

bool DebugLog::openFile(const std::string& path, std::size_t maxBytes, std::string& why) {
  file_.reset();
  filePath_ = path;
  fileMax_ = maxBytes;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  fileBytes_ = ec ? 0 : static_cast<std::size_t>(size);
  if (fileBytes_ >= fileMax_) {
    if (!rotate(why)) return false;
  } else {
    errno = 0;
    file_.reset(std::fopen(path.c_str(), "a"));
    if (!file_) {
      why = errno ? std::strerror(errno) : "it cannot be opened";
      return false;
    }
  }
  // Every line the file would have had, had it been open from the start.
  for (const std::string& held : lines_) toFile(held);
  return true;
}

bool DebugLog::rotate(std::string& why) {
  file_.reset();
  const std::string aside = filePath_ + ".1";
  std::error_code ec;
  std::filesystem::rename(filePath_, aside, ec);
  // A file that cannot be moved aside is started over instead: it must not grow without end.
  errno = 0;
  file_.reset(std::fopen(filePath_.c_str(), ec ? "w" : "a"));
  fileBytes_ = 0;
  if (!file_) {
    why = errno ? std::strerror(errno) : "it cannot be opened";
    return false;
  }
  return true;
}

void DebugLog::toFile(std::string_view line) {
  if (fileBytes_ >= fileMax_) {
    std::string why;
    if (!rotate(why)) return;  // the memory log still has it; the file stays off
  }
  std::fwrite(line.data(), 1, line.size(), file_.get());
  std::fputc('\n', file_.get());
  // Each line reaches the file at once: the log matters most when the game dies.
  std::fflush(file_.get());
  fileBytes_ += line.size() + 1;
}

bool DebugLog::contains(std::string_view text) const {
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

bool DebugLog::containsSince(std::size_t mark, std::string_view text) const {
  const std::size_t fresh = written_ - mark < lines_.size() ? written_ - mark : lines_.size();
  for (std::size_t i = lines_.size() - fresh; i < lines_.size(); ++i)
    if (lines_[i].find(text) != std::string::npos) return true;
  return false;
}

}  // namespace engine
