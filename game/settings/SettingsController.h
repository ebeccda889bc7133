#pragma once
// The one place a setting changes: the settings panel, the camera's C key and
// an imported save all come here. A change is clamped into its range, takes
// effect at once (the mixer's bus gains, the interface scale; the renderer,
// the on-screen controls and the camera read the shared PlayerSettings where
// they use it) and is written to the save's settings table as it is made.
//
// The steering mode is the exception: like the switch on the gameplay
// screen, it lives in the gameplay manager's two flags for the life of the
// process and is never saved.
//
// The app owns one, provided as engine.service<game::settings::SettingsController>().
#include <cstdint>
#include <string_view>

#include "game/settings/PlayerSettings.h"
#include "game/settings/SettingsKeys.h"

namespace engine {
class Engine;
class IntStore;
}  // namespace engine

namespace game::settings {

enum class SteeringMode { Arrows = 0, Tilt = 1, Wheel = 2 };

class SettingsController {
 public:
  // Without a store the settings last for the session only.
  SettingsController(engine::Engine& engine, PlayerSettings& settings, engine::IntStore* store);

  // Reads the save's settings (clamping what is out of range) and applies them.
  void load();
  // Applies what the settings say now to the mixer and the interface.
  void apply();

  const PlayerSettings& settings() const { return settings_; }
  int32_t get(const SettingKey& key) const { return key.get(settings_); }
  // Clamps, applies and saves; writes nothing when the value is unchanged.
  void set(const SettingKey& key, int32_t value);
  // The same by the key's name; false when there is no such setting.
  bool set(std::string_view name, int32_t value);

  // The desktop's keys, as a rebinding left them. The slots that changed
  // (a rebinding moves up to two keys: the swap) reach the save in one
  // transaction, so it never holds a key twice.
  void setKeys(const engine::KeyBindings& keys);

  static SteeringMode steeringMode();
  void setSteeringMode(SteeringMode mode);

  // The bus gain a volume of 0..100 gives: the ear hears loudness roughly as
  // the square of the gain, so the slider's middle sounds like half.
  static float gainOf(int32_t volume);

 private:
  engine::Engine& engine_;
  PlayerSettings& settings_;
  engine::IntStore* store_;
};

}  // namespace game::settings
