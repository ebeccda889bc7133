#pragma once
// How each setting is named in the save's settings table, and the values it
// may hold. One table (SettingsKeys.cpp) lists them all: adding a setting is
// one line there. Reading the table is forgiving (a value out of range is
// clamped, an unknown key ignored, each with a log line); importing a save is
// not (settingRowError refuses what reading would have to mend).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/settings/PlayerSettings.h"

namespace engine {
class DebugLog;
}

namespace game::settings {

struct SettingKey {
  std::string_view name;
  int32_t (*get)(const PlayerSettings&);
  void (*set)(PlayerSettings&, int32_t);
  int32_t min = 0;
  int32_t max = 0;

  int32_t clamp(int64_t v) const { return static_cast<int32_t>(v < min ? min : v > max ? max : v); }
};

// Every setting kept in the save, in the order the table lists them.
std::span<const SettingKey> settingKeys();
// The key of that name; null when there is none.
const SettingKey* findSettingKey(std::string_view name);

using StoredRows = std::vector<std::pair<std::string, int64_t>>;

// The settings as read from the save: each known key's value, clamped into
// its range; anything else logged (made safe) and left at its default.
PlayerSettings settingsFromRows(const StoredRows& rows, engine::DebugLog& log);
// Every setting as a row, in table order.
std::vector<std::pair<std::string, int32_t>> rowsOf(const PlayerSettings& s);
// Why a row from an imported file cannot be a setting, or empty.
std::string settingRowError(std::string_view key, int64_t value);
// Why an imported file's settings, each row valid, cannot stand together (a
// key bound twice, which reading would replace with the default keys), or empty.
std::string settingsError(const std::vector<std::pair<std::string, int32_t>>& rows);

}  // namespace game::settings
