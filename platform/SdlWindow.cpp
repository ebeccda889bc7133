/*
 * Makes a window with an OpenGL ES context and shows its frames. The constructor goes in stages:
 * video subsystem, window, context. A failed stage leaves its message in error_ and returns, with
 * the later handles still null; the destructor then undoes only the stages that were reached.
 */
#include "platform/SdlWindow.h"

#include <algorithm>

#include <SDL2/SDL.h>

namespace platform {

SdlWindow::SdlWindow(const WindowOptions& o) {
  // A phone game: landscape only, and touches are touches, not a fake mouse.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
  // A fullscreen window stays up when another window takes the focus.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("SDL video could not start: ") + SDL_GetError();
    return;
  }
  sdlStarted_ = true;
  // SDL reads these attributes when it creates the window and the context, so they are set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!window_) {
    error_ = std::string("the window could not be created: ") + SDL_GetError();
    return;
  }
  // Small enough to be usable, never larger than the size asked for.
  SDL_SetWindowMinimumSize(window_, std::min(320, o.width), std::min(180, o.height));
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error_ = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
    return;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // Works on the current context, so it follows SDL_GL_MakeCurrent; a refusal is ignored and the
  // window still counts as ok.
  setVsync(o.vsync);
}

SdlWindow::~SdlWindow() {
  // In reverse order of creation: the context goes before its window, and the window before the
  // video subsystem.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 SdlWindow::drawableSize() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 SdlWindow::windowSize() const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

void SdlWindow::swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

bool SdlWindow::setVsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

bool SdlWindow::fullscreen() const {
  // The desktop flag holds the plain fullscreen bit plus one more, so the whole mask is compared:
  // a bare & would also accept plain fullscreen.
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlWindow::toggleFullscreen() {
  if (window_) SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace platform
