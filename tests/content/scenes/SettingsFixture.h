#pragma once
// The player's settings as the app provides them, for scene tests: the shared
// settings, the interface scale and the controller, writing to the test
// game's save.
#include "engine/core/Engine.h"
#include "engine/store/IntStore.h"
#include "engine/ui/Canvas.h"
#include "game/settings/SettingsController.h"

namespace settingsfixture {

struct PlayerSettingsKit {
  game::PlayerSettings settings;
  engine::ui::InterfaceScale interfaceScale;
  game::settings::SettingsController controller;
  engine::Engine& engine;

  PlayerSettingsKit(engine::Engine& e, engine::IntStore* store) : controller(e, settings, store), engine(e) {
    e.provide<game::PlayerSettings>(&settings);
    e.provide<engine::ui::InterfaceScale>(&interfaceScale);
    e.provide<game::settings::SettingsController>(&controller);
    controller.load();
  }
  ~PlayerSettingsKit() {
    engine.provide<game::PlayerSettings>(nullptr);
    engine.provide<engine::ui::InterfaceScale>(nullptr);
    engine.provide<game::settings::SettingsController>(nullptr);
  }
  PlayerSettingsKit(const PlayerSettingsKit&) = delete;
  PlayerSettingsKit& operator=(const PlayerSettingsKit&) = delete;
  void set(const char* key, int32_t v) { controller.set(*game::settings::findSettingKey(key), v); }
};

}  // namespace settingsfixture
