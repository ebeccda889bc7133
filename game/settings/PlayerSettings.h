#pragma once
// The player's own choices from the settings panel: volumes, picture quality,
// controls, camera, interface. Unlike the Player record (game/record), these
// are no part of the game's progress: they live in a table of their own in
// the save file, so they travel with an exported save but never mix with the
// record's keys.
//
// The app owns one PlayerSettings for the life of the process and hands it to
// the engine with engine.provide<game::PlayerSettings>(&settings). Whoever
// applies a setting (the mixer's bus gains, the renderer's quality, the
// on-screen controls, the camera) reads it where it is used, so a change on
// the panel takes effect at once; the panel writes each change to the save
// as it is made.
#include <cstdint>

#include "engine/core/KeyBindings.h"

namespace game {

enum class QualityPreset : int32_t { Auto = 0, Low = 1, Medium = 2, High = 3 };
enum class CameraMode : int32_t { Follow = 0, Far = 1, Bumper = 2 };

struct PlayerSettings {
  // Sound, 0 to 100 each. The menu's sound switch still mutes everything.
  int32_t musicVolume = 80;
  int32_t effectsVolume = 100;

  // Picture. Auto picks Low, Medium or High from the device's memory and the
  // frame times of the first levels played; the three values below follow the
  // preset unless the player moves them.
  QualityPreset quality = QualityPreset::Auto;
  int32_t renderScale = 100;        // percent of the window the 3D view is drawn at, 50..100
  int32_t drawDistance = 100;       // percent of the full far plane, 40..100
  int32_t decorationDensity = 100;  // percent of the scenery placed around the track, 0..100

  // Controls.
  int32_t tiltSensitivity = 100;  // percent, 50..200
  bool oneThumb = false;          // the jeep accelerates by itself; the brake pedal still brakes and reverses
  bool leftHanded = false;        // the on-screen controls mirrored left to right
  engine::KeyBindings keys;       // the desktop's keys: two per action, Key::Unknown for none

  // Camera and interface.
  CameraMode camera = CameraMode::Follow;
  int32_t uiScale = 100;          // percent, 75..150
  bool colourBlind = false;       // pickups differ by shape and brightness as well as hue
  bool showGhost = true;          // the translucent jeep of the level's best run
};

}  // namespace game
