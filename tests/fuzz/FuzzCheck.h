#pragma once
// What a fuzz target promises beyond not crashing. A broken promise prints
// what was promised and what was found, then aborts: libFuzzer keeps the input
// and reports it like a crash.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

namespace fuzz {

[[noreturn]] inline void broken(const char* promise, std::string_view found) {
  std::fprintf(stderr, "broken promise: %s\n  found: %.*s\n", promise, static_cast<int>(found.size()), found.data());
  std::abort();
}

inline void check(bool kept, const char* promise, std::string_view found = {}) {
  if (!kept) broken(promise, found);
}

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
inline bool utf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = at(i);
    std::size_t n = 1;
    unsigned char lo = 0x80, hi = 0xbf;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xc2 && c <= 0xdf) {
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
      return false;
    }
    if (i + n > s.size() || at(i + 1) < lo || at(i + 1) > hi) return false;
    for (std::size_t k = 2; k < n; ++k)
      if (at(i + k) < 0x80 || at(i + k) > 0xbf) return false;
    i += n;
  }
  return true;
}

// A message fit for one log line: no control byte, UTF-8, and not longer
// than a few cut values can make it.
inline void checkLogLine(std::string_view line) {
  for (unsigned char c : line)
    if (c < 0x20 || c == 0x7f) broken("a message line holds no control byte", line);
  check(utf8(line), "a message line is UTF-8", line);
  check(line.size() <= 2000, "a message line is cut to a bounded length", line.substr(0, 300));
}

// The number after `prefix` at the start of s, or -1.
inline long numberAfter(std::string_view s, std::string_view prefix) {
  if (s.substr(0, prefix.size()) != prefix) return -1;
  long n = 0;
  std::size_t i = prefix.size();
  if (i >= s.size() || s[i] < '0' || s[i] > '9') return -1;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9' && n < 1'000'000'000; ++i) n = n * 10 + (s[i] - '0');
  return n;
}

// Runs the reader; an exception out of it is a broken promise.
template <class F>
auto noThrow(F&& read) {
  try {
    return read();
  } catch (const std::exception& e) {
    broken("no exception leaves the reader", e.what());
  } catch (...) {
    broken("no exception leaves the reader", "an exception of no standard type");
  }
}

}  // namespace fuzz
