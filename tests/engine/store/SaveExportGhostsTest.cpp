// The ghosts in the file a save travels in: every byte of each level's blobs
// reads back, a format 1 file (before ghosts) still reads, and a damaged
// ghosts section is refused whole, saying what.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/store/SaveExport.h"

namespace se = engine::saveexport;

namespace {

// Runs ghost rows through writeText and back through parseText, then feeds parseText hand-written
// files that writeText would not produce. Those files go through sign first, which appends a
// matching checksum line, so an error is about the sections and not the checksum. The base64 pair
// that carries the blobs as text is also tested by itself. This key filter accepts the one key the
// files here use, so the record section gives no error of its own.
bool knownKey(std::string_view k) { return k == "levels" || k == "totalcoins"; }

std::string sign(const std::string& body) {
  // Eight hex digits and the terminating null; %08x keeps leading zeros, so the checksum has a
  // fixed width.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", se::crc32(body));
  return body + "crc32 " + hex + "\n";
}

// 256 bytes are 85 groups of three and one byte over, so this blob also ends in base64 padding.
std::vector<std::uint8_t> everyByte() {
  std::vector<std::uint8_t> b;
  for (int i = 0; i < 256; ++i) b.push_back(static_cast<std::uint8_t>(i));
  return b;
}

TEST(SaveExportGhosts, EveryLevelsBlobsReadBackExactly) {
  const se::Ghosts ghosts = {
      {1, 55699, {}, everyByte()},       // no save point reached: no split blob
      {7, 1, {1, 2}, {0xff}},            // one and two bytes over a group of three
      {50, 2147483647, {1, 2, 3}, {9, 9, 9, 9}},
  };
  const std::string text = se::writeText({{"levels", 7}}, {}, ghosts);
  const se::Parsed p = se::parseText(text, knownKey);
  ASSERT_EQ(p.error, "") << text;
  EXPECT_EQ(p.record, (se::Rows{{"levels", 7}}));
  EXPECT_EQ(p.ghosts, ghosts);
}

TEST(SaveExportGhosts, Base64IsTheStandardOne) {
  const struct {
    std::vector<std::uint8_t> bytes;
    const char* text;
  } cases[] = {{{}, ""}, {{'f'}, "Zg=="}, {{'f', 'o'}, "Zm8="}, {{'f', 'o', 'o'}, "Zm9v"}, {{0xfb, 0xff}, "+/8="}};
  for (const auto& c : cases) {
    EXPECT_EQ(se::base64(c.bytes), c.text);
    // Starts with a byte in it, so the empty case fails if unbase64 appends to its output or
    // leaves it untouched.
    std::vector<std::uint8_t> back{1};
    EXPECT_TRUE(se::unbase64(c.text, back)) << c.text;
    EXPECT_EQ(back, c.bytes) << c.text;
  }
  std::vector<std::uint8_t> out;
  // In order: a length that is no multiple of four, one character (6 bits, less than a byte)
  // before the padding, data after padding, a character outside the alphabet, and padding first.
  for (const char* bad : {"Zg=", "Z===", "Zg=a", "Zm9v!A==", "=Zm9"}) EXPECT_FALSE(se::unbase64(bad, out)) << bad;
}

TEST(SaveExportGhosts, AFormatOneFileStillReadsAndHoldsNoGhosts) {
  const se::Parsed p = se::parseText(sign("SKYJEEP-SAVE\nformat 1\nsection record 1\nlevels 3\nend\n"), knownKey);
  EXPECT_EQ(p.error, "");
  EXPECT_EQ(p.record, (se::Rows{{"levels", 3}}));
  EXPECT_TRUE(p.ghosts.empty());
}

TEST(SaveExportGhosts, ABadGhostsSectionIsRefusedSayingWhat) {
  const auto file = [](int format, const std::string& ghosts) {
    return sign("SKYJEEP-SAVE\nformat " + std::to_string(format) + "\nsection record 1\nlevels 3\n" + ghosts + "end\n");
  };
  // The game's judgement of a ghost: here, level 9 is none it plays.
  const se::GhostCheck check = [](const engine::GhostRow& g) {
    return g.level == 9 ? std::string("the ghost of level 9 is for no level of the game") : std::string();
  };
  const struct {
    const char* what;
    std::string text;
    const char* error;
  } cases[] = {
      {"ghosts in a format 1 file", file(1, "section ghosts 0\n"), "a section 'ghosts' this Skyjeep does not know"},
      {"fewer lines than counted", file(2, "section ghosts 2\n1 100 - AAAA\n"), "line 7 does not begin with a level"},
      {"not base64", file(2, "section ghosts 1\n1 100 - AA*A\n"), "line 6 holds a ghost that is not base64"},
      {"no samples at all", file(2, "section ghosts 1\n1 100 -\n"), "not base64"},
      {"a fifth field", file(2, "section ghosts 1\n1 100 - AAAA AAAA\n"), "not base64"},
      {"no level", file(2, "section ghosts 1\nx 100 - AAAA\n"), "line 6 does not begin with a level"},
      {"level zero", file(2, "section ghosts 1\n0 100 - AAAA\n"), "does not begin with a level"},
      {"no time", file(2, "section ghosts 1\n1 0 - AAAA\n"), "no time for the ghost of level '1'"},
      {"a level twice", file(2, "section ghosts 2\n1 100 - AAAA\n1 200 - AAAA\n"), "the ghost of level 1 twice"},
      {"two sections", file(2, "section ghosts 0\nsection ghosts 0\n"), "the ghosts section twice"},
      {"one the game refuses", file(2, "section ghosts 1\n9 100 - AAAA\n"),
       "line 6: the ghost of level 9 is for no level of the game"},
  };
  for (const auto& c : cases) {
    const se::Parsed p = se::parseText(c.text, knownKey, {}, check);
    EXPECT_NE(p.error.find(c.error), std::string::npos) << c.what << ": " << p.error;
    // The record section comes before the ghosts and is valid here, so this fails if rows already
    // read are kept after a later error.
    EXPECT_TRUE(p.record.empty()) << c.what;
    EXPECT_TRUE(p.ghosts.empty()) << c.what;
  }
}

}  // namespace
