/*
 * Builds the player's folder paths from environment variables, with the current folder as the last
 * resort. Data and config share resolve and differ only in the variable and default they pass,
 * while documents follows its own chain without an app folder. The functions only compute paths:
 * none of them creates a folder or checks that it exists.
 */
#include "platform/DataFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

// The variable's value as a path when it is set to an absolute path.
fs::path absoluteVar(const EnvLookup& env, const char* name) {
  const char* value = env(name);
  if (!value || !*value) return {};
  fs::path p(value);
  return p.is_absolute() ? p : fs::path{};
}

// With app "skyjeep", HOME set to /home/u and no usable XDG value, the data folder is
// /home/u/.local/share/skyjeep.
fs::path resolve(const EnvLookup& env, const char* xdgVar, const char* homeDefault, std::string_view app) {
  const fs::path leaf{std::string(app)};
  if (fs::path xdg = absoluteVar(env, xdgVar); !xdg.empty()) return xdg / leaf;
  if (fs::path home = absoluteVar(env, "HOME"); !home.empty()) return home / homeDefault / leaf;
  const fs::path hidden{"." + std::string(app)};
  // The error_code form reports a deleted or unreadable current folder without throwing, and the
  // relative name is then returned.
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  return ec ? hidden : cwd / hidden;
}

const char* realEnv(const char* name) { return std::getenv(name); }

}  // namespace

std::filesystem::path userDataDir(std::string_view app) { return userDataDir(realEnv, app); }

std::filesystem::path userDataDir(const EnvLookup& env, std::string_view app) {
  return resolve(env, "XDG_DATA_HOME", ".local/share", app);
}

std::filesystem::path userConfigDir(std::string_view app) { return userConfigDir(realEnv, app); }

std::filesystem::path userConfigDir(const EnvLookup& env, std::string_view app) {
  return resolve(env, "XDG_CONFIG_HOME", ".config", app);
}

std::filesystem::path userDocumentsDir() { return userDocumentsDir(realEnv); }

std::filesystem::path userDocumentsDir(const EnvLookup& env) {
  if (fs::path xdg = absoluteVar(env, "XDG_DOCUMENTS_DIR"); !xdg.empty()) return xdg;
  if (fs::path home = absoluteVar(env, "HOME"); !home.empty()) return home / "Documents";
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  return ec ? fs::path(".") : cwd;
}

std::filesystem::path saveFilePath(const std::filesystem::path& dataDir) { return dataDir / "record.db"; }

std::filesystem::path logFilePath(const std::filesystem::path& dataDir) { return dataDir / "skyjeep.log"; }

}  // namespace platform
