/*
 * Runs a save export or import and turns its result into the one line handed back to the caller,
 * logging the transfer's own message on the way.
 */
#include "app/SaveButtons.h"

#include <system_error>

#include "app/SaveTransfer.h"
#include "engine/core/Log.h"
#include "game/ghost/GhostCodec.h"
#include "game/record/RecordKeys.h"
#include "game/settings/SettingsController.h"
#include "platform/DataFolder.h"

namespace app {

std::filesystem::path FileSaveMover::documentsFile() { return platform::userDocumentsDir() / "Skyjeep-save.txt"; }

std::string FileSaveMover::exportSave() {
  std::error_code ec;
  // A bare file name has an empty parent and needs no folder made. A folder that already exists
  // leaves ec clear, so only a real failure ends the export here.
  if (const auto dir = file_.parent_path(); !dir.empty()) std::filesystem::create_directories(dir, ec);
  if (ec) return "Export failed: cannot make the folder " + engine::logSafe(file_.parent_path().string()) + " (" +
                 ec.message() + ")";
  const TransferResult r = exportFrom(record_, file_, log_, game::ghost::whyNotAGhost);
  log_.write("settings panel: " + r.message);
  return r.exitCode == 0 ? "Save exported to " + engine::logSafe(file_.string()) : "Export failed: " + r.message;
}

std::string FileSaveMover::importSave() {
  const TransferResult r = importInto(record_, file_, game::keys::isRecordKey, log_, game::ghost::whyNotAGhost);
  log_.write("settings panel: " + r.message);
  // Returning here keeps the settings in use as they are when the import fails.
  if (r.exitCode != 0) return "Import failed: " + r.message;
  // The settings it brought apply now; the record is read where it is used.
  settings_.load();
  return "Save imported from " + engine::logSafe(file_.string());
}

}  // namespace app
