#pragma once
// The desktop window: SDL2 with an OpenGL ES 3.0 context, resizable, landscape.
#include <functional>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace engine::render {
class Renderer;
}

namespace platform {

struct WindowOptions {
  std::string title = "Skyjeep";
  int width = 1280, height = 720;
  bool vsync = true;        // off for benchmarks
  bool fullscreen = false;  // F11 and Alt+Enter toggle it while running
  bool resizable = true;
  bool hidden = false;      // no window on screen (a context still exists)

  // A run of a fixed length: stop after this many frames (0: until quit),
  // saving the last frame as a PNG when a path is given.
  int frames = 0;
  std::string screenshotPath;
  // Every frame counts this many seconds instead of the wall clock (0: real
  // time), so a screenshot run shows the same frame on every machine.
  double fixedDelta = 0.0;

  // F12 saves the frame as a PNG here (empty: F12 does nothing).
  std::string screenshotFolder;

  // After each frame is shown: how long it took, from the start of its work
  // to the end of the buffer swap, in seconds (for benchmarks and start-up timing).
  std::function<void(double)> afterFrame;
  // Once each frame is drawn, before it is shown: the picture can still be read (a QA script's screenshot).
  std::function<void(const engine::render::Renderer&)> afterDraw;

  // The app goes to the background (commit the save, pause the sound) and comes back.
  std::function<void()> onBackground;
  std::function<void()> onForeground;
};

class SdlWindow {
 public:
  // Opens the window with its context current on this thread; check ok().
  explicit SdlWindow(const WindowOptions& options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool ok() const { return window_ && context_; }
  // Why the window or the context could not be made.
  const std::string& error() const { return error_; }

  SDL_Window* handle() const { return window_; }
  // The drawable in pixels, and the window in SDL's coordinates (they differ on high-DPI screens).
  glm::ivec2 drawableSize() const;
  glm::ivec2 windowSize() const;

  void swap();
  // True when the driver took the setting.
  bool setVsync(bool on);
  void toggleFullscreen();
  bool fullscreen() const;

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool sdlStarted_ = false;
  std::string error_;
};

}  // namespace platform
