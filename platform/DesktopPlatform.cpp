/*
 * Turns SDL events and device readings into the engine's input, screen size and app events.
 * pollEvents drains the event queue through handleEvent, then samples the gamepad and the
 * accelerometer; the frame loop calls handleEvent directly while it is paused. The held keys, the
 * mouse flag and the finger maps record what the engine was told is down, so releaseEverything can
 * send the matching releases. paused_ keeps background and foreground notices in pairs.
 */
#include "platform/DesktopPlatform.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/KeyMap.h"
#include "platform/SdlWindow.h"

namespace platform {

using engine::PointerEvent;

DesktopPlatform::DesktopPlatform(SdlWindow* window) : window_(window) {
  if (!window_) return;  // hand-fed events: no devices to open
  // SDL counts subsystem starts, so the destructor may quit these only if this call succeeded;
  // subsystems_ remembers that.
  subsystems_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) == 0;
  if (!subsystems_) return;
  openFirstController();
  // The accelerometer through the sensor interface (phones); desktops have none.
  for (int i = 0; i < SDL_NumSensors(); ++i)
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
      // Opening can fail, in which case the loop goes on to the next accelerometer.
      accelerometer_ = SDL_SensorOpen(i);
      if (accelerometer_) break;
    }
}

DesktopPlatform::~DesktopPlatform() {
  closeController();
  if (accelerometer_) SDL_SensorClose(accelerometer_);
  if (subsystems_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

// Keeps the first pad that opens and does nothing while one is already held.
void DesktopPlatform::openFirstController() {
  for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
    if (!SDL_IsGameController(i)) continue;
    controller_ = SDL_GameControllerOpen(i);
    // Removal events name a pad by its instance id, not by the device index used to open it, so
    // the id is kept for that comparison.
    if (controller_) controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
  }
}

void DesktopPlatform::closeController() {
  if (controller_) SDL_GameControllerClose(controller_);
  controller_ = nullptr;
  controllerId_ = -1;
}

void DesktopPlatform::pollEvents(engine::Engine& engine) {
  // The constructor has no engine to talk to, so these one-time steps wait for the first poll.
  if (!started_) {
    started_ = true;
    // A desktop is played from the keyboard until a finger or the mouse says otherwise.
    engine.input().setLastKind(engine::InputKind::Keyboard);
    if (window_ && !accelerometer_)
      engine.log().write("no accelerometer: tilt steering follows the mouse while its button is held");
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleEvent(engine, e);
  // Sampled after the events, so a pad opened or closed by one of them already counts in this
  // frame.
  readGamepad(engine);
  readAccelerometer(engine);
}

// Mouse events use window units, which can differ from pixels on a dense display. In an 800 x 600
// window drawn at 1600 x 1200, the point (100, 50) becomes (200, 100). Without a window, or with
// an empty one, the point is returned unchanged, which also avoids dividing by zero.
glm::vec2 DesktopPlatform::windowToPixels(engine::Engine& engine, float x, float y) const {
  if (!window_) return {x, y};
  const glm::ivec2 win = window_->windowSize();
  if (win.x <= 0 || win.y <= 0) return {x, y};
  return {x * static_cast<float>(engine.screenWidth()) / static_cast<float>(win.x),
          y * static_cast<float>(engine.screenHeight()) / static_cast<float>(win.y)};
}

// Repeated calls stop at the first test, so the callback and the event come once per trip to the
// background, the callback first.
void DesktopPlatform::enterBackground(engine::Engine& engine) {
  if (paused_) return;
  paused_ = true;
  if (onBackground) onBackground();
  engine.appEvents().post(engine::AppEvent::EnteredBackground);
}

void DesktopPlatform::enterForeground(engine::Engine& engine) {
  if (!paused_) return;
  paused_ = false;
  // Lets the frame loop restart its timer, so the time away does not end up in the next frame's
  // delta.
  resumed_ = true;
  if (onForeground) onForeground();
  engine.appEvents().post(engine::AppEvent::EnteredForeground);
}

// Focus went elsewhere: whatever was held is let go, so no pedal stays pressed.
void DesktopPlatform::releaseEverything(engine::Engine& engine) {
  for (engine::Key k : keysDown_) engine.input().queueKey(k, false);
  keysDown_.clear();
  if (mouseDown_)
    engine.input().queuePointer(
        {PointerEvent::Type::Up, 0, engine.input().primaryPosition(), true, PointerEvent::Source::Mouse});
  mouseDown_ = false;
  // No event supplies a position here, so each finger is lifted at its last known place. The maps
  // are cleared only after the loop because it reads both.
  for (const auto& [finger, id] : fingers_)
    engine.input().queuePointer({PointerEvent::Type::Up, id, fingerAt_[finger], hasPrimaryFinger_ && finger == primaryFinger_});
  fingers_.clear();
  fingerAt_.clear();
  hasPrimaryFinger_ = false;
}

void DesktopPlatform::handleEvent(engine::Engine& engine, const SDL_Event& e) {
  engine::InputState& in = engine.input();
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_APP_TERMINATING:
      // The background callback gets its turn before the loop ends, unless the app was already
      // paused.
      enterBackground(engine);
      quit_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:  // whichever the system sends first; the second finds it done
      releaseEverything(engine);
      enterBackground(engine);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      enterForeground(engine);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          // The event carries window units, so with a window the size in pixels is asked for
          // instead. Sizes of zero are skipped, and the last usable one stays.
          if (window_) {
            const glm::ivec2 d = window_->drawableSize();
            if (d.x > 0 && d.y > 0) engine.setScreenSize(d.x, d.y);
          } else if (e.window.data1 > 0 && e.window.data2 > 0) {
            engine.setScreenSize(e.window.data1, e.window.data2);
          }
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          releaseEverything(engine);
          enterBackground(engine);
          break;
        // These can arrive when nothing was paused; enterForeground then returns at once.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          enterForeground(engine);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Losing focus lets go of the input but does not pause, so frames keep running.
          releaseEverything(engine);
          engine.appEvents().post(engine::AppEvent::FocusLost);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          engine.appEvents().post(engine::AppEvent::FocusGained);
          break;
        case SDL_WINDOWEVENT_CLOSE:
          quit_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      const SDL_Keycode sym = e.key.keysym.sym;
      // F11 and Alt+Enter presses stop here and are not queued for the game. The repeat test keeps
      // a held key from flipping the mode over and over.
      if (down && !e.key.repeat &&
          (sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))) {
        if (window_) window_->toggleFullscreen();
        break;
      }
      if (e.key.repeat) break;
      const engine::Key k = keyFromSdl(sym);
      if (k == engine::Key::Unknown) break;
      if (down)
        keysDown_.insert(k);
      else
        keysDown_.erase(k);
      in.queueKey(k, down);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL can report a touch as a mouse event too. Those copies are dropped, since the finger
      // events below already cover the touch.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // After releaseEverything has lifted the button, the real release finds mouseDown_ already
      // false and is not sent twice.
      if (down == mouseDown_) break;
      mouseDown_ = down;
      in.queuePointer({down ? PointerEvent::Type::Down : PointerEvent::Type::Up, 0,
                       windowToPixels(engine, static_cast<float>(e.button.x), static_cast<float>(e.button.y)), true,
                       PointerEvent::Source::Mouse});
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      in.queuePointer({PointerEvent::Type::Move, 0,
                       windowToPixels(engine, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), true,
                       PointerEvent::Source::Mouse});
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // "Natural" scrolling reports the wheel turned the other way round.
      const float notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
      // A purely sideways scroll has no vertical part and queues nothing.
      if (notches != 0.0f) in.queueWheel(notches);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_FingerID f = e.tfinger.fingerId;
      // SDL gives finger positions as fractions of the window: (0.5, 0.25) on a 1920 x 1080 screen
      // is (960, 270).
      const glm::vec2 at(e.tfinger.x * static_cast<float>(engine.screenWidth()),
                         e.tfinger.y * static_cast<float>(engine.screenHeight()));
      if (e.type == SDL_FINGERDOWN) {
        if (fingers_.count(f)) break;
        // The first finger down while none is held is the primary pointer until it lifts.
        if (!hasPrimaryFinger_ && fingers_.empty()) {
          // If the primary finger lifts while a second stays down, a third one does not become
          // primary, because fingers_ is not empty.
          hasPrimaryFinger_ = true;
          primaryFinger_ = f;
        }
        // The low 20 bits of SDL's 64-bit id are kept so the sum fits an int: 0x100005 gives the
        // base plus 5.
        const int id = kFingerPointerBase + static_cast<int>(f & 0xFFFFF);
        fingers_[f] = id;
        fingerAt_[f] = at;
        in.queuePointer({PointerEvent::Type::Down, id, at, hasPrimaryFinger_ && f == primaryFinger_});
        break;
      }
      auto it = fingers_.find(f);
      // A finger already let go by releaseEverything has no entry, so its later moves and its lift
      // are ignored.
      if (it == fingers_.end()) break;
      const bool primary = hasPrimaryFinger_ && f == primaryFinger_;
      fingerAt_[f] = at;
      if (e.type == SDL_FINGERMOTION) {
        in.queuePointer({PointerEvent::Type::Move, it->second, at, primary});
        break;
      }
      in.queuePointer({PointerEvent::Type::Up, it->second, at, primary});
      // Erasing makes the iterator invalid, so the Up event that reads it has to be queued first.
      fingers_.erase(it);
      fingerAt_.erase(f);
      if (primary) hasPrimaryFinger_ = false;
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // SDL also announces pads that were plugged in before the start; the test keeps the one in
      // use.
      if (!controller_ && subsystems_) openFirstController();
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (controller_ && e.cdevice.which == controllerId_) {
        closeController();
        openFirstController();  // another one may still be plugged in
        // Only the pad the game reads: unplugging a spare one changes nothing.
        engine.appEvents().post(engine::AppEvent::GamepadRemoved);
      }
      break;
    default:
      break;
  }
}

