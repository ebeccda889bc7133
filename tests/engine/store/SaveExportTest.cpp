// The file a save travels in: what it writes reads back exactly, and every
// kind of damage or foreign content is refused with a line that says what.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/store/SaveExport.h"

namespace se = engine::saveexport;

namespace {

// Checks the save text from both sides: rows given to writeText must come back from parseText, and
// broken texts must give a particular error and no rows. The broken ones are either cut or altered
// from a good text, or built by hand and signed so that they get past the checksum. knownKey and
// checkSetting stand in for the game's own rules on record keys and settings, and are handed to
// parseText as callbacks. The later tests repeat this for the settings section, which format 2 has
// and format 1 may not hold.
bool knownKey(std::string_view k) { return k == "levels" || k == "totalcoins" || k == "unlock3" || k == "gpBestime7"; }

// Settings known here: camera 0..2 and music_volume 0..100.
std::string checkSetting(std::string_view k, int64_t v) {
  // -1 marks an unknown name, which keeps it apart from a bad value: turbo gives -1 and "no
  // setting", while camera 3 is above 2 and gives "out of its range".
  const int64_t max = k == "camera" ? 2 : k == "music_volume" ? 100 : -1;
  if (max < 0) return "no setting '" + std::string(k) + "'";
  return v < 0 || v > max ? "'" + std::string(k) + "' out of its range" : "";
}

// A body with a correct checksum after it, so a test reaches the checks behind the checksum.
std::string sign(const std::string& body) {
  char hex[9];
  // The checksum covers the body up to and including its last newline, so the body must end in
  // one; otherwise the crc32 line would also run on from the last line.
  std::snprintf(hex, sizeof hex, "%08x", se::crc32(body));
  return body + "crc32 " + hex + "\n";
}

std::string withBody(const std::string& sections) { return sign("SKYJEEP-SAVE\nformat 1\n" + sections + "end\n"); }

}  // namespace

