#pragma once
// The settings panel's EXPORT SAVE and IMPORT SAVE on the desktop: the save
// goes to, and comes from, one file (Skyjeep-save.txt in the player's
// documents folder, made when missing), through the same steps as
// `skyjeep export` and `skyjeep import`, on the store the running game holds.
// After an import the settings it brought are read and applied at once.
#include <filesystem>

#include "game/settings/SaveMover.h"

namespace engine {
class DebugLog;
class IntStore;
}  // namespace engine

namespace game::settings {
class SettingsController;
}

namespace app {

class FileSaveMover : public game::settings::SaveMover {
 public:
  FileSaveMover(engine::IntStore& record, game::settings::SettingsController& settings, engine::DebugLog& log,
                std::filesystem::path file)
      : record_(record), settings_(settings), log_(log), file_(std::move(file)) {}

  std::string exportSave() override;
  std::string importSave() override;

  // Skyjeep-save.txt in the user's documents folder.
  static std::filesystem::path documentsFile();
  const std::filesystem::path& file() const { return file_; }

 private:
  engine::IntStore& record_;
  game::settings::SettingsController& settings_;
  engine::DebugLog& log_;
  std::filesystem::path file_;
};

}  // namespace app
