/*
 * Changes the shared PlayerSettings in place, pushes the volumes and the interface scale to the
 * engine and writes the changed rows to the store. load replaces the settings as a whole with what
 * the save gives, then applies them. Single changes go through set or setKeys, which return early
 * when nothing differs. The steering mode bypasses all this and lives in ZuGameManager's flags.
 */
#include "game/settings/SettingsController.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/store/IntStore.h"
#include "engine/store/SettingsTable.h"
#include "engine/ui/Canvas.h"
#include "engine/vehicle/SteeringSettings.h"
#include "game/level/ZuGameManager.h"
#include "game/settings/QualityChoice.h"

namespace game::settings {

SettingsController::SettingsController(engine::Engine& engine, PlayerSettings& settings, engine::IntStore* store)
    : engine_(engine), settings_(settings), store_(store) {}

void SettingsController::load() {
  if (store_) settings_ = settingsFromRows(engine::SettingsTable(*store_).rows(), engine_.log());
  apply();
}

float SettingsController::gainOf(int32_t volume) {
  const float v = static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f;
  // Volume 50 gives 0.5 squared, a gain of 0.25; 0 stays 0 and 100 stays 1.
  return v * v;
}

void SettingsController::apply() {
  if (auto* audio = engine_.service<engine::audio::AudioSystem>()) {
    using engine::audio::Bus;
    audio->setBusGain(Bus::Music, gainOf(settings_.musicVolume));
    // The running engine is an effect like any other to the player.
    audio->setBusGain(Bus::Effects, gainOf(settings_.effectsVolume));
    audio->setBusGain(Bus::Engine, gainOf(settings_.effectsVolume));
  }
  if (auto* ui = engine_.service<engine::ui::InterfaceScale>())
    ui->factor = static_cast<float>(std::clamp(settings_.uiScale, 75, 150)) / 100.0f;
}

void SettingsController::set(const SettingKey& key, int32_t value) {
  const int32_t v = key.clamp(value);
  // Compared after clamping: 120 for a volume already at 100 neither applies nor saves.
  if (key.get(settings_) == v) return;
  key.set(settings_, v);
  // A preset brings its render scale, draw distance and decoration with it
  // (Auto keeps what the player had), and they are kept with it.
  const bool preset = key.name == "quality";
  // Has to come before the rows are written below, which read the followers back from settings_.
  if (preset) choosePreset(settings_, static_cast<QualityPreset>(v));
  apply();
  if (!store_) return;
  engine::SettingsTable table(*store_);
  table.set(key.name, v);
  if (preset)
    for (std::string_view follower : {"render_scale", "draw_distance", "decoration_density"})
      if (const SettingKey* k = findSettingKey(follower)) table.set(k->name, k->get(settings_));
}

bool SettingsController::set(std::string_view name, int32_t value) {
  const SettingKey* key = findSettingKey(name);
  if (!key) return false;
  set(*key, value);
  return true;
}

void SettingsController::setKeys(const engine::KeyBindings& keys) {
  if (settings_.keys == keys) return;
  // Both lists come in table order, so the same index is the same slot and comparing them finds
  // the rows to write. There is no apply here: ControlsApplier hands the provided settings' keys
  // to the engine each frame.
  const auto before = rowsOf(settings_);
  settings_.keys = keys;
  if (!store_) return;
  const auto after = rowsOf(settings_);
  store_->transaction([&] {
    engine::SettingsTable table(*store_);
    for (std::size_t i = 0; i < after.size() && i < before.size(); ++i)
      if (after[i] != before[i]) table.set(after[i].first, after[i].second);
    return true;
  });
}

SteeringMode SettingsController::steeringMode() {
  // Tested first because Wheel sets both flags; isaccelator alone means Tilt.
  if (ZuGameManager::issteering) return SteeringMode::Wheel;
  return ZuGameManager::isaccelator ? SteeringMode::Tilt : SteeringMode::Arrows;
}

void SettingsController::setSteeringMode(SteeringMode mode) {
  // The same flags and switches the gameplay screen's control switch sets.
  ZuGameManager::isaccelator = mode != SteeringMode::Arrows;
  ZuGameManager::issteering = mode == SteeringMode::Wheel;
  if (auto* steering = engine_.service<engine::vehicle::SteeringSettings>()) {
    // At most one switch is on; Arrows leaves both off.
    steering->tiltSteering = mode == SteeringMode::Tilt;
    steering->steeringWheel = mode == SteeringMode::Wheel;
  }
}

}  // namespace game::settings