TEST(SaveExport, Crc32IsTheZlibOne) {
  // The usual check input for this CRC and its published result, which ties the checksum to the
  // standard and not just to itself.
  EXPECT_EQ(se::crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(se::crc32(""), 0u);
}

TEST(SaveExport, WhatIsWrittenReadsBackExactly) {
  // No rows at all, then both ends of the 32-bit range. The lowest value is written as a
  // subtraction because 2147483648 does not fit a 32-bit int literal.
  const se::Rows cases[] = {
      {},
      {{"levels", 12}},
      {{"gpBestime7", -2147483647 - 1}, {"levels", 49}, {"totalcoins", 2147483647}, {"unlock3", 0}},
  };
  for (const se::Rows& rows : cases) {
    const std::string text = se::writeText(rows);
    const se::Parsed p = se::parseText(text, knownKey);
    EXPECT_EQ(p.error, "") << text;
    EXPECT_EQ(p.record, rows) << text;
  }
}

TEST(SaveExport, BadFilesAreRefusedSayingWhat) {
  const std::string good = se::writeText({{"levels", 12}, {"totalcoins", 4500}});
  std::string flipped = good;
  // Turns 4500 into 5500, still a valid number for a known key, so nothing but the checksum can
  // notice.
  flipped[good.find("4500")] = '5';
  std::string crlf = good;
  // Changes the first line end alone, which is enough for the first line to stop matching.
  crlf.replace(crlf.find('\n'), 1, "\r\n");
  // The cases also pin the order of the checks. The format 3 file has a checksum of zeros and must
  // still be called newer, so the format is judged before the checksum; a newer save is then not
  // reported as damaged. Cases about content behind the checksum are signed.
  const struct {
    const char* what;
    std::string text;
    const char* error;
  } cases[] = {
      {"empty", "", "the file is empty"},
      {"wrong magic", "SKYJEEP-SAVES\nformat 1\n", "not a Skyjeep save"},
      {"another program's file", "\x89PNG\r\n\x1a\n", "not a Skyjeep save"},
      {"line ends of another system", crlf, "not a Skyjeep save"},
      {"only the magic", "SKYJEEP-SAVE\n", "cut short after its first line"},
      {"newer format", "SKYJEEP-SAVE\nformat 3\nsection record 0\nend\ncrc32 00000000\n",
       "written by a newer Skyjeep (save format 3; this one reads format 2)"},
      {"format not a number", "SKYJEEP-SAVE\nformat one\n", "line 2 is not a save format number"},
      {"format zero", sign("SKYJEEP-SAVE\nformat 0\nend\n"), "line 2 is not a save format number"},
      {"cut mid-line", good.substr(0, good.size() - 3), "cut short (its last line is incomplete)"},
      {"cut at a line end", good.substr(0, good.find("end\n")), "cut short (no checksum at its end)"},
      {"a flipped byte", flipped, "damaged (its checksum does not match its content)"},
      {"checksum of other content", good.substr(0, good.find("crc32")) + "crc32 00000000\n", "damaged"},
      {"unknown key", withBody("section record 2\nlevels 3\ncolour 4\n"),
       "line 5 holds the key 'colour', which the Player record does not use"},
      {"a key of control bytes", withBody("section record 1\n\x1b[2J 4\n"), "holds the key '\\x1b[2J'"},
      {"value too large", withBody("section record 1\nlevels 2147483648\n"),
       "the value of 'levels' is out of range ('2147483648')"},
      {"value too small", withBody("section record 1\nlevels -2147483649\n"), "out of range"},
      {"value not a number", withBody("section record 1\nlevels 3.5\n"), "the value of 'levels' is not a whole number"},
      {"value with a plus", withBody("section record 1\nlevels +3\n"), "not a whole number"},
      {"no value", withBody("section record 1\nlevels\n"), "not a whole number"},
      {"a key twice", withBody("section record 2\nlevels 3\nlevels 4\n"), "it holds the key 'levels' twice"},
      {"fewer lines than counted", sign("SKYJEEP-SAVE\nformat 1\nsection record 3\nlevels 3\n"),
       "the record section is cut short"},
      {"more lines than counted", withBody("section record 1\nlevels 3\nunlock3 1\n"), "is not a section header"},
      {"unknown section", withBody("section record 0\nsection ghosts 0\n"),
       "a section 'ghosts' this Skyjeep does not know"},
      {"record twice", withBody("section record 0\nsection record 0\n"), "the record section twice"},
      {"no record", withBody(""), "it holds no record section"},
      {"no end", sign("SKYJEEP-SAVE\nformat 1\nsection record 0\n"), "cut short (no end line)"},
      {"lines after the end", sign("SKYJEEP-SAVE\nformat 1\nsection record 0\nend\nlevels 3\n"),
       "follows the end of the save"},
  };
  for (const auto& c : cases) {
    const se::Parsed p = se::parseText(c.text, knownKey);
    // Looks for a part of the message, so a case may name just the words that matter to it.
    EXPECT_NE(p.error.find(c.error), std::string::npos) << c.what << ": " << p.error;
    EXPECT_TRUE(p.record.empty()) << c.what;
    // Errors quote text from the file, and must still fit on one line.
    EXPECT_EQ(p.error.find('\n'), std::string::npos) << c.what;
  }
}

TEST(SaveExport, SettingsTravelInTheirOwnSectionAndReadBackExactly) {
  const se::Rows record{{"levels", 12}};
  // The empty set matters as much as the full one: it must still write a settings section, or
  // hasSettings below would be false.
  for (const se::Rows& settings : {se::Rows{}, se::Rows{{"music_volume", 0}, {"camera", 2}}}) {
    const std::string text = se::writeText(record, settings);
    EXPECT_NE(text.find("format 2\n"), std::string::npos);
    const se::Parsed p = se::parseText(text, knownKey, checkSetting);
    EXPECT_EQ(p.error, "") << text;
    EXPECT_EQ(p.record, record);
    EXPECT_TRUE(p.hasSettings) << text;
    EXPECT_EQ(p.settings, settings) << text;
  }
}

TEST(SaveExport, AFormatOneFileStillReadsAndSaysItHoldsNoSettings) {
  const se::Parsed p = se::parseText(withBody("section record 1\nlevels 3\n"), knownKey, checkSetting);
  EXPECT_EQ(p.error, "");
  EXPECT_EQ(p.record, (se::Rows{{"levels", 3}}));
  // Tells a file without a settings section from one whose section has no rows; settings is empty
  // in both.
  EXPECT_FALSE(p.hasSettings);
}

TEST(SaveExport, ABadSettingsSectionRefusesTheWholeFile) {
  const auto v2 = [](const std::string& sections) {
    return sign("SKYJEEP-SAVE\nformat 2\nsection record 1\nlevels 3\n" + sections + "end\n");
  };
  // 4294967296 is 2 to the power 32 and would become 0 if cut to 32 bits, a value camera allows,
  // so the range must be checked on the full number. A format 1 file is refused even for a section
  // of no rows.
  const struct {
    const char* what;
    std::string text;
    const char* error;
  } cases[] = {
      {"an unknown setting", v2("section settings 1\nturbo 1\n"), "line 6: no setting 'turbo'"},
      {"out of its range", v2("section settings 1\ncamera 3\n"), "line 6: 'camera' out of its range"},
      {"not a whole number", v2("section settings 1\ncamera 1.5\n"),
       "the value of the setting 'camera' is not a whole number"},
      {"past 32 bits", v2("section settings 1\ncamera 4294967296\n"), "is out of range ('4294967296')"},
      {"no name", v2("section settings 1\n 1\n"), "a setting without a name"},
      {"a setting twice", v2("section settings 2\ncamera 1\ncamera 2\n"), "the setting 'camera' twice"},
      {"the section twice", v2("section settings 0\nsection settings 0\n"), "the settings section twice"},
      {"cut short", sign("SKYJEEP-SAVE\nformat 2\nsection record 0\nsection settings 2\ncamera 1\n"),
       "the settings section is cut short"},
      {"in a format 1 file", withBody("section record 0\nsection settings 0\n"), "a format 1 save cannot"},
      {"a control byte in a name", v2("section settings 1\n\x1b[2J 1\n"), "\\x1b[2J"},
  };
  for (const auto& c : cases) {
    const se::Parsed p = se::parseText(c.text, knownKey, checkSetting);
    EXPECT_NE(p.error.find(c.error), std::string::npos) << c.what << ": " << p.error;
    // The record before the settings is well formed, yet it must not come back: a caller gets the
    // whole file or nothing.
    EXPECT_TRUE(p.record.empty()) << c.what;
    EXPECT_TRUE(p.settings.empty()) << c.what;
    EXPECT_FALSE(p.hasSettings) << c.what;
  }
  // Without a way to judge settings, none is taken.
  const se::Parsed p = se::parseText(v2("section settings 1\ncamera 1\n"), knownKey);
  EXPECT_NE(p.error.find("which this Skyjeep does not have"), std::string::npos) << p.error;
}
