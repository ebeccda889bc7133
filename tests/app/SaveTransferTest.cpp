// Carrying a save to another device: export then import restores every key,
// a file that is damaged, foreign or newer is refused with the save left
// byte for byte as it was, and a save a running game holds is never written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <regex>

#include "app/SaveTransfer.h"
#include "engine/core/Log.h"
#include "engine/store/IntStore.h"
#include "engine/store/SaveExport.h"
#include "engine/store/SettingsTable.h"
#include "game/record/RecordKeys.h"
#include "game/settings/SettingsKeys.h"
#include "tests/kit/TestDir.h"

namespace fs = std::filesystem;

namespace {

using Rows = std::vector<std::pair<std::string, int32_t>>;

// Moves saves between databases and text files inside one fresh test folder. A test seeds a save
// through the store, calls the export or import with the paths, then checks the exit code, the
// message and what is left on disk. The helpers open a store for the length of one call, because
// an open store holds its file exclusively and would make the next step fail. Refusals are checked
// against a byte snapshot of the save's folder, successes by reopening the save and comparing
// rows.
class SaveTransfer : public testing::Test {
 protected:
  void SetUp() override {
    dir = kit::freshTestDir("transfer");
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Each folder name stands for one device. This only builds the path and creates nothing.
  fs::path save(const char* folder) const { return dir / folder / "record.db"; }

  // Seeds the record and closes the store on return. A failed ASSERT marks the test as failed but
  // leaves only this helper, so the test body would still go on.
  void fill(const fs::path& file, const Rows& rows) {
    auto store = engine::IntStore::open(file, log, {game::keys::isRecordKey});
    ASSERT_TRUE(store->persistent());
    for (const auto& [k, v] : rows) store->setInt(k, v);
  }
  // Writes straight to the settings table, past the limits the game applies when it reads
  // settings. That lets a test plant a ui_scale of 400 or a key that no setting has.
  void fillSettings(const fs::path& file, const Rows& rows) {
    auto store = engine::IntStore::open(file, log, {game::keys::isRecordKey});
    for (const auto& [k, v] : rows) engine::SettingsTable(*store).set(k, v);
  }
  engine::SettingsTable::Rows readSettings(const fs::path& file) {
    auto store = engine::IntStore::open(file, log, {game::keys::isRecordKey});
    return engine::SettingsTable(*store).rows();
  }
  Rows read(const fs::path& file) {
    return engine::IntStore::open(file, log, {game::keys::isRecordKey})->all();
  }
  // Both wrappers take the save first and the text file second, whichever way the data flows.
  app::TransferResult exportTo(const fs::path& saveFile, const fs::path& file) {
    return app::exportSave(saveFile, file, game::keys::isRecordKey, log);
  }
  app::TransferResult importFrom(const fs::path& saveFile, const fs::path& file) {
    return app::importSave(saveFile, file, game::keys::isRecordKey, log);
  }

  fs::path dir;
  engine::DebugLog log;
};

// Binary mode keeps the bytes exactly as given, which the checksum depends on. The temporary
// stream is closed when the statement ends, so the file is complete before the caller uses it.
void writeFile(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// Every file in a folder and its bytes: what "unchanged" is checked against.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
  // Keyed by file name, so the order of the directory listing does not matter, and a file added,
  // removed or changed makes two snapshots differ.
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(folder)) {
    std::ifstream in(e.path(), std::ios::binary);
    files[e.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

// Ends a handwritten body with the checksum of everything before it. A test file signed this way
// gets past the checksum, so its refusal has to come from the content under test.
std::string sign(const std::string& body) {
  // Eight hex digits and the terminating null. The format pads with zeros, so a checksum of 0x1a2b
  // is written as 00001a2b.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", engine::saveexport::crc32(body));
  return body + "crc32 " + hex + "\n";
}

// A record with every kind of key, and values at both ends of the range.
Rows everyKind() {
  // Keys must not repeat, since the round trip compares the number of rows in the save with the
  // size of this list: 11 here, 11 unlock keys and 6 prefixes times 4 levels, 46 in all.
  Rows rows{{"firsttime", 1}, {"firstt", 1}, {"Sound", 2}, {"levels", 49},
            {"totalcoins", std::numeric_limits<int32_t>::max()}, {"coins", 0}, {"diamond", 55},
            {"extralives", std::numeric_limits<int32_t>::min()}, {"carunlocked", 11}, {"car", 7}, {"givestars", 3}};
  for (int jeep = 1; jeep <= 11; ++jeep) rows.emplace_back(game::keys::unlockKey(jeep), 1);
  // The levels cover the first and last and the step from one digit to two. Values follow the
  // level, so rows swapped between levels would show: gpBestrate50 holds 150.
  for (const char* prefix : {"gpBestrate", "gpBestScore", "gpBestime", "MenuBestrate", "MenuBestScore", "MenuBesttime"})
    for (const int level : {1, 9, 10, 50}) rows.emplace_back(prefix + std::to_string(level), level * 3);
  return rows;
}

}  // namespace

TEST_F(SaveTransfer, ExportThenImportIntoAFreshFolderRestoresEveryKey) {
  fill(save("phone"), everyKind());
  const fs::path file = dir / "carried save.txt";
  const app::TransferResult out = exportTo(save("phone"), file);
  ASSERT_EQ(out.exitCode, 0) << out.message;
  // The text is complete under its final name, with no temporary left beside it.
  EXPECT_FALSE(fs::exists(file.string() + ".partial"));

  // Neither folder above the save exists yet, so the import has to make both.
  const fs::path fresh = dir / "new device" / "deep" / "record.db";
  const app::TransferResult in = importFrom(fresh, file);
  ASSERT_EQ(in.exitCode, 0) << in.message;
  EXPECT_EQ(read(fresh), read(save("phone")));
  // The comparison above would also pass if both saves had lost the same key. The count ties them
  // to the list that was written.
  EXPECT_EQ(read(fresh).size(), everyKind().size());
  // Nothing was there to replace, so nothing is kept.
  EXPECT_EQ(in.message.find("kept"), std::string::npos) << in.message;
}

TEST_F(SaveTransfer, ExportReplacesAnOlderFileWhole) {
  fill(save("phone"), {{"levels", 4}});
  const fs::path file = dir / "save.txt";
  // The old content is longer than the new export, so writing over it without cutting the rest
  // would leave a tail of x and fail the comparison.
  writeFile(file, std::string(5000, 'x'));
  ASSERT_EQ(exportTo(save("phone"), file).exitCode, 0);
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // With every setting, at its default in a save that never changed one.
  EXPECT_EQ(text, engine::saveexport::writeText({{"levels", 4}}, game::settings::rowsOf(game::PlayerSettings{})));
}

TEST_F(SaveTransfer, ExportOfAMissingSaveMakesNothing) {
  const fs::path file = dir / "save.txt";
  const app::TransferResult r = exportTo(save("nowhere"), file);
  // Code 1 stands for a save that cannot be used or a target that cannot be written. Code 2, in
  // the import tests, means the file offered was refused.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.message.find("there is no save to export at " + save("nowhere").string()), std::string::npos)
      << r.message;
  // Looking for the save must not create an empty one, or a later export would find it and
  // succeed.
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(SaveTransfer, ExportToAFolderFailsAndLeavesNoTemporary) {
  fill(save("phone"), {{"levels", 4}});
  // The text cannot take the place of a folder, yet a temporary named "a folder.partial" could
  // still be written beside it. That is why both the folder and its neighbour are checked.
  fs::create_directories(dir / "a folder");
  const app::TransferResult r = exportTo(save("phone"), dir / "a folder");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.message.find("cannot write"), std::string::npos) << r.message;
  EXPECT_TRUE(fs::is_empty(dir / "a folder"));
  EXPECT_FALSE(fs::exists(dir / "a folder.partial"));
}

TEST_F(SaveTransfer, BadImportsAreRefusedWithTheSaveUnchangedByteForByte) {
  fill(save("phone"), {{"levels", 7}, {"totalcoins", 300}});
  const std::string good = engine::saveexport::writeText({{"levels", 30}, {"diamond", 9}});
  std::string flipped = good;
  // Turns 30 into 40, which is still a valid number in a well-formed row, so nothing but the
  // checksum can tell.
  flipped[good.find("30")] = '4';
  fs::create_directories(dir / "a folder");
  // The first three broken files come from the good text: cut in half, one digit changed, and the
  // last letter of the 12-character magic replaced. The signed ones have a matching checksum and
  // one fault each: a format above 2, unlock12 where the unlock keys end at 11, and a value too
  // large for 32 bits.
  const struct {
    const char* what;
    std::optional<std::string> bytes;  // unset: the path is not written
    const char* name;
    const char* error;
  } cases[] = {
      {"truncated", good.substr(0, good.size() / 2), "cut.txt", "cut short"},
      {"a flipped byte", flipped, "flipped.txt", "its checksum does not match"},
      {"wrong magic", "SKYJEEP-SAVF" + good.substr(12), "magic.txt", "not a Skyjeep save"},
      {"newer version", sign("SKYJEEP-SAVE\nformat 3\nsection record 1\nlevels 3\nend\n"), "newer.txt",
       "written by a newer Skyjeep"},
      {"unknown key", sign("SKYJEEP-SAVE\nformat 1\nsection record 1\nunlock12 1\nend\n"), "key.txt",
       "'unlock12', which the Player record does not use"},
      {"out-of-range value", sign("SKYJEEP-SAVE\nformat 1\nsection record 1\nlevels 99999999999\nend\n"), "big.txt",
       "out of range"},
      {"empty file", std::string(), "empty.txt", "the file is empty"},
      {"a folder", std::nullopt, "a folder", "it is a folder"},
      {"no such file", std::nullopt, "missing.txt", "there is no such file"},
  };
  // Taken once for all cases, so a change made by one of them fails its own comparison and those
  // after it. A backup copy left by a refused import would also show.
  const auto before = snapshot(dir / "phone");
  for (const auto& c : cases) {
    const fs::path file = dir / c.name;
    if (c.bytes) writeFile(file, *c.bytes);
    const app::TransferResult r = importFrom(save("phone"), file);
    EXPECT_EQ(r.exitCode, 2) << c.what;
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the text.
    EXPECT_EQ(r.message.rfind("cannot import " + file.string() + ": ", 0), 0u) << c.what << ": " << r.message;
    EXPECT_NE(r.message.find(c.error), std::string::npos) << c.what << ": " << r.message;
    EXPECT_EQ(r.message.find('\n'), std::string::npos) << c.what;
    EXPECT_EQ(snapshot(dir / "phone"), before) << c.what;
  }
  // The rows are read after the byte comparisons, because this opens the save as a store.
  EXPECT_EQ(read(save("phone")), (Rows{{"levels", 7}, {"totalcoins", 300}}));
}

TEST_F(SaveTransfer, ValuesFromTheFileAreEscapedInTheMessage) {
  const fs::path file = dir / "odd.txt";
  // The key holds an escape and a bell character, which would act on a terminal if printed raw. In
  // the literal each hex escape ends at the next character that is no hex digit, here the bracket
  // and the space.
  writeFile(file, sign("SKYJEEP-SAVE\nformat 1\nsection record 1\n\x1b]0;owned\x07 1\nend\n"));
  const app::TransferResult r = importFrom(save("phone"), file);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.message.find('\x1b'), std::string::npos) << r.message;
  // The doubled backslashes ask for the visible text \x1b and \x07 in the message.
  EXPECT_NE(r.message.find("\\x1b]0;owned\\x07"), std::string::npos) << r.message;
}

TEST_F(SaveTransfer, ImportKeepsTheSaveItReplacesBesideIt) {
  // unlock4 is missing from the imported file, so a merge in place of a replacement would leave it
  // behind.
  fill(save("phone"), {{"levels", 5}, {"unlock4", 1}});
  const fs::path file = dir / "other.txt";
  writeFile(file, engine::saveexport::writeText({{"levels", 9}, {"totalcoins", 12}}));
  const app::TransferResult r = importFrom(save("phone"), file);
  ASSERT_EQ(r.exitCode, 0) << r.message;
  // The import replaces the record whole: a key it does not hold is gone.
  EXPECT_EQ(read(save("phone")), (Rows{{"levels", 9}, {"totalcoins", 12}}));

  std::vector<fs::path> kept;
  // The copy's name ends in a stamp of eight digits, a dash and six digits. The whole name has to
  // match, so a file with anything after the stamp is not counted here.
  for (const auto& e : fs::directory_iterator(dir / "phone"))
    if (std::regex_match(e.path().filename().string(), std::regex(R"(record\.db\.before-import-\d{8}-\d{6})")))
      kept.push_back(e.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_NE(r.message.find("kept as " + kept[0].string()), std::string::npos) << r.message;
  // The copy is a working save in its own right: it opens through the same store and holds the
  // rows from before the import.
  EXPECT_EQ(read(kept[0]), (Rows{{"levels", 5}, {"unlock4", 1}}));

  // A second import in the same second keeps its own copy beside the first.
  ASSERT_EQ(importFrom(save("phone"), file).exitCode, 0);
  int copies = 0;
  // Searching for part of the name also finds a copy with something added after the stamp, which
  // the pattern above would miss. The count is therefore a lower bound.
  for (const auto& e : fs::directory_iterator(dir / "phone"))
    copies += e.path().filename().string().find("before-import") != std::string::npos;
  EXPECT_GE(copies, 2);
}

TEST_F(SaveTransfer, ASaveHeldByARunningGameIsRefusedAndLeftAlone) {
  fill(save("phone"), {{"levels", 5}});
  const fs::path file = dir / "other.txt";
  writeFile(file, engine::saveexport::writeText({{"levels", 9}}));
  {
    // The running game: its store holds the file exclusively.
    auto game = engine::IntStore::open(save("phone"), log, {game::keys::isRecordKey});
    // Without a store that is really on the file there would be no lock, and the refusals below
    // would prove nothing.
    ASSERT_TRUE(game->persistent());
    game->setInt("totalcoins", 40);
    // Taken after the write and with the store still open, so it includes whatever files the
    // running game keeps in the folder.
    const auto before = snapshot(dir / "phone");

    const app::TransferResult in = importFrom(save("phone"), file);
    // The file offered is good and the save is what cannot be opened, hence 1 and not 2.
    EXPECT_EQ(in.exitCode, 1);
    EXPECT_NE(in.message.find(": cannot open " + save("phone").string() +
                             ": database is locked (is another copy of the game running?); close the game"),
              std::string::npos)
        << in.message;
    EXPECT_EQ(in.message.find('\n'), std::string::npos) << in.message;
    // Export is refused as well, although it would only read the save.
    const app::TransferResult out = exportTo(save("phone"), dir / "out.txt");
    EXPECT_EQ(out.exitCode, 1) << out.message;
    EXPECT_FALSE(fs::exists(dir / "out.txt"));

    EXPECT_EQ(snapshot(dir / "phone"), before);
    EXPECT_EQ(game->getInt("levels"), 5);
  }
  // Read once the block has closed the game's store. The value written while the game ran is
  // there, and levels is still 5, not the 9 from the file.
  EXPECT_EQ(read(save("phone")), (Rows{{"levels", 5}, {"totalcoins", 40}}));
}

// The settings a phone's player chose, each away from its default.
Rows chosenSettings() {
  game::PlayerSettings s;
  s.musicVolume = 20;
  s.effectsVolume = 55;
  s.camera = game::CameraMode::Bumper;
  s.uiScale = 125;
  s.showGhost = false;
  // Gives a row for every setting, those left at their defaults included, so the comparison after
  // an import covers the whole table.
  return game::settings::rowsOf(s);
}

// Puts the rows in key order, because comparing them with the rows read back depends on order and
// the settings need not be listed alphabetically.
engine::SettingsTable::Rows asStored(const Rows& rows) {
  engine::SettingsTable::Rows out(rows.begin(), rows.end());
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(SaveTransfer, ExportThenImportRestoresTheSettingsWithTheRecord) {
  fill(save("phone"), {{"levels", 9}});
  fillSettings(save("phone"), chosenSettings());
  const fs::path file = dir / "save.txt";
  ASSERT_EQ(exportTo(save("phone"), file).exitCode, 0);
  // The new device has settings of its own: the import replaces them.
  fill(save("tablet"), {{"levels", 2}});
  // Both values differ from the phone's 20 and 2, so a tablet setting that survived the import
  // would be noticed.
  fillSettings(save("tablet"), {{"music_volume", 90}, {"camera", 1}});
  const app::TransferResult in = importFrom(save("tablet"), file);
  ASSERT_EQ(in.exitCode, 0) << in.message;
  EXPECT_NE(in.message.find("settings"), std::string::npos) << in.message;
  EXPECT_EQ(read(save("tablet")), (Rows{{"levels", 9}}));
  EXPECT_EQ(readSettings(save("tablet")), asStored(chosenSettings()));
}

TEST_F(SaveTransfer, ABadSettingsSectionIsRefusedWithTheSaveUnchanged) {
  fill(save("phone"), {{"levels", 7}});
  fillSettings(save("phone"), {{"music_volume", 40}});
  // Puts a settings section behind a valid record section. Its levels value of 30 differs from the
  // saved 7, so an import that applied the record before refusing the settings would change the
  // save.
  const auto v2 = [](const std::string& settings) {
    return sign("SKYJEEP-SAVE\nformat 2\nsection record 1\nlevels 30\n" + settings + "end\n");
  };
  const struct {
    const char* what;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"a setting out of its range", v2("section settings 1\nmusic_volume 101\n"),
       "line 6: the setting 'music_volume' holds 101, outside 0..100"},
      {"a setting this game does not have", v2("section settings 1\nturbo 1\n"),
       "the setting 'turbo', which this Skyjeep does not have"},
      {"the steering mode, which is never saved", v2("section settings 1\nsteering 1\n"), "'steering'"},
      {"a setting twice", v2("section settings 2\ncamera 1\ncamera 2\n"), "twice"},
  };
  const auto before = snapshot(dir / "phone");
  for (const auto& c : cases) {
    // The cases share one name, each overwriting the file of the one before.
    const fs::path file = dir / "bad.txt";
    writeFile(file, c.bytes);
    const app::TransferResult r = importFrom(save("phone"), file);
    EXPECT_EQ(r.exitCode, 2) << c.what;
    EXPECT_NE(r.message.find(c.error), std::string::npos) << c.what << ": " << r.message;
    EXPECT_NE(r.message.find("the save is unchanged"), std::string::npos) << c.what << ": " << r.message;
    EXPECT_EQ(snapshot(dir / "phone"), before) << c.what;
  }
  EXPECT_EQ(readSettings(save("phone")), (engine::SettingsTable::Rows{{"music_volume", 40}}));
}

TEST_F(SaveTransfer, AnOlderFileWithoutSettingsLeavesTheSettingsAsTheyAre) {
  fill(save("phone"), {{"levels", 7}});
  fillSettings(save("phone"), {{"camera", 2}});
  const fs::path file = dir / "old.txt";
  // Format 1 here has no settings section. That is not the same as a section of defaults: the
  // record is replaced, while camera stays at 2.
  writeFile(file, sign("SKYJEEP-SAVE\nformat 1\nsection record 1\nlevels 30\nend\n"));
  const app::TransferResult r = importFrom(save("phone"), file);
  ASSERT_EQ(r.exitCode, 0) << r.message;
  EXPECT_EQ(read(save("phone")), (Rows{{"levels", 30}}));
  EXPECT_EQ(readSettings(save("phone")), (engine::SettingsTable::Rows{{"camera", 2}}));
}

TEST_F(SaveTransfer, TheExportCarriesTheSettingsAsTheGameReadsThem) {
  // Edited out of range, and a key no setting has: the file holds what the
  // game would play with, so it always imports.
  fill(save("phone"), {{"levels", 7}});
  fillSettings(save("phone"), {{"ui_scale", 400}, {"turbo", 1}});
  const fs::path file = dir / "save.txt";
  ASSERT_EQ(exportTo(save("phone"), file).exitCode, 0);
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The line breaks on both sides pin the whole row: 400 was brought down to the limit of 150, and
  // a value such as 1500 would not match.
  EXPECT_NE(text.find("\nui_scale 150\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("turbo"), std::string::npos) << text;
  // The tablet has no save yet, so this also imports into nothing.
  EXPECT_EQ(importFrom(save("tablet"), file).exitCode, 0);
}

TEST_F(SaveTransfer, TheKeyBindingsTravelWithTheSave) {
  fill(save("phone"), {{"levels", 7}});
  game::PlayerSettings chosen;
  chosen.keys.bind(engine::Action::Accelerate, 0, engine::Key::I);
  chosen.keys.bind(engine::Action::Handbrake, 1, engine::Key::Down);  // the brake's: it takes the empty slot
  fillSettings(save("phone"), game::settings::rowsOf(chosen));
  const fs::path file = dir / "save.txt";
  ASSERT_EQ(exportTo(save("phone"), file).exitCode, 0);
  fill(save("tablet"), {{"levels", 2}});
  const app::TransferResult in = importFrom(save("tablet"), file);
  ASSERT_EQ(in.exitCode, 0) << in.message;
  // Compares the bindings as the game rebuilds them from the rows, so what counts is which key
  // ends up in which slot.
  EXPECT_EQ(game::settings::settingsFromRows(readSettings(save("tablet")), log).keys, chosen.keys);
}

TEST_F(SaveTransfer, AFileBindingOneKeyTwiceIsRefusedWithTheSaveUnchanged) {
  fill(save("phone"), {{"levels", 7}});
  // A binding of the save's own, so the snapshot also shows that a refused file leaves the stored
  // keys alone.
  fillSettings(save("phone"), {{"key.pause.1", static_cast<int32_t>(engine::Key::P)}});
  const auto before = snapshot(dir / "phone");
  const fs::path file = dir / "bad.txt";
  // Each row alone is a key the game knows; together they bind Q twice.
  writeFile(file, sign("SKYJEEP-SAVE\nformat 2\nsection record 1\nlevels 30\nsection settings 2\nkey.left.0 17\n"
                       "key.right.1 17\nend\n"));
  // The clash lies between two actions and two different slots, left's slot 0 and right's slot 1,
  // so it shows up only when the bindings are checked as a set.
  const app::TransferResult r = importFrom(save("phone"), file);
  EXPECT_EQ(r.exitCode, 2) << r.message;
  EXPECT_NE(r.message.find("bind the key Q twice; the save is unchanged"), std::string::npos) << r.message;
  EXPECT_EQ(snapshot(dir / "phone"), before);
}
