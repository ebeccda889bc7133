#pragma once
// Everything the game needs besides the engine itself, owned for the life of
// the process and handed to the engine as services: the save, the sound, the
// physics, the pointer routing, the steering switches, the settings and the
// synthesized sounds and music. The headless game and the desktop game share it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/audio/SoundBank.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyRebinder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Quality.h"
#include "engine/store/IntStore.h"
#include "engine/store/QuietCheckpoints.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/SelectionFocus.h"
#include "engine/vehicle/SteeringSettings.h"
#include "game/GameSettings.h"
#include "game/settings/ControlsApplier.h"
#include "game/settings/PlayerSettings.h"
#include "game/settings/SettingsController.h"
#include "game/settings/QualityChoice.h"
#include "platform/DeviceMemory.h"
#include "platform/SdlAudioDevice.h"
#include "platform/Services.h"
#include "platform/ads/PrimaryAds.h"
#include "platform/ads/SecondaryAds.h"
#include "app/SaveButtons.h"
#include "app/Settings.h"

namespace app {

// Opens nothing: writes the address to the log (the headless game has no browser).
class LoggedUrlOpener : public platform::UrlOpener {
 public:
  explicit LoggedUrlOpener(engine::DebugLog& log) : log_(log) {}
  bool open(std::string_view url) override;

 private:
  engine::DebugLog& log_;
};

// The address opener the game is given: hands each address to the real one
// and keeps it, so a QA script can check what the game asked to open.
class RecordingUrlOpener : public platform::UrlOpener {
 public:
  explicit RecordingUrlOpener(std::unique_ptr<platform::UrlOpener> inner) : inner_(std::move(inner)) {}
  bool open(std::string_view url) override;
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::unique_ptr<platform::UrlOpener> inner_;
  std::vector<std::string> opened_;
};

// Shares nothing: writes the share text to the log (the headless game has no clipboard).
class LoggedSharer : public platform::Sharer {
 public:
  explicit LoggedSharer(engine::DebugLog& log) : log_(log) {}
  bool share(std::string_view title, std::string_view address) override;

 private:
  engine::DebugLog& log_;
};

// The share service the game is given: hands each share on and keeps its
// text ("title address", as the clipboard gets it).
class RecordingSharer : public platform::Sharer {
 public:
  explicit RecordingSharer(std::unique_ptr<platform::Sharer> inner) : inner_(std::move(inner)) {}
  bool share(std::string_view title, std::string_view address) override;
  const std::vector<std::string>& shared() const { return shared_; }

 private:
  std::unique_ptr<platform::Sharer> inner_;
  std::vector<std::string> shared_;
};

// Keeps every toast (the headless game has no display); each also goes to the log.
class RecordingToaster : public platform::Toaster {
 public:
  explicit RecordingToaster(engine::DebugLog& log) : log_(log) {}
  void show(std::string_view text) override;
  const std::vector<std::string>& shown() const { return shown_; }

 private:
  engine::DebugLog& log_;
  std::vector<std::string> shown_;
};

// The desktop's toasts: handed to the toast overlay the window provides while it runs.
class OverlayToaster : public platform::Toaster {
 public:
  explicit OverlayToaster(engine::Engine& engine) : engine_(engine) {}
  void show(std::string_view text) override;

 private:
  engine::Engine& engine_;
};

// Once a frame, at its start: the secondary network's results are delivered;
// with settle on, the primary network's events due so far are waited for, so
// a headless run sees them in the same frame on every machine.
class AdNetworkPump : public engine::EngineModule {
 public:
  AdNetworkPump(platform::ads::PrimaryAds& primary, platform::ads::SecondaryAds& secondary, bool settle)
      : primary_(primary), secondary_(secondary), settle_(settle) {}
  void pollEvents(engine::Engine&) override {
    if (settle_) primary_.waitIdle();
    secondary_.pump();
  }

