// The settings controller: what the player sets is kept across a restart and
// applied at once and at launch; the music and the effects reach their own
// buses of the mixer; what a save holds out of range is clamped (and an
// unknown key ignored) with a line in the log; the steering mode flips the
// same switches the gameplay screen's switch does and is never saved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/store/IntStore.h"
#include "engine/store/SettingsTable.h"
#include "engine/ui/Canvas.h"
#include "engine/vehicle/SteeringSettings.h"
#include "game/level/ZuGameManager.h"
#include "game/settings/QualityChoice.h"
#include "game/settings/SettingsController.h"
#include "tests/kit/TestDir.h"

namespace fs = std::filesystem;
using engine::audio::Bus;
using game::settings::SettingsController;
using game::settings::SteeringMode;

namespace {

fs::path tempSave() {
  const fs::path dir = kit::freshTestDir("settings");
  return dir / "record.db";
}

// One launch of the game, as far as the settings go: the engine, the save,
// the mixer and the switches the settings drive.
struct Session {
  engine::Engine engine;
  std::unique_ptr<engine::IntStore> store;
  engine::audio::AudioSystem audio;
  engine::ui::InterfaceScale interfaceScale;
  engine::vehicle::SteeringSettings steering;
  game::PlayerSettings settings;
  SettingsController controller;

  explicit Session(const fs::path& file)
      : store(engine::IntStore::open(file, engine.log())), controller(engine, settings, store.get()) {
    audio.install(engine);
    engine.provide<engine::ui::InterfaceScale>(&interfaceScale);
    engine.provide<engine::vehicle::SteeringSettings>(&steering);
    controller.load();
  }
  ~Session() { engine.removeModule(audio); }
  const game::settings::SettingKey& key(const char* name) { return *game::settings::findSettingKey(name); }
  void set(const char* name, int32_t v) { controller.set(key(name), v); }
};

}  // namespace

TEST(SettingsController, WhatIsSetIsKeptAcrossARestartAndAppliedAtLaunch) {
  const fs::path file = tempSave();
  {
    Session first(file);
    first.set("music_volume", 30);
    first.set("effects_volume", 60);
    first.set("ui_scale", 125);
    first.set("camera", 2);
    first.set("left_handed", 1);
    // Applied at once, before any restart.
    EXPECT_FLOAT_EQ(first.audio.busGain(Bus::Music), SettingsController::gainOf(30));
    EXPECT_FLOAT_EQ(first.interfaceScale.factor, 1.25f);
  }
  Session again(file);
  EXPECT_EQ(again.settings.musicVolume, 30);
  EXPECT_EQ(again.settings.effectsVolume, 60);
  EXPECT_EQ(again.settings.uiScale, 125);
  EXPECT_EQ(again.settings.camera, game::CameraMode::Bumper);
  EXPECT_TRUE(again.settings.leftHanded);
  EXPECT_FALSE(again.settings.oneThumb);
  EXPECT_FLOAT_EQ(again.audio.busGain(Bus::Music), SettingsController::gainOf(30));
  EXPECT_FLOAT_EQ(again.audio.busGain(Bus::Effects), SettingsController::gainOf(60));
  EXPECT_FLOAT_EQ(again.interfaceScale.factor, 1.25f);
  fs::remove_all(file.parent_path());
}

TEST(SettingsController, MusicAndEffectsReachTheirOwnBuses) {
  const fs::path file = tempSave();
  Session s(file);
  const struct {
    const char* key;
    int32_t value;
    float music, effects, engineBus;
  } steps[] = {
      {"music_volume", 50, 0.25f, 1.0f, 1.0f},
      // The running engine is one of the effects.
      {"effects_volume", 20, 0.25f, 0.04f, 0.04f},
      {"music_volume", 0, 0.0f, 0.04f, 0.04f},
      {"effects_volume", 100, 0.0f, 1.0f, 1.0f},
  };
  for (const auto& step : steps) {
    s.set(step.key, step.value);
    EXPECT_FLOAT_EQ(s.audio.busGain(Bus::Music), step.music) << step.key << " " << step.value;
    EXPECT_FLOAT_EQ(s.audio.busGain(Bus::Effects), step.effects) << step.key << " " << step.value;
    EXPECT_FLOAT_EQ(s.audio.busGain(Bus::Engine), step.engineBus) << step.key << " " << step.value;
  }
  // The volumes leave the sound switch's pause alone.
  EXPECT_FALSE(s.audio.paused());
  fs::remove_all(file.parent_path());
}

