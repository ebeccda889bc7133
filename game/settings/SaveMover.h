#pragma once
// The settings panel's EXPORT SAVE and IMPORT SAVE. Where the save goes is the
// device's business (on the desktop a file in the documents folder, on a phone
// the share service), so the app provides one as
// engine.service<game::settings::SaveMover>(); the panel shows what it says.
#include <string>

namespace game::settings {

class SaveMover {
 public:
  virtual ~SaveMover() = default;
  // Each does the whole move and returns one line for the player.
  virtual std::string exportSave() = 0;
  virtual std::string importSave() = 0;
};

}  // namespace game::settings
