#include "app/DesktopGame.h"

#include <cstdio>
#include <iostream>
#include <optional>

#include "app/ScriptHost.h"
#include "app/VideoOverlay.h"
#include "app/script/Script.h"
#include "content/autopilot/Autopilot.h"
#include "engine/render/Renderer.h"
#include "platform/DesktopLoop.h"
#include "platform/DesktopPlatform.h"
#include "platform/HeapPolicy.h"
#include "platform/ProcessClock.h"

namespace app {

int runDesktop(engine::Engine& e, GameServices& services, const DesktopOptions& o) {
  // Again here for a caller other than main (the window benchmark): a level built after it is what counts.
  platform::returnLargeFreedBlocks();
  std::string why;
  if (!services.audio().openDevice(services.speaker(), &why)) {
    e.log().write("sound: no output device (" + why + "); playing silently");
    services.audio().followFrames(true);
  }
  std::optional<script::Parsed> parsed;
  if (o.game.script) {
    parsed = script::parse(*o.game.script);
    if (!parsed->error.empty()) {
      std::cout << "script " << parsed->error << "\n";
      return 2;
    }
  }
  const SessionTools tools = startGame(e, o.game, std::cout);
  // The script begins as the headless game's does: once the first scene has started.
  std::optional<GameScriptHost> host;
  std::optional<script::Session> session;
  if (parsed) {
    host.emplace(e, services, static_cast<content::autopilot::Autopilot&>(*tools.autopilot), std::nullopt);
    session.emplace(parsed->commands, *host, std::cout);
  }
  int framesBefore = 2;

  platform::WindowOptions w;
  w.vsync = o.vsync;
  w.fullscreen = o.fullscreen;
  if (o.width > 0 && o.height > 0) {
    w.width = o.width;
    w.height = o.height;
  }
  w.frames = o.frames;
  w.screenshotPath = o.screenshotPath;
  // F12 pictures go beside the save, in the player's data folder.
  if (services.record().persistent()) w.screenshotFolder = services.record().path().parent_path().string();
  // A screenshot run shows the same frame on every machine.
  if (!w.screenshotPath.empty() || w.frames > 0) w.fixedDelta = 1.0 / 60.0;
  // What a player waits through before the game shows anything.
  bool shown = false;
  w.afterFrame = [&](double seconds) {
    if (o.afterFrame) o.afterFrame(seconds);
    if (shown) return;
    shown = true;
    char line[96];
    std::snprintf(line, sizeof line, "first frame shown %.2f s after the program started", platform::secondsSinceLaunch());
    e.log().write(line);
  };
  bool pausedBefore = false;
  w.onBackground = [&] {
    // The phone may end the app from the background without warning: the save is whole first.
    services.record().checkpoint();
    pausedBefore = services.audio().paused();
    services.audio().setPaused(true);
    services.audio().sync();  // no frame will run to hand the pause to the mixer
  };
  w.onForeground = [&] {
    services.record().settle();  // the next write in play then only appends to the save's log
    services.audio().setPaused(pausedBefore);
  };
  // Videos are seen and can be closed early; the overlay sees the pointer before the interface.
  VideoOverlay video;
  e.addModuleFirst(video);
  services.primaryAds().setPresenter([&video](std::function<void(bool)> done) { video.present(std::move(done)); });
  services.secondaryAds().setPresenter([&video](std::function<void(bool)> done) { video.present(std::move(done)); });
  services.primaryAds().setInterstitialPresenter(
      [&video](std::function<void()> done) { video.presentInterstitial(std::move(done)); });
  video.banners = [&services] { return services.primaryAds().banners(); };
  bool overlayAdded = false;
  w.afterDraw = [&](const engine::render::Renderer& renderer) {
    if (host && host->screenshotWanted()) host->screenshotTaken(renderer.screenshot(*host->screenshotWanted()));
  };
  const int rc = platform::runWindowed(e, w, [&] {
    if (!overlayAdded) {
      if (auto* renderer = e.service<engine::render::Renderer>()) {
        renderer->addOverlay(video);
        overlayAdded = true;
      }
    }
    if (!session || session->over()) return;
    if (framesBefore > 0) {
      --framesBefore;
      return;
    }
    // The script is over: the window closes after this frame.
    if (!session->step())
      if (auto* window = e.service<platform::DesktopPlatform>()) window->requestQuit();
  });
  if (session) session->stop(rc == 0 ? "the window was closed" : "no window");
  services.primaryAds().setPresenter(nullptr);
  services.secondaryAds().setPresenter(nullptr);
  services.primaryAds().setInterstitialPresenter(nullptr);
  e.removeModule(video);
  services.audio().closeDevice();
  if (rc != 0 || !session) return rc;
  return session->result();
}

}  // namespace app
