#pragma once
// `skyjeep export FILE` and `skyjeep import FILE`: the save carried to
// another device in the file format of engine/store/SaveExport.h.
//
// Export writes the file through a temporary beside it that is renamed into
// place once whole on disk, so FILE is never half written. Import checks the
// whole file before it touches the save, keeps the save it replaces beside it
// (record.db.before-import-<date>-<time>) and writes the new record, settings
// and level ghosts in one transaction. A save held by a running game is
// refused, never written: the game itself moves its save through the same two
// steps on the store it holds (exportFrom, importInto). checkGhost judges
// each ghost (an export leaves out one that fails it, an import refuses the file).
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/store/SaveExport.h"

namespace engine {
class DebugLog;
class IntStore;
}  // namespace engine

namespace app {

struct TransferResult {
  int exitCode = 0;     // 0 done; 1 the save could not be used; 2 the file was refused
  std::string message;  // one line: what was done (for stdout) or what is wrong (for stderr)
};

using KeyFilter = std::function<bool(std::string_view)>;

TransferResult exportSave(const std::filesystem::path& saveFile, const std::filesystem::path& file,
                          const KeyFilter& acceptsKey, engine::DebugLog& log,
                          const engine::saveexport::GhostCheck& checkGhost = {});
TransferResult importSave(const std::filesystem::path& saveFile, const std::filesystem::path& file,
                          const KeyFilter& acceptsKey, engine::DebugLog& log,
                          const engine::saveexport::GhostCheck& checkGhost = {});

// The same on a save already open (the running game's own).
TransferResult exportFrom(engine::IntStore& store, const std::filesystem::path& file, engine::DebugLog& log,
                          const engine::saveexport::GhostCheck& checkGhost = {});
TransferResult importInto(engine::IntStore& store, const std::filesystem::path& file, const KeyFilter& acceptsKey,
                          engine::DebugLog& log, const engine::saveexport::GhostCheck& checkGhost = {});

}  // namespace app
