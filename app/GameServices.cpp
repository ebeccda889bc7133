/*
 * Connects the game's long-lived services to the engine and takes them down again. The constructor
 * builds them, hands the engine plain pointers to members of this object, loads the player's
 * settings and last registers the scenes that will use it all. The destructor ends the scenes
 * first, then detaches modules and services, and finally checkpoints the save. The small adapters
 * before it log or record what the game opens, shares or shows, so a run without a browser,
 * clipboard or display can still be checked.
 */
#include "app/GameServices.h"

#include "content/scenes/GameplayScene.h"
#include "content/scenes/MenuScene.h"
#include "content/scenes/StartupScene.h"
#include "engine/render/ToastOverlay.h"
#include "platform/Clipboard.h"

namespace app {

bool LoggedUrlOpener::open(std::string_view url) {
  log_.write("open url: " + std::string(url));
  return true;
}

// The address is kept before the inner opener is asked, so it is recorded even when opening fails.
// Without an inner opener the answer is false.
bool RecordingUrlOpener::open(std::string_view url) {
  opened_.emplace_back(url);
  return inner_ && inner_->open(url);
}

bool LoggedSharer::share(std::string_view title, std::string_view address) {
  log_.write("share: " + platform::shareText(title, address));
  return true;
}

// Stores the text before handing the share on, so a failed share is listed too; the result is the
// inner sharer's, or false without one.
bool RecordingSharer::share(std::string_view title, std::string_view address) {
  shared_.push_back(platform::shareText(title, address));
  return inner_ && inner_->share(title, address);
}

void RecordingToaster::show(std::string_view text) {
  shown_.emplace_back(text);
  log_.write("toast: " + std::string(text));
}

// The overlay is looked up on each call because it exists only while a window provides it; with
// none, the toast is dropped.
void OverlayToaster::show(std::string_view text) {
  if (auto* overlay = engine_.service<engine::render::ToastOverlay>()) overlay->show(std::string(text));
}

namespace {
// Deterministic runs change only the delay, to zero; the rest of the configured behaviour stays as
// the settings give it.
platform::ads::StandInBehaviour adBehaviour(const ServiceOptions& o) {
  platform::ads::StandInBehaviour b = o.settings.ads;
  if (o.deterministicAds) b.latencySeconds = 0.0;
  return b;
}
}  // namespace

// Members are built in the order the header declares them, not the order listed here. That matters
// for those built from others: the checkpoints and the settings controller need the record, and
// the pump needs both ad networks.
GameServices::GameServices(engine::Engine& engine, std::unique_ptr<engine::IntStore> record,
                           std::unique_ptr<platform::UrlOpener> opener, std::unique_ptr<platform::Toaster> toaster,
                           const ServiceOptions& options)
    : engine_(engine),
      record_(std::move(record)),
      opener_(std::move(opener)),
      sharer_(options.clipboardShare ? std::unique_ptr<platform::Sharer>(std::make_unique<platform::ClipboardSharer>())
                                     : std::make_unique<LoggedSharer>(engine.log())),
      toaster_(toaster ? std::move(toaster) : std::make_unique<RecordingToaster>(engine.log())),
      memory_(options.deviceMemoryMB),
      primaryAds_(adBehaviour(options)),
      secondaryAds_(adBehaviour(options)),
      adPump_(primaryAds_, secondaryAds_, options.deterministicAds),
      settings_(options.settings.game),
      sounds_(content::audio::makeGameAudio()) {
  engine.addModule(adPump_);
  engine.provide<platform::Toaster>(toaster_.get());
  engine.provide<platform::ads::PrimaryNetwork>(&primaryAds_);
  engine.provide<platform::ads::SecondaryNetwork>(&secondaryAds_);
  engine.addModule(router_);
  // Ahead of the router, so a click's listeners find their own control selected;
  // the desktop's video overlay goes ahead of both and takes a covered press.
  focus_.install(engine);
  // Ahead of the focus: a key being bound moves no focus.
  rebinder_.install(engine);
  engine.addModule(physics_);
  audio_.install(engine);
  engine.provide<engine::IntStore>(record_.get());
  engine.addModule(quietCheckpoints_);
  engine.provide<platform::UrlOpener>(&opener_);
  engine.provide<platform::Sharer>(&sharer_);
  engine.provide<platform::QuitRequest>(&quit_);
  engine.provide<platform::DeviceMemory>(&memory_);
  engine.provide<engine::render::QualitySettings>(&quality_);
  engine.addModule(qualityDirector_);
  engine.provide<engine::vehicle::SteeringSettings>(&steering_);
  engine.addModule(controls_);
  engine.provide<game::GameSettings>(&settings_);
  engine.provide<game::PlayerSettings>(&playerSettings_);
  engine.provide<engine::ui::InterfaceScale>(&interfaceScale_);
  engine.provide<game::settings::SettingsController>(&settingsController_);
  // Comes before the scenes are registered, so no scene can be built with the player's settings
  // still unread.
  settingsController_.load();
  if (options.saveMoveFile) {
    // The mover works on this object's record and settings controller. Without a file it is not
    // created and no SaveMover service is provided.
    saveMover_ = std::make_unique<FileSaveMover>(*record_, settingsController_, engine.log(), *options.saveMoveFile);
    engine.provide<game::settings::SaveMover>(saveMover_.get());
  }
  content::scenes::registerStartupScene(engine.scenes());
  content::scenes::registerMenuScene(engine.scenes(), sounds_);
  content::scenes::registerGameplayScenes(engine.scenes(), sounds_);
}

GameServices::~GameServices() {
  // The scenes' sounds, bodies and controllers use these services to the end:
  // they go first.
  engine_.scenes().shutdown();
  // From here on, modules and services are withdrawn while the members still exist; the members
  // are destroyed only after this body, and the engine, held by reference, lives on without them.
  engine_.removeModule(audio_);
  engine_.removeModule(physics_);
  engine_.removeModule(router_);
  engine_.removeModule(focus_);
  rebinder_.uninstall(engine_);
  engine_.removeModule(controls_);
  engine_.provide<engine::KeyBindings>(nullptr);
  engine_.provide<game::PlayerSettings>(nullptr);
  engine_.provide<engine::ui::SelectionFocus>(nullptr);
  engine_.removeModule(adPump_);
  engine_.removeModule(quietCheckpoints_);
  engine_.removeModule(qualityDirector_);
  engine_.provide<platform::Toaster>(nullptr);
  engine_.provide<platform::UrlOpener>(nullptr);
  engine_.provide<platform::Sharer>(nullptr);
  engine_.provide<platform::QuitRequest>(nullptr);
  engine_.provide<platform::DeviceMemory>(nullptr);
  engine_.provide<engine::render::QualitySettings>(nullptr);
  engine_.provide<game::PlayerSettings>(nullptr);
  engine_.provide<engine::ui::InterfaceScale>(nullptr);
  engine_.provide<game::settings::SettingsController>(nullptr);
  engine_.provide<game::settings::SaveMover>(nullptr);
  engine_.provide<platform::ads::PrimaryNetwork>(nullptr);
  engine_.provide<platform::ads::SecondaryNetwork>(nullptr);
  // Last, so that whatever the scenes wrote while shutting down is included; the store itself is
  // released after this body ends.
  record_->checkpoint();
}

}  // namespace app
