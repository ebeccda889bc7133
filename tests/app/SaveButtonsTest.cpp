// The settings panel's EXPORT SAVE and IMPORT SAVE as the app wires them: the
// running game's own save goes to the file (its folder made when missing) and
// comes back from it with its settings applied at once; a bad file changes
// nothing and says why; the settings read from the save at launch are
// applied before the first scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/GameServices.h"
#include "engine/store/SettingsTable.h"
#include "game/record/RecordKeys.h"
#include "game/settings/SaveMover.h"
#include "tests/kit/TestDir.h"

namespace fs = std::filesystem;
using engine::audio::Bus;

namespace {

// Builds the app's services over saves in a fresh test folder and drives the save mover that the
// settings panel uses. A test launches an engine with its own save path, changes values through
// the record and the settings controller, then exports or imports and reads back the stored values
// and the audio bus gains. Launches within one test share the path of the carried file, which is
// how a save gets from one engine to another. The engine is declared before its services, so the
// services are destroyed first.
class SaveButtons : public testing::Test {
 protected:
  void SetUp() override {
    dir = kit::freshTestDir("buttons");
  }
  void TearDown() override { fs::remove_all(dir); }

  // Opens the save at the given path and hands its ownership to the services, so the save stays
  // open until the returned object is destroyed.
  std::unique_ptr<app::GameServices> launch(engine::Engine& e, const fs::path& save) {
    app::ServiceOptions o;
    // Nothing here creates the Documents folder, so the first export meets a missing one.
    o.saveMoveFile = dir / "Documents" / "Skyjeep-save.txt";
    auto record = engine::IntStore::open(save, e.log(), {game::keys::isRecordKey});
    return std::make_unique<app::GameServices>(e, std::move(record), std::make_unique<app::LoggedUrlOpener>(e.log()),
                                               std::make_unique<app::RecordingToaster>(e.log()), o);
  }
  fs::path dir;
};

}  // namespace

TEST_F(SaveButtons, ExportThenImportOnAnotherDeviceBringsTheSettingsAndAppliesThem) {
  {
    // The block ends the phone's services and engine before the tablet starts, leaving the
    // exported file as the link between the two.
    engine::Engine phone;
    auto services = launch(phone, dir / "phone" / "record.db");
    services->record().setInt("levels", 12);
    services->settingsController().set("music_volume", 10);
    services->settingsController().set("camera", 2);
    auto* mover = phone.service<game::settings::SaveMover>();
    ASSERT_NE(mover, nullptr);
    const std::string said = mover->exportSave();
    EXPECT_EQ(said, "Save exported to " + (dir / "Documents" / "Skyjeep-save.txt").string());
  }
  engine::Engine tablet;
  auto services = launch(tablet, dir / "tablet" / "record.db");
  // The new save plays music at the default of 80. Without this baseline the gain of 10 checked
  // below could not be put down to the import.
  EXPECT_FLOAT_EQ(services->audio().busGain(Bus::Music), game::settings::SettingsController::gainOf(80));
  const std::string said = tablet.service<game::settings::SaveMover>()->importSave();
  EXPECT_EQ(said.rfind("Save imported from ", 0), 0u) << said;
  EXPECT_EQ(services->record().getInt("levels"), 12);
  EXPECT_EQ(services->playerSettings().musicVolume, 10);
  // The number 2 set on the phone comes back as the Bumper camera.
  EXPECT_EQ(services->playerSettings().camera, game::CameraMode::Bumper);
  EXPECT_FLOAT_EQ(services->audio().busGain(Bus::Music), game::settings::SettingsController::gainOf(10));
}

TEST_F(SaveButtons, ABadFileChangesNothingAndSaysWhy) {
  engine::Engine e;
  auto services = launch(e, dir / "phone" / "record.db");
  services->record().setInt("levels", 3);
  services->settingsController().set("music_volume", 40);
  auto* mover = e.service<game::settings::SaveMover>();
  EXPECT_NE(mover->importSave().find("Import failed: cannot import"), std::string::npos) << "no file yet";
  fs::create_directories(dir / "Documents");
  // The header lines are in order, but the text stops after announcing one settings row. The
  // temporary stream closes at the end of the statement, so the bytes are on disk before the
  // import reads them.
  std::ofstream(dir / "Documents" / "Skyjeep-save.txt") << "SKYJEEP-SAVE\nformat 2\nsection settings 1\n";
  const std::string said = mover->importSave();
  EXPECT_EQ(said.rfind("Import failed: ", 0), 0u) << said;
  EXPECT_NE(said.find("the save is unchanged"), std::string::npos) << said;
  EXPECT_EQ(services->record().getInt("levels"), 3);
  EXPECT_EQ(services->playerSettings().musicVolume, 40);
}

TEST_F(SaveButtons, TheSettingsInTheSaveAreAppliedAtLaunch) {
  {
    engine::DebugLog log;
    // The store must be closed before the launch below opens the same file, hence the block.
    auto store = engine::IntStore::open(dir / "record.db", log);
    engine::SettingsTable(*store).set("effects_volume", 30);
    engine::SettingsTable(*store).set("ui_scale", 75);
  }
  engine::Engine e;
  auto services = launch(e, dir / "record.db");
  // Comparing addresses shows that the engine hands out the services' live settings and not a copy
  // that could fall behind.
  EXPECT_EQ(e.service<game::PlayerSettings>(), &services->playerSettings());
  EXPECT_FLOAT_EQ(services->audio().busGain(Bus::Effects), game::settings::SettingsController::gainOf(30));
  // One effects_volume of 30 sets both the Effects and the Engine bus, while Music, not stored
  // here, keeps its default of 80.
  EXPECT_FLOAT_EQ(services->audio().busGain(Bus::Engine), game::settings::SettingsController::gainOf(30));
  EXPECT_FLOAT_EQ(services->audio().busGain(Bus::Music), game::settings::SettingsController::gainOf(80));
  ASSERT_NE(e.service<engine::ui::InterfaceScale>(), nullptr);
  // The scale is stored as a percentage: 75 becomes a factor of 0.75.
  EXPECT_FLOAT_EQ(e.service<engine::ui::InterfaceScale>()->factor, 0.75f);
}
