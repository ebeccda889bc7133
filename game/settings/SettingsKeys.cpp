/*
 * Keeps one table of named settings, each with its range and a pair of functions that read and
 * write the field as an int32_t, so loading, saving and import checks all walk the same list.
 * Reading a save starts from the defaults, clamps known rows and logs what it cannot use. The
 * import checks apply the same ranges and the same test for doubled keys, but return the reason as
 * text and leave the refusal to the caller.
 */
#include "game/settings/SettingsKeys.h"

#include <array>
#include <type_traits>

#include "engine/core/Log.h"

namespace game::settings {
namespace {

// The field is a template argument, so each instance is an ordinary function whose address fits
// SettingKey's plain function pointers, and the table can be constexpr.
template <auto Field>
int32_t read(const PlayerSettings& s) {
  return static_cast<int32_t>(s.*Field);
}

// Expects a value already clamped: the cast to an enum checks nothing.
template <auto Field>
void write(PlayerSettings& s, int32_t v) {
  using T = std::remove_cvref_t<decltype(s.*Field)>;
  if constexpr (std::is_same_v<T, bool>)
    s.*Field = v != 0;
  else
    s.*Field = static_cast<T>(v);
}

// The range has to be kept in step with the field's type by hand: quality takes 0..3 because
// QualityPreset ends at High = 3.
template <auto Field>
constexpr SettingKey key(std::string_view name, int32_t min, int32_t max) {
  return {name, &read<Field>, &write<Field>, min, max};
}

// A key binding's slot: the key's number, 0 for an empty slot.
template <engine::Action A, std::size_t Slot>
int32_t readKey(const PlayerSettings& s) {
  return static_cast<int32_t>(s.keys.of(A)[Slot]);
}

template <engine::Action A, std::size_t Slot>
void writeKey(PlayerSettings& s, int32_t v) {
  // Assigned as it stands: bind() would swap a key seen twice, and a save
  // holding a key twice falls back to the defaults as a whole.
  s.keys.keys[static_cast<std::size_t>(A)][Slot] = static_cast<engine::Key>(v);
}

template <engine::Action A, std::size_t Slot>
constexpr SettingKey keySlot(std::string_view name) {
  // The phone's back key (64) is no desktop key and cannot be bound.
  return {name, &readKey<A, Slot>, &writeKey<A, Slot>, 0, 63};
}

using P = PlayerSettings;
using engine::Action;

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
    keySlot<Action::Accelerate, 0>("key.accelerate.0"),
    keySlot<Action::Accelerate, 1>("key.accelerate.1"),
    keySlot<Action::Brake, 0>("key.brake.0"),
    keySlot<Action::Brake, 1>("key.brake.1"),
    keySlot<Action::Left, 0>("key.left.0"),
    keySlot<Action::Left, 1>("key.left.1"),
    keySlot<Action::Right, 0>("key.right.0"),
    keySlot<Action::Right, 1>("key.right.1"),
    keySlot<Action::Handbrake, 0>("key.handbrake.0"),
    keySlot<Action::Handbrake, 1>("key.handbrake.1"),
    keySlot<Action::Camera, 0>("key.camera.0"),
    keySlot<Action::Camera, 1>("key.camera.1"),
    keySlot<Action::Pause, 0>("key.pause.0"),
    keySlot<Action::Pause, 1>("key.pause.1"),
};

// The key bound to two slots, which a hand-edited save could hold; Unknown when none is.
engine::Key keyUsedTwice(const engine::KeyBindings& b) {
  std::array<bool, 64> seen{};
  for (const auto& slots : b.keys)
    for (engine::Key k : slots) {
      const auto i = static_cast<std::size_t>(k);
      // Empty slots may repeat, and a number past the array has no flag to look up.
      if (k == engine::Key::Unknown || i >= seen.size()) continue;
      if (seen[i]) return k;
      seen[i] = true;
    }
  return engine::Key::Unknown;
}

}  // namespace

std::span<const SettingKey> settingKeys() { return kKeys; }

// An exact match by linear search. The pointer leads into the static table, so it stays valid.
const SettingKey* findSettingKey(std::string_view name) {
  for (const SettingKey& k : kKeys)
    if (k.name == name) return &k;
  return nullptr;
}

PlayerSettings settingsFromRows(const StoredRows& rows, engine::DebugLog& log) {
  // Settings without a row keep these defaults, and of two rows with one name the later wins.
  PlayerSettings s;
  for (const auto& [name, value] : rows) {
    const SettingKey* k = findSettingKey(name);
    if (!k) {
      log.write("settings: the save holds \"" + engine::logSafe(name, 60) + "\", which is no setting; ignored");
      continue;
    }
    // The clamp takes the stored 64-bit value before it is narrowed: 4294967301 as a volume
    // becomes 100, where a plain cast would give 5.
    const int32_t v = k->clamp(value);
    if (v != value)
      log.write("settings: \"" + std::string(k->name) + "\" holds " + std::to_string(value) + ", outside " +
                std::to_string(k->min) + ".." + std::to_string(k->max) + "; using " + std::to_string(v));
    k->set(s, v);
  }
  // Checked only after all rows are in, since slots arrive one at a time. A slot without a row
  // still holds its default key, so a stored key can clash with that too. The bindings are reset
  // together; the other settings stay as read.
  if (keyUsedTwice(s.keys) != engine::Key::Unknown) {
    log.write("settings: the save binds one key to two actions; using the default keys");
    s.keys = engine::KeyBindings{};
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
  // Compared as 64-bit, so a huge number is refused and not wrapped into range.
  if (value < k->min || value > k->max)
    return "the setting '" + std::string(k->name) + "' holds " + std::to_string(value) + ", outside " +
           std::to_string(k->min) + ".." + std::to_string(k->max);
  return {};
}

std::string settingsError(const std::vector<std::pair<std::string, int32_t>>& rows) {
  PlayerSettings s;
  // Built on the defaults as in settingsFromRows, so a clash with a default key is found here too.
  // Unknown names are passed over; settingRowError is what reports them.
  for (const auto& [name, value] : rows)
    if (const SettingKey* k = findSettingKey(name)) k->set(s, k->clamp(value));
  if (const engine::Key k = keyUsedTwice(s.keys); k != engine::Key::Unknown)
    return "its settings bind the key " + std::string(engine::keyName(k)) + " twice";
  return {};
}

}  // namespace game::settings
