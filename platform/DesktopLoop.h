#pragma once
// The desktop game's frame loop: a window, the renderer and the event pump
// around the engine's frames.
#include <functional>

#include "engine/core/Engine.h"
#include "platform/SdlWindow.h"

namespace platform {

// Opens the window, adds the platform's event pump and the renderer to the
// engine as modules (and provides DesktopPlatform, render::Renderer,
// render::ToastOverlay and render::QualitySettings as services while it runs;
// the renderer's quality starts from a QualitySettings provided before and is
// handed back to it), then runs frames until the window closes, the game asks
// to quit (platform::QuitRequest, or DesktopPlatform::requestQuit) or
// options.frames have run. perFrame runs
// before each frame. While the app is in the background no frames run, and
// the time away does not count. Returns 0, or 1 when no window or context
// could be had, or 2 when the screenshot could not be saved.
int runWindowed(engine::Engine& engine, const WindowOptions& options, std::function<void()> perFrame = {});

}  // namespace platform
