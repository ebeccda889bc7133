#pragma once
// Everything the game needs besides the engine itself, owned for the life of
// the process and handed to the engine as services: the save, the sound, the
// physics, the pointer routing, the steering switches, the settings and the
// synthesized sounds and music. The headless game and the desktop game share it.
#include <memory>
#include <string>

#include "content/audio/SoundBank.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/IntStore.h"
#include "engine/ui/Pointer.h"
#include "engine/vehicle/SteeringSettings.h"
#include "game/GameSettings.h"
#include "platform/SdlAudioDevice.h"
#include "platform/Services.h"
#include "platform/ads/PrimaryAds.h"
#include "platform/ads/SecondaryAds.h"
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

 private:
  engine::Engine& engine_;
  std::unique_ptr<engine::IntStore> record_;
  std::unique_ptr<platform::UrlOpener> opener_;
  std::unique_ptr<platform::Toaster> toaster_;
  // The ad networks outlive the scenes: the advertising object lets go of
  // their events when its scene goes.
  platform::ads::PrimaryAds primaryAds_;
  platform::ads::SecondaryAds secondaryAds_;
  AdNetworkPump adPump_;
  engine::ui::PointerRouter router_;
  engine::physics::PhysicsModule physics_;
  platform::SdlAudioDevice speaker_;  // before the sound: it plays until the sound is done with it
  engine::audio::AudioSystem audio_;
  engine::vehicle::SteeringSettings steering_;
  game::GameSettings settings_;
  content::audio::GameAudio sounds_;
};

}  // namespace app
