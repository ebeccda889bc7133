#include "app/SaveTransfer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/GhostTable.h"
#include "engine/store/IntStore.h"
#include "engine/store/SaveExport.h"
#include "engine/store/SettingsTable.h"
#include "game/settings/SettingsKeys.h"

namespace app {
namespace fs = std::filesystem;
namespace {

std::string shown(const fs::path& p) { return engine::logSafe(p.string()); }

std::string errnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// Writes text to path and makes it durable; returns what went wrong, or empty.
std::string writeDurably(const fs::path& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errnoText(errno);
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = errno;
      ::close(fd);
      return errnoText(err);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    return errnoText(err);
  }
  if (::close(fd) != 0) return errnoText(errno);
  return {};
}

// The store says why it would not open the save (another copy of the game
// holding it, a folder it cannot use), in a line written for the game's log:
// without its prefix and the note about the session, which a one-off command has not.
std::string whyInMemory(const engine::IntStore& store) {
  std::string m = store.openReport().message;
  if (m.rfind("store: ", 0) == 0) m.erase(0, 7);
  const std::string session = "; progress will not be saved this session";
  if (m.size() >= session.size() && m.compare(m.size() - session.size(), session.size(), session) == 0)
    m.resize(m.size() - session.size());
  return m.empty() ? std::string("it could not be opened") : m;
}

// The file's bytes, or an error saying why it cannot be a save.
bool readWhole(const fs::path& file, std::string& text, std::string& error) {
  std::error_code ec;
  const fs::file_status st = fs::status(file, ec);
  if (st.type() == fs::file_type::not_found) return error = "there is no such file", false;
  if (ec) return error = ec.message(), false;
  if (st.type() == fs::file_type::directory) return error = "it is a folder, not a save file", false;
  if (st.type() != fs::file_type::regular) return error = "it is not a regular file", false;
  const auto size = fs::file_size(file, ec);
  if (ec) return error = ec.message(), false;
  if (size > engine::saveexport::kMaxFileBytes)
    return error = "it is too large to be a save (" + std::to_string(size) + " bytes)", false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return error = "it cannot be read (" + errnoText(errno) + ")", false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return error = "it cannot be read", false;
  return true;
}

}  // namespace

TransferResult exportSave(const fs::path& saveFile, const fs::path& file, const KeyFilter& acceptsKey,
                          engine::DebugLog& log, const engine::saveexport::GhostCheck& checkGhost) {
  std::error_code ec;
  // Opening a missing save would make an empty one: there is nothing to carry.
  if (fs::symlink_status(saveFile, ec).type() == fs::file_type::not_found)
    return {1, "there is no save to export at " + shown(saveFile)};
  const auto store = engine::IntStore::open(saveFile, log, {acceptsKey});
  if (!store->persistent()) return {1, "cannot read the save " + shown(saveFile) + ": " + whyInMemory(*store)};
  return exportFrom(*store, file, log, checkGhost);
}

TransferResult exportFrom(engine::IntStore& store, const fs::path& file, engine::DebugLog& log,
                          const engine::saveexport::GhostCheck& checkGhost) {
  std::error_code ec;
  const auto rows = store.all();
  // The settings as the game reads them (clamped, unknown keys left out), so
  // what is exported always imports.
  const auto settings =
      game::settings::rowsOf(game::settings::settingsFromRows(engine::SettingsTable(store).rows(), log));
  // A ghost the game could not play is left behind: the file must import whole.
  engine::saveexport::Ghosts ghosts;
  for (engine::GhostRow& g : engine::GhostTable(store, log).all()) {
    if (const std::string why = checkGhost ? checkGhost(g) : std::string(); !why.empty()) {
      log.write("export: left out " + engine::logSafe(why));
      continue;
    }
    ghosts.push_back(std::move(g));
  }
  const std::string text = engine::saveexport::writeText(rows, settings, ghosts);

  const fs::path tmp = file.string() + ".partial";
  std::string err = writeDurably(tmp, text);
  if (err.empty()) {
    fs::rename(tmp, file, ec);
    if (ec) err = ec.message();
  }
  if (!err.empty()) {
    fs::remove(tmp, ec);
    return {1, "cannot write " + shown(file) + ": " + err};
  }
  return {0, "exported " + std::to_string(rows.size()) + " keys of the Player record and " +
                 std::to_string(settings.size()) + " settings and " + std::to_string(ghosts.size()) +
                 (ghosts.size() == 1 ? " ghost" : " ghosts") + " to " + shown(file)};
}

