#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace {

using engine::logSafe;

struct SafeCase {
  std::string in;
  std::string out;
};

TEST(LogSafe, EscapesWhatCouldBreakALine) {
  const SafeCase cases[] = {
      {"https://example.com/a", "https://example.com/a"},
      {"a\nstore: forged line", "a\\nstore: forged line"},
      {std::string("cut\0here", 8), "cut\\x00here"},
      {"tab\tand\rreturn", "tab\\tand\\rreturn"},
      {"back\\slash", "back\\\\slash"},
      {"\x1b[31mred", "\\x1b[31mred"},
      {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},  // UTF-8 passes as it is
      {"\x98gpBestrate13", "\\x98gpBestrate13"},                 // a lone continuation byte
      {"\xc0\xaf", "\\xc0\\xaf"},                                // an overlong '/'
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                       // a surrogate
      {"\xe2\x82", "\\xe2\\x82"},                                // a sequence cut short
      {"", ""},
  };
  for (const SafeCase& c : cases) EXPECT_EQ(logSafe(c.in), c.out) << c.out;
}

TEST(LogSafe, CutsLongValuesAndSaysHowLong) {
  const std::string big(1 << 20, 'a');
  const std::string safe = logSafe(big, 20);
  EXPECT_EQ(safe, std::string(20, 'a') + "... (1048576 bytes)");
  EXPECT_EQ(logSafe("exactly", 7), "exactly");
  // A character the limit falls inside is escaped, never split into half a character.
  EXPECT_EQ(logSafe("ab\xc3\xa9", 3), "ab\\xc3... (4 bytes)");
}

}  // namespace
