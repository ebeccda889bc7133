#pragma once
// The game in a window: the same scenes and services as the headless game,
// drawn by the renderer, with sound, keyboard, mouse, touch and gamepad.
#include <functional>
#include <string>

#include "app/GameServices.h"
#include "app/HeadlessGame.h"

namespace app {

struct DesktopOptions {
  HeadlessOptions game;
  bool fullscreen = false;
  bool vsync = true;
  int width = 0, height = 0;   // the window's size in pixels (0: the platform's default)
  int frames = 0;              // 0: until the window closes
  std::string screenshotPath;  // save the last frame as a PNG
  // Called after each frame is shown with its time in seconds (benchmarks).
  std::function<void(double)> afterFrame;
};

// Returns 0, or 1 when no window could be opened (the message says why).
// With a script (options.game.script) it runs at real frames once the first
// scene has started, the window closes at its end, and its result is returned
// (2 when the script cannot be read).
int runDesktop(engine::Engine& engine, GameServices& services, const DesktopOptions& options);

}  // namespace app
