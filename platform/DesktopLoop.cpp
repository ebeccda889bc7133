#include "platform/DesktopLoop.h"

#include <ctime>
#include <filesystem>

#include <SDL2/SDL.h>

#include <cstdio>

#include "engine/render/Renderer.h"
#include "platform/DesktopPlatform.h"
#include "platform/Services.h"

namespace platform {

namespace {
// Keeps a module in the engine, or a service provided, for one scope.
struct ModuleScope {
  engine::Engine& engine;
  engine::EngineModule& module;
  ModuleScope(engine::Engine& e, engine::EngineModule& m) : engine(e), module(m) { engine.addModule(module); }
  ~ModuleScope() { engine.removeModule(module); }
};
// The renderer's quality while the window is open: it starts from what the
// game set before (the quality the app's services keep) and hands its
// switches back when the window goes, so the game's choice outlives the window.
struct QualityScope {
  engine::Engine& engine;
  engine::render::QualitySettings& window;
  engine::render::QualitySettings* before;
  QualityScope(engine::Engine& e, engine::render::QualitySettings& w)
      : engine(e), window(w), before(e.service<engine::render::QualitySettings>()) {
    if (before) window = *before;
    engine.provide<engine::render::QualitySettings>(&window);
  }
  ~QualityScope() {
    if (before) *before = window;
    engine.provide<engine::render::QualitySettings>(before);
  }
};
template <class T>
struct ServiceScope {
  engine::Engine& engine;
  ServiceScope(engine::Engine& e, T* service) : engine(e) { engine.provide<T>(service); }
  ~ServiceScope() { engine.provide<T>(nullptr); }
};
}  // namespace

namespace {
// A bug report's picture: the frame as it is, named by the moment it was taken.
void saveF12(engine::Engine& engine, const engine::render::Renderer& renderer, const WindowOptions& options) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char name[64];
  std::strftime(name, sizeof name, "skyjeep-%Y%m%d-%H%M%S.png", &local);
  const std::filesystem::path path = std::filesystem::path(options.screenshotFolder) / name;
  if (renderer.screenshot(path)) {
    engine.log().write("screenshot saved to " + path.string());
    if (auto* toasts = engine.service<engine::render::ToastOverlay>()) toasts->show("Screenshot saved");
  }
}
}  // namespace

int runWindowed(engine::Engine& engine, const WindowOptions& options, std::function<void()> perFrame) {
  SdlWindow window(options);
  if (!window.ok()) {
    engine.log().write("platform: " + window.error());
    std::fprintf(stderr, "skyjeep: %s\n", window.error().c_str());
    return 1;
  }
  const glm::ivec2 size = window.drawableSize();
  engine.setScreenSize(size.x, size.y);

  DesktopPlatform platform(&window);
  platform.onBackground = options.onBackground;
  platform.onForeground = options.onForeground;
  engine::render::Renderer renderer(engine);
  if (!renderer.ready()) engine.log().write("platform: the renderer's shaders failed; only the screen is cleared");

  // Added after the caller's modules: the pump is the only one with a
  // pollEvents hook, and the renderer draws after everything else has run.
  ModuleScope pump(engine, platform);
  ModuleScope draw(engine, renderer);
  ServiceScope<DesktopPlatform> s1(engine, &platform);
  ServiceScope<engine::render::Renderer> s2(engine, &renderer);
  ServiceScope<engine::render::ToastOverlay> s3(engine, &renderer.toasts());
  QualityScope s4(engine, renderer.quality());

  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  int framesRun = 0;
  int result = 0;
  // The game's own way to end (the menu's quit button), when the app gives it one.
  const auto gameQuit = [&engine] {
    const auto* q = engine.service<platform::QuitRequest>();
    return q && q->requested();
  };
  while (!platform.quitRequested() && !gameQuit()) {
    if (platform.paused()) {
      // Minimised: wait for the window to come back, without spinning.
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, 200)) platform.handleEvent(engine, e);
      continue;
    }
    if (platform.takeResumed()) last = SDL_GetPerformanceCounter();
    const Uint64 now = SDL_GetPerformanceCounter();
    const double real = static_cast<double>(now - last) / frequency;
    last = now;
    if (perFrame) perFrame();
    engine.frame(options.fixedDelta > 0.0 ? options.fixedDelta : real);
    ++framesRun;
    if (!options.screenshotFolder.empty() && engine.input().keyDown(engine::Key::F12)) saveF12(engine, renderer, options);
    if (options.afterDraw) options.afterDraw(renderer);
    const bool lastFrame = options.frames > 0 && framesRun >= options.frames;
    if (lastFrame && !options.screenshotPath.empty() && !renderer.screenshot(options.screenshotPath)) result = 2;
    window.swap();
    if (options.afterFrame)
      options.afterFrame(static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency);
    if (lastFrame) break;
  }
  return result;
}

}  // namespace platform