 private:
  platform::ads::PrimaryAds& primary_;
  platform::ads::SecondaryAds& secondary_;
  bool settle_;
};

struct ServiceOptions {
  Settings settings;
  // Headless: the ad networks answer at once and every frame waits for them.
  bool deterministicAds = false;
  // The desktop: shares go to the clipboard (otherwise to the log).
  bool clipboardShare = false;
  // What the game takes the device's memory to be, in megabytes (unset: the system's answer).
  std::optional<long> deviceMemoryMB;
  // The file the settings panel exports the save to and imports it from
  // (unset: the panel's two buttons say moving a save is not possible here).
  std::optional<std::filesystem::path> saveMoveFile;
};

class GameServices {
 public:
  // Wires everything into the engine and registers the scenes. Without a
  // toaster, toasts are recorded (a RecordingToaster).
  GameServices(engine::Engine& engine, std::unique_ptr<engine::IntStore> record,
               std::unique_ptr<platform::UrlOpener> opener, std::unique_ptr<platform::Toaster> toaster = nullptr,
               const ServiceOptions& options = {});
  ~GameServices();

  engine::IntStore& record() { return *record_; }
  platform::Toaster& toaster() { return *toaster_; }
  platform::ads::PrimaryAds& primaryAds() { return primaryAds_; }
  platform::ads::SecondaryAds& secondaryAds() { return secondaryAds_; }
  engine::audio::AudioSystem& audio() { return audio_; }
  // The desktop's sound output; the headless game never opens it.
  engine::audio::OutputDevice& speaker() { return speaker_; }
  const content::audio::GameAudio& sounds() const { return sounds_; }
  // Every address the game asked to open, and every text it shared, in order.
  const std::vector<std::string>& opened() const { return opener_.opened(); }
  const std::vector<std::string>& shared() const { return sharer_.shared(); }
  // The game asked to end (platform::QuitRequest, provided to the engine).
  platform::QuitRequest& quit() { return quit_; }
  const platform::DeviceMemory& deviceMemory() const { return memory_; }
  // The renderer's quality as the game sets it; a window's renderer starts from it.
  engine::render::QualitySettings& quality() { return quality_; }
  game::PlayerSettings& playerSettings() { return playerSettings_; }
  game::settings::SettingsController& settingsController() { return settingsController_; }

 private:
  engine::Engine& engine_;
  std::unique_ptr<engine::IntStore> record_;
  // Checkpoints the save at scene changes and behind a paused game, never in play.
  engine::QuietCheckpoints quietCheckpoints_{*record_};
  RecordingUrlOpener opener_;
  RecordingSharer sharer_;
  std::unique_ptr<platform::Toaster> toaster_;
  platform::QuitRequest quit_;
  platform::DeviceMemory memory_;
  engine::render::QualitySettings quality_;
  // Turns the player's quality settings into the renderer's, every frame.
  game::QualityDirector qualityDirector_;
  // The ad networks outlive the scenes: the advertising object lets go of
  // their events when its scene goes.
  platform::ads::PrimaryAds primaryAds_;
  platform::ads::SecondaryAds secondaryAds_;
  AdNetworkPump adPump_;
  engine::ui::PointerRouter router_;
  // The control last pressed, for pop-ups that close "what was just pressed".
  engine::ui::SelectionFocus focus_;
  engine::physics::PhysicsModule physics_;
  platform::SdlAudioDevice speaker_;  // before the sound: it plays until the sound is done with it
  engine::audio::AudioSystem audio_;
  engine::vehicle::SteeringSettings steering_;
  game::GameSettings settings_;
  content::audio::GameAudio sounds_;
  // The player's settings, read from the save at launch and applied before
  // the first scene is built, and what carries their controls to the engine.
  game::PlayerSettings playerSettings_;
  game::ControlsApplier controls_;
  engine::KeyRebinder rebinder_;
  engine::ui::InterfaceScale interfaceScale_;
  game::settings::SettingsController settingsController_{engine_, playerSettings_, record_.get()};
  std::unique_ptr<FileSaveMover> saveMover_;
};

}  // namespace app