namespace {
// Raw values run from -32768 to 32767, so the lowest divides to just under -1 and the clamp brings
// it back.
float axis(Sint16 v) { return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f); }
}  // namespace

void DesktopPlatform::readGamepad(engine::Engine& engine) {
  if (!controller_) {
    // An empty state is sent once after the pad goes, so its last stick and button values do not
    // linger.
    if (gamepadReported_) engine.input().setGamepad({});
    gamepadReported_ = false;
    return;
  }
  SDL_GameController* c = controller_;
  engine::GamepadState g;
  g.connected = true;
  g.leftX = axis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX));
  g.leftY = -axis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));  // SDL's y points down
  g.leftTrigger = std::max(0.0f, axis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT)));
  g.rightTrigger = std::max(0.0f, axis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)));
  g.a = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_A);
  g.b = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_B);
  g.x = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_X);
  g.y = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_Y);
  g.leftShoulder = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  g.rightShoulder = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  g.back = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_BACK);
  g.start = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_START);
  g.dpadUp = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP);
  g.dpadDown = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  g.dpadLeft = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  g.dpadRight = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  engine.input().setGamepad(g);
  gamepadReported_ = true;
}

// A phone lying flat and still reads about 9.81 on its z axis, which the final division turns into
// about 1.
void DesktopPlatform::readAccelerometer(engine::Engine& engine) {
  if (!accelerometer_) return;
  float v[3] = {0.0f, 0.0f, 0.0f};
  if (SDL_SensorGetData(accelerometer_, v, 3) != 0) {
    // No reading this frame: tilt falls back to the held pointer rather than an old angle.
    engine.input().clearAccelerometer();
    return;
  }
  // SDL reports metres per second squared along the device's axes; the game reads g.
  engine.input().setAcceleration(glm::vec3(v[0], v[1], v[2]) / SDL_STANDARD_GRAVITY);
}

}  // namespace platform