TEST(SettingsController, ValuesOutOfRangeAreClampedAndUnknownKeysIgnoredSayingSo) {
  const fs::path file = tempSave();
  {
    engine::DebugLog log;
    auto store = engine::IntStore::open(file, log);
    engine::SettingsTable t(*store);
    t.set("music_volume", 250);
    t.set("ui_scale", 10);
    t.set("camera", -4);
    t.set("one_thumb", 7);
    t.set("turbo\x1b[2J", 1);
  }
  Session s(file);
  const struct {
    int32_t got, want;
    const char* says;
  } cases[] = {
      {s.settings.musicVolume, 100, "\"music_volume\" holds 250, outside 0..100; using 100"},
      {s.settings.uiScale, 75, "\"ui_scale\" holds 10, outside 75..150; using 75"},
      {static_cast<int32_t>(s.settings.camera), 0, "\"camera\" holds -4, outside 0..2; using 0"},
      {s.settings.oneThumb ? 1 : 0, 1, "\"one_thumb\" holds 7, outside 0..1; using 1"},
      {s.settings.effectsVolume, game::PlayerSettings{}.effectsVolume, "\"turbo\\x1b[2J\", which is no setting; ignored"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.got, c.want) << c.says;
    EXPECT_TRUE(s.engine.log().contains(c.says)) << c.says;
  }
  EXPECT_FALSE(s.engine.log().contains("\x1b"));
  // The panel's steps are clamped the same way.
  s.set("ui_scale", 175);
  EXPECT_EQ(s.settings.uiScale, 150);
  s.set("tilt_sensitivity", 0);
  EXPECT_EQ(s.settings.tiltSensitivity, 50);
  fs::remove_all(file.parent_path());
}

TEST(SettingsController, TheSteeringModeFlipsTheGameplaySwitchesAndIsNeverSaved) {
  const fs::path file = tempSave();
  Session s(file);
  const struct {
    SteeringMode mode;
    bool isaccelator, issteering, tilt, wheel;
  } cases[] = {
      {SteeringMode::Tilt, true, false, true, false},
      {SteeringMode::Wheel, true, true, false, true},
      {SteeringMode::Arrows, false, false, false, false},
      {SteeringMode::Wheel, true, true, false, true},
  };
  for (const auto& c : cases) {
    s.controller.setSteeringMode(c.mode);
    const int m = static_cast<int>(c.mode);
    EXPECT_EQ(game::ZuGameManager::isaccelator, c.isaccelator) << m;
    EXPECT_EQ(game::ZuGameManager::issteering, c.issteering) << m;
    EXPECT_EQ(s.steering.tiltSteering, c.tilt) << m;
    EXPECT_EQ(s.steering.steeringWheel, c.wheel) << m;
    EXPECT_EQ(SettingsController::steeringMode(), c.mode);
  }
  for (const auto& [key, value] : engine::SettingsTable(*s.store).rows())
    EXPECT_EQ(key.find("steer"), std::string::npos) << key;
  game::ZuGameManager::isaccelator = false;
  game::ZuGameManager::issteering = false;
  fs::remove_all(file.parent_path());
}

// Picking a preset on the panel brings its three values with it, at once and
// across a restart; Auto keeps what the player had.
TEST(SettingsController, APresetBringsItsValuesAndKeepsThem) {
  const fs::path file = tempSave();
  {
    Session first(file);
    first.set("render_scale", 90);
    first.set("quality", static_cast<int32_t>(game::QualityPreset::Low));
    const game::QualityValues low = game::presetValues(game::QualityPreset::Low);
    EXPECT_EQ(first.settings.renderScale, low.renderScale);
    EXPECT_EQ(first.settings.drawDistance, low.drawDistance);
    EXPECT_EQ(first.settings.decorationDensity, low.decorationDensity);
    first.set("decoration_density", 55);
    first.set("quality", static_cast<int32_t>(game::QualityPreset::Auto));
    EXPECT_EQ(first.settings.decorationDensity, 55) << "Auto took away what the player had set";
  }
  Session again(file);
  const game::QualityValues low = game::presetValues(game::QualityPreset::Low);
  EXPECT_EQ(again.settings.quality, game::QualityPreset::Auto);
  EXPECT_EQ(again.settings.renderScale, low.renderScale);
  EXPECT_EQ(again.settings.drawDistance, low.drawDistance);
  EXPECT_EQ(again.settings.decorationDensity, 55);
  fs::remove_all(file.parent_path());
}
