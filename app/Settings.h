#pragma once
// The settings file: the addresses and names the game shows or opens, the
// five ad identifiers and how our ad network stand-ins behave. JSON, in the
// per-user config folder (or the file given with --settings).
//
// A missing file means the defaults. A file that does not parse, or a value
// of the wrong kind, gets one message naming the file, the line and the key,
// and the game starts on the defaults; an address that is not http or https
// is refused with a message and its default kept.
#include <filesystem>
#include <string>

#include "game/GameSettings.h"
#include "platform/ads/StandIn.h"

namespace app {

struct Settings {
  game::GameSettings game;
  platform::ads::StandInBehaviour ads;
};

struct SettingsLoad {
  Settings settings;
  std::string message;  // empty when the file was missing or read cleanly
};

// Reads the file. The text form is for tests.
SettingsLoad loadSettings(const std::filesystem::path& file);
SettingsLoad parseSettings(const std::string& text, const std::string& fileName);

// The default settings file: platform::userConfigDir() / "settings.json".
std::filesystem::path defaultSettingsPath();

}  // namespace app
