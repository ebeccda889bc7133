#pragma once
// The desktop's events for the engine: keyboard, mouse, touch, the first
// gamepad, the accelerometer, window size changes, quitting, and the app
// going to the background and back (also posted, with the window's focus and
// the read gamepad's removal, as the engine's AppEvents). Added as the first engine module, its
// pollEvents runs at the very start of each frame.
#include <SDL2/SDL_events.h>

#include <functional>
#include <map>
#include <set>

#include "engine/core/Engine.h"

struct _SDL_GameController;
struct _SDL_Sensor;

namespace platform {

class SdlWindow;

class DesktopPlatform : public engine::EngineModule {
 public:
  // Touch fingers are pointers 1000 + the finger's id; the mouse is pointer 0.
  static constexpr int kFingerPointerBase = 1000;

  // The window may be null (events fed by hand, as tests do); then screen
  // coordinates are taken as pixels and the fullscreen keys do nothing.
  explicit DesktopPlatform(SdlWindow* window);
  ~DesktopPlatform() override;
  DesktopPlatform(const DesktopPlatform&) = delete;
  DesktopPlatform& operator=(const DesktopPlatform&) = delete;

  // Drains SDL's queue into the engine, then reads the gamepad and the accelerometer.
  void pollEvents(engine::Engine& engine) override;
  // One event, as pollEvents handles it.
  void handleEvent(engine::Engine& engine, const SDL_Event& event);

  // The window was closed or the game asked to quit.
  bool quitRequested() const { return quit_; }
  void requestQuit() { quit_ = true; }

  // In the background (minimised, or the phone switched apps): no frames run.
  bool paused() const { return paused_; }
  // True once after coming back, so the loop restarts its frame timer and
  // the time away does not count as one long frame.
  bool takeResumed() {
    const bool r = resumed_;
    resumed_ = false;
    return r;
  }

  // Called on the way to the background (commit the save, pause the sound) and back.
  std::function<void()> onBackground;
  std::function<void()> onForeground;

 private:
  // Also post the lifecycle event to the engine's listeners.
  void enterBackground(engine::Engine& engine);
  void enterForeground(engine::Engine& engine);
  void releaseEverything(engine::Engine& engine);
  glm::vec2 windowToPixels(engine::Engine& engine, float x, float y) const;
  void openFirstController();
  void closeController();
  void readGamepad(engine::Engine& engine);
  void readAccelerometer(engine::Engine& engine);

  SdlWindow* window_;
  bool quit_ = false;
  bool paused_ = false;
  bool resumed_ = false;
  bool mouseDown_ = false;
  std::set<engine::Key> keysDown_;
  std::map<SDL_FingerID, int> fingers_;  // finger -> pointer id
  SDL_FingerID primaryFinger_ = 0;
  bool hasPrimaryFinger_ = false;
  std::map<SDL_FingerID, glm::vec2> fingerAt_;
  _SDL_GameController* controller_ = nullptr;
  int controllerId_ = -1;  // its joystick instance id
  bool gamepadReported_ = false;
  _SDL_Sensor* accelerometer_ = nullptr;
  bool subsystems_ = false;
  bool started_ = false;  // the first pollEvents has run
};

}  // namespace platform
