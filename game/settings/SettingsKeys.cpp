#include "game/settings/SettingsKeys.h"

#include <type_traits>

#include "engine/core/Log.h"

namespace game::settings {
namespace {

template <auto Field>
int32_t read(const PlayerSettings& s) {
  return static_cast<int32_t>(s.*Field);
}

template <auto Field>
void write(PlayerSettings& s, int32_t v) {
  using T = std::remove_cvref_t<decltype(s.*Field)>;
  if constexpr (std::is_same_v<T, bool>)
    s.*Field = v != 0;
  else
    s.*Field = static_cast<T>(v);
}

template <auto Field>
constexpr SettingKey key(std::string_view name, int32_t min, int32_t max) {
  return {name, &read<Field>, &write<Field>, min, max};
}

using P = PlayerSettings;

// The steering mode is no part of this: it lasts for the process only.
constexpr SettingKey kKeys[] = {
    key<&P::musicVolume>("music_volume", 0, 100),
    key<&P::effectsVolume>("effects_volume", 0, 100),
    key<&P::quality>("quality", 0, 3),
    key<&P::renderScale>("render_scale", 50, 100),
    key<&P::drawDistance>("draw_distance", 40, 100),
    key<&P::decorationDensity>("decoration_density", 0, 100),
    key<&P::tiltSensitivity>("tilt_sensitivity", 50, 200),
    key<&P::oneThumb>("one_thumb", 0, 1),
    key<&P::leftHanded>("left_handed", 0, 1),
    key<&P::camera>("camera", 0, 2),
    key<&P::uiScale>("ui_scale", 75, 150),
    key<&P::colourBlind>("colour_blind", 0, 1),
    key<&P::showGhost>("show_ghost", 0, 1),
};

}  // namespace

std::span<const SettingKey> settingKeys() { return kKeys; }

const SettingKey* findSettingKey(std::string_view name) {
  for (const SettingKey& k : kKeys)
    if (k.name == name) return &k;
  return nullptr;
}

PlayerSettings settingsFromRows(const StoredRows& rows, engine::DebugLog& log) {
  PlayerSettings s;
  for (const auto& [name, value] : rows) {
    const SettingKey* k = findSettingKey(name);
    if (!k) {
      log.write("settings: the save holds \"" + engine::logSafe(name, 60) + "\", which is no setting; ignored");
      continue;
    }
    const int32_t v = k->clamp(value);
    if (v != value)
      log.write("settings: \"" + std::string(k->name) + "\" holds " + std::to_string(value) + ", outside " +
                std::to_string(k->min) + ".." + std::to_string(k->max) + "; using " + std::to_string(v));
    k->set(s, v);
  }
  return s;
}

std::vector<std::pair<std::string, int32_t>> rowsOf(const PlayerSettings& s) {
  std::vector<std::pair<std::string, int32_t>> out;
  for (const SettingKey& k : kKeys) out.emplace_back(std::string(k.name), k.get(s));
  return out;
}

std::string settingRowError(std::string_view key, int64_t value) {
  const SettingKey* k = findSettingKey(key);
  if (!k) return "it holds the setting '" + engine::logSafe(key, 60) + "', which this Skyjeep does not have";
  if (value < k->min || value > k->max)
    return "the setting '" + std::string(k->name) + "' holds " + std::to_string(value) + ", outside " +
           std::to_string(k->min) + ".." + std::to_string(k->max);
  return {};
}

}  // namespace game::settings