namespace {

// Reads and checks the whole file; false with the refusal in r when it
// cannot be imported as it stands.
bool judge(const fs::path& file, const KeyFilter& acceptsKey, const engine::saveexport::GhostCheck& checkGhost,
           engine::saveexport::Parsed& parsed, TransferResult& r) {
  const std::string refused = "cannot import " + shown(file) + ": ";
  std::string text, error;
  if (!readWhole(file, text, error)) return r = {2, refused + error + "; the save is unchanged"}, false;
  parsed = engine::saveexport::parseText(text, acceptsKey, game::settings::settingRowError, checkGhost);
  if (!parsed.error.empty()) return r = {2, refused + parsed.error + "; the save is unchanged"}, false;
  if (std::string why = game::settings::settingsError(parsed.settings); !why.empty())
    return r = {2, refused + why + "; the save is unchanged"}, false;
  return true;
}

TransferResult importParsed(engine::IntStore& store, const fs::path& file, const engine::saveexport::Parsed& parsed,
                            engine::DebugLog& log);

}  // namespace

TransferResult importSave(const fs::path& saveFile, const fs::path& file, const KeyFilter& acceptsKey,
                          engine::DebugLog& log, const engine::saveexport::GhostCheck& checkGhost) {
  // The file is judged before the save is opened: a bad one leaves even a
  // missing save missing.
  engine::saveexport::Parsed parsed;
  TransferResult r;
  if (!judge(file, acceptsKey, checkGhost, parsed, r)) return r;
  const auto store = engine::IntStore::open(saveFile, log, {acceptsKey});
  if (!store->persistent())
    return {1, "cannot import " + shown(file) + ": " + whyInMemory(*store) +
                   "; close the game and try again, nothing was changed"};
  r = importParsed(*store, file, parsed, log);
  if (r.exitCode == 0) r.message += " into " + shown(saveFile);
  return r;
}

TransferResult importInto(engine::IntStore& store, const fs::path& file, const KeyFilter& acceptsKey,
                          engine::DebugLog& log, const engine::saveexport::GhostCheck& checkGhost) {
  engine::saveexport::Parsed parsed;
  TransferResult r;
  if (!judge(file, acceptsKey, checkGhost, parsed, r)) return r;
  return importParsed(store, file, parsed, log);
}

namespace {

TransferResult importParsed(engine::IntStore& store, const fs::path& file, const engine::saveexport::Parsed& parsed,
                            engine::DebugLog& log) {
  const std::string refused = "cannot import " + shown(file) + ": ";
  if (!store.persistent()) return {1, refused + "the save is not kept on disk this session; nothing was changed"};

  fs::path kept;
  // The settings and the ghosts are replaced in the record's own transaction:
  // all or nothing.
  engine::GhostTable ghosts(store, log);
  const std::string err = store.replaceAll(parsed.record, "before-import", kept, [&]() -> std::string {
    if (parsed.hasSettings)
      if (std::string why = engine::SettingsTable(store).replaceAll(parsed.settings); !why.empty()) return why;
    return ghosts.replaceAll(parsed.ghosts);
  });
  if (!err.empty()) return {1, refused + err + "; the save is unchanged"};
  std::string done = "imported " + std::to_string(parsed.record.size()) + " keys" +
                     (parsed.hasSettings ? ", " + std::to_string(parsed.settings.size()) + " settings" : "") +
                     " and " + std::to_string(parsed.ghosts.size()) +
                     (parsed.ghosts.size() == 1 ? " ghost" : " ghosts") + " from " + shown(file);
  if (!kept.empty()) done += "; the save it replaced is kept as " + shown(kept);
  return {0, done};
}

}  // namespace

}  // namespace app
