#pragma once
// Where the game keeps the player's files, following the XDG base directory
// rules: $XDG_DATA_HOME/<app> for saves, $XDG_CONFIG_HOME/<app> for settings,
// with $HOME/.local/share and $HOME/.config as their defaults.
//
// Only an absolute XDG path counts: an empty or relative one is ignored (the
// rules say so, and an empty one must never turn into the root folder). With
// no usable HOME either, the files go to .<app> in the current folder so the
// game still runs from a bare environment.
#include <filesystem>
#include <functional>
#include <string_view>

namespace platform {

// Looks up an environment variable the way std::getenv does: null when unset.
using EnvLookup = std::function<const char*(const char*)>;

std::filesystem::path userDataDir(std::string_view app = "skyjeep");
std::filesystem::path userDataDir(const EnvLookup& env, std::string_view app = "skyjeep");

std::filesystem::path userConfigDir(std::string_view app = "skyjeep");
std::filesystem::path userConfigDir(const EnvLookup& env, std::string_view app = "skyjeep");

// The user's documents folder, where the game writes a save for carrying to
// another device: $XDG_DOCUMENTS_DIR when absolute, else $HOME/Documents (as
// the player's file manager names it), else the current folder.
std::filesystem::path userDocumentsDir();
std::filesystem::path userDocumentsDir(const EnvLookup& env);

// The Player record file inside a data folder.
std::filesystem::path saveFilePath(const std::filesystem::path& dataDir);
// The debug log file beside it.
std::filesystem::path logFilePath(const std::filesystem::path& dataDir);

}  // namespace platform
