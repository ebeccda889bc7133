#include "platform/DesktopLoop.h"

#include <ctime>
#include <filesystem>

#include <SDL2/SDL.h>

#include <cstdio>

#include "engine/render/Renderer.h"
#include "platform/DesktopPlatform.h"

namespace platform {

namespace {
// Keeps a module in the engine, or a service provided, for one scope.
struct ModuleScope {
  engine::Engine& engine;
  engine::EngineModule& module;
  ModuleScope(engine::Engine& e, engine::EngineModule& m) : engine(e), module(m) { engine.addModule(module); }
  ~ModuleScope() { engine.removeModule(module); }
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
  ServiceScope<engine::render::QualitySettings> s4(engine, &renderer.quality());

  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  int framesRun = 0;
  int result = 0;
  while (!platform.quitRequested()) {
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
