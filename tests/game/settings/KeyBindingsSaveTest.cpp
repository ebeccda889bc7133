// The desktop's key bindings in the save: a rebinding is there after a
// restart exactly (the key it took from another action included), and a save
// that binds one key twice, which nothing of the game writes, plays on the
// default keys with a line in the log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/store/IntStore.h"
#include "engine/store/SettingsTable.h"
#include "game/settings/SettingsController.h"
#include "tests/kit/TestDir.h"

namespace fs = std::filesystem;
using engine::Action;
using engine::Key;
using engine::KeyBindings;

namespace {

fs::path tempSave() {
  const fs::path dir = kit::freshTestDir("keys");
  return dir / "record.db";
}

// One launch, as far as the settings go.
struct Session {
  engine::Engine engine;
  std::unique_ptr<engine::IntStore> store;
  game::PlayerSettings settings;
  game::settings::SettingsController controller;

  explicit Session(const fs::path& file)
      : store(engine::IntStore::open(file, engine.log())), controller(engine, settings, store.get()) {
    controller.load();
  }
  bool logged(const std::string& part) const {
    for (const auto& l : engine.log().lines())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

struct Bind {
  Action action;
  std::size_t slot;
  Key key;
};

struct Rebinding {
  const char* name;
  std::vector<Bind> binds;
};

class KeysAcrossARestart : public ::testing::TestWithParam<Rebinding> {};

TEST_P(KeysAcrossARestart, AreAsTheRebindingLeftThem) {
  const fs::path file = tempSave();
  KeyBindings want;
  {
    Session s(file);
    for (const Bind& b : GetParam().binds) {
      KeyBindings k = s.controller.settings().keys;
      k.bind(b.action, b.slot, b.key);
      s.controller.setKeys(k);
      want.bind(b.action, b.slot, b.key);
    }
    ASSERT_EQ(s.settings.keys, want);
    ASSERT_NE(want, KeyBindings{});
  }
  Session again(file);
  EXPECT_EQ(again.settings.keys, want);
  EXPECT_FALSE(again.logged("default keys"));
  fs::remove_all(file.parent_path());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeysAcrossARestart,
    ::testing::Values(
        Rebinding{"AFreeKey", {{Action::Accelerate, 0, Key::I}}},
        // Down was the brake's: the brake takes Up in its place, and both reach the save.
        Rebinding{"AKeyAnotherActionHad", {{Action::Accelerate, 0, Key::Down}}},
        Rebinding{"IntoAnEmptySlotTakingAnotherActionsKey", {{Action::Pause, 1, Key::S}}},
        Rebinding{"TheActionsOtherSlot", {{Action::Left, 0, Key::A}}},
        Rebinding{"SeveralInARow",
                  {{Action::Handbrake, 0, Key::LeftShift}, {Action::Camera, 1, Key::F12}, {Action::Right, 1, Key::L},
                   {Action::Camera, 0, Key::Space}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeysAcrossARestart, TheSaveNeverHoldsAKeyTwice) {
  const fs::path file = tempSave();
  Session s(file);
  KeyBindings k = s.controller.settings().keys;
  k.bind(Action::Accelerate, 0, Key::Down);
  s.controller.setKeys(k);
  // What the save holds, read as rows: the swap reached it whole.
  std::map<std::string, int64_t> rows;
  for (const auto& [key, value] : engine::SettingsTable(*s.store).rows()) rows[key] = value;
  EXPECT_EQ(rows["key.accelerate.0"], static_cast<int64_t>(Key::Down));
  EXPECT_EQ(rows["key.brake.0"], static_cast<int64_t>(Key::Up));
  fs::remove_all(file.parent_path());
}

struct Edited {
  const char* name;
  std::vector<std::pair<const char*, Key>> rows;
  bool defaults;  // the save plays on the default keys
};

class EditedKeys : public ::testing::TestWithParam<Edited> {};

TEST_P(EditedKeys, AKeyBoundTwiceFallsBackToTheDefaults) {
  const Edited c = GetParam();
  const fs::path file = tempSave();
  {
    engine::DebugLog log;
    auto store = engine::IntStore::open(file, log);
    for (const auto& [key, k] : c.rows) engine::SettingsTable(*store).set(key, static_cast<int32_t>(k));
    engine::SettingsTable(*store).set("music_volume", 30);
  }
  Session s(file);
  EXPECT_EQ(s.settings.keys == KeyBindings{}, c.defaults);
  EXPECT_EQ(s.logged("binds one key to two actions; using the default keys"), c.defaults);
  // The other settings are read all the same.
  EXPECT_EQ(s.settings.musicVolume, 30);
  fs::remove_all(file.parent_path());
}

INSTANTIATE_TEST_SUITE_P(
    Saves, EditedKeys,
    ::testing::Values(Edited{"TwoActions", {{"key.accelerate.0", Key::Q}, {"key.brake.0", Key::Q}}, true},
                      // W stays the accelerator's second key: Up is now bound twice.
                      Edited{"OverADefault", {{"key.left.1", Key::Up}}, true},
                      Edited{"BothSlotsOfOneAction", {{"key.camera.0", Key::X}, {"key.camera.1", Key::X}}, true},
                      Edited{"EveryKeyOnce", {{"key.camera.0", Key::X}, {"key.pause.1", Key::P}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
