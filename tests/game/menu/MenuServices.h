#pragma once
// What a menu scene's controllers reach through the engine, for the tests that
// build one: sound, the selection focus, both ad networks answering at once,
// recorded toasts, browser, share sheet and quit request, and the settings.
// A fixture derives from it ahead of its game, so these outlive the engine's calls.
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/ui/SelectionFocus.h"
#include "game/GameSettings.h"
#include "platform/Services.h"
#include "platform/ads/PrimaryAds.h"
#include "platform/ads/SecondaryAds.h"
#include "tests/kit/DeviceStandIns.h"

namespace menufixture {

struct MenuServices {
  engine::audio::AudioSystem audio;
  engine::ui::SelectionFocus focus;
  platform::ads::PrimaryAds primary{{true, 0.0}};
  platform::ads::SecondaryAds secondary{{true, 0.0}};
  kit::RecordedToasts toasts;
  kit::RecordedDevice device;
  platform::QuitRequest quit;
  game::GameSettings settings;

  void install(engine::Engine& e) {
    audio.install(e);
    focus.install(e);
    e.provide<platform::Toaster>(&toasts);
    e.provide<platform::UrlOpener>(&device);
    e.provide<platform::Sharer>(&device);
    e.provide<platform::QuitRequest>(&quit);
    e.provide<game::GameSettings>(&settings);
    e.provide<platform::ads::PrimaryNetwork>(&primary);
    e.provide<platform::ads::SecondaryNetwork>(&secondary);
  }
  // Hands over every ad network event due so far.
  void settleAds() {
    primary.waitIdle();
    secondary.pump();
  }
};

}  // namespace menufixture
