#pragma once
// Input state for one frame. The platform (or a test) queues raw events at any
// time; beginFrame() turns the queue into this frame's state, so every reader
// in a frame sees the same keys and pointers.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

enum class Key : std::uint8_t {
  Unknown,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Space, Enter, Escape, Backspace, Tab,
  Left, Right, Up, Down,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  AndroidBack,
  Count
};

// One pointer: the mouse or a finger. Ids are the platform's; the primary
// pointer is the mouse or the first finger down.
struct PointerEvent {
  enum class Type : std::uint8_t { Down, Move, Up };
  // A finger unless the platform says it is the mouse: the game is made for
  // phones, and a press made by code (a script, the autopilot) is a tap.
  enum class Source : std::uint8_t { Touch, Mouse };
  Type type = Type::Down;
  int id = 0;
  glm::vec2 position{0.0f};  // screen pixels, origin top-left, y down
  bool primary = true;
  Source source = Source::Touch;
};

// The kind of device the player last used, so the game can describe and show
// the controls of the hands actually on it.
enum class InputKind : std::uint8_t { Touch, Mouse, Keyboard, Gamepad };

// The first connected gamepad, as the platform last read it.
struct GamepadState {
  bool connected = false;
  float leftX = 0.0f, leftY = 0.0f;        // stick, -1 to 1, y up
  float leftTrigger = 0.0f, rightTrigger = 0.0f;  // 0 to 1
  bool a = false, b = false, x = false, y = false;
  bool leftShoulder = false, rightShoulder = false, back = false, start = false;
  bool dpadUp = false, dpadDown = false, dpadLeft = false, dpadRight = false;
};

// A gamepad button, for asking whether it went down in a frame.
enum class PadButton : std::uint8_t { A, B, X, Y, LeftShoulder, RightShoulder, Back, Start, Up, Down, Left, Right };

class InputState {
 public:
  // Feeding side: events wait in a queue until the next beginFrame().
  void queueKey(Key key, bool down);
  void queuePointer(const PointerEvent& e);
  // The mouse wheel turned by `notches` (positive: away from the player, which
  // scrolls a list toward its top); fractions come from smooth trackpads.
  void queueWheel(float notches) { wheelQueue_ += notches; }

  // Continuous devices: the latest reading replaces the previous one.
  void setGamepad(const GamepadState& g) { gamepad_ = g; }
  // Device acceleration in units of g, device axes (x right, y up, z out of the screen).
  void setAcceleration(glm::vec3 g) {
    acceleration_ = g;
    hasAccelerometer_ = true;
  }
  // The platform found no accelerometer (or lost it): tilt has nothing to read.
  void clearAccelerometer() {
    hasAccelerometer_ = false;
    acceleration_ = {0.0f, -1.0f, 0.0f};
  }
  // What the platform expects the player to use before anything is touched:
  // the keyboard on a desktop; a phone keeps the default, touch.
  void setLastKind(InputKind k) { lastKind_ = k; }

  // Applies the queued events as this frame's input.
  void beginFrame();

  // The key went down during this frame.
  bool keyDown(Key k) const { return down_[index(k)]; }
  // The key went up during this frame.
  bool keyUp(Key k) const { return up_[index(k)]; }
  // The key is held now.
  bool keyHeld(Key k) const { return held_[index(k)]; }
  // The back key went down this frame: Escape on the desktop, the Android
  // back button, a gamepad's B or Back.
  bool backPressed() const {
    return keyDown(Key::Escape) || keyDown(Key::AndroidBack) || padDown(PadButton::B) || padDown(PadButton::Back);
  }
  // The gamepad's button went down this frame (it was up at the frame before).
  bool padDown(PadButton b) const { return (padDown_ >> static_cast<unsigned>(b)) & 1u; }

  // The primary pointer went down / up during this frame, or is held now.
  bool primaryDown() const { return primaryDown_; }
  bool primaryUp() const { return primaryUp_; }
  bool primaryHeld() const { return primaryHeld_; }
  // Last known position of the primary pointer.
  glm::vec2 primaryPosition() const { return primaryPos_; }

  // Pointer movement axes: this frame's movement of the primary pointer, a
  // tenth of a unit per pixel, x to the right and y upward.
  float axisX() const { return motion_.x * kAxisPerPixel; }
  float axisY() const { return -motion_.y * kAxisPerPixel; }
  // The same axes by name, as controllers ask for them: "Mouse X", "Mouse Y";
  // also "Mouse ScrollWheel" (a tenth per wheel notch). Any other name reads 0.
  float axis(std::string_view name) const;
  // Wheel notches turned during this frame (positive: away from the player).
  float wheel() const { return wheel_; }

  // The device that last asked for something: a key pressed, a gamepad
  // button pressed or its stick or a trigger pushed past a third of its
  // travel, a pointer pressed down (a mouse that only moves does not count:
  // it is nudged by accident). Within one frame the pointer wins over the
  // keys, the keys over the gamepad.
  InputKind lastKind() const { return lastKind_; }

  const GamepadState& gamepad() const { return gamepad_; }
  bool hasAccelerometer() const { return hasAccelerometer_; }
  glm::vec3 acceleration() const { return acceleration_; }

  // This frame's pointer events in arrival order, for the UI's routing.
  const std::vector<PointerEvent>& pointerEvents() const { return frameEvents_; }
  // Something drawn over the whole game (a full-screen video) took this
  // frame's pointer events: nothing beneath it is pressed.
  // The interface's keys (focus moves, presses) are its too this frame.
  void consumePointerEvents() {
    frameEvents_.clear();
    wheel_ = 0.0f;
    interfaceCovered_ = true;
  }
  // Someone took this frame's key presses (a key being bound to an action):
  // nobody after it sees a key go down this frame. Held keys stay held.
  void takeKeyPresses() { down_.fill(false); }
  // Whether something over the whole game took this frame's pointer events.
  bool interfaceCovered() const { return interfaceCovered_; }

  static constexpr float kAxisPerPixel = 0.1f;
  static constexpr float kAxisPerNotch = 0.1f;

 private:
  static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
  struct KeyEvent {
    Key key;
    bool down;
  };
  static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);

  std::vector<KeyEvent> keyQueue_;
  std::vector<PointerEvent> pointerQueue_;
  float wheelQueue_ = 0.0f;

  std::array<bool, kKeys> down_{}, up_{}, held_{};
  std::vector<PointerEvent> frameEvents_;
  glm::vec2 motion_{0.0f};
  float wheel_ = 0.0f;
  glm::vec2 primaryPos_{0.0f};
  bool primaryDown_ = false, primaryUp_ = false, primaryHeld_ = false;
  GamepadState gamepad_;
  glm::vec3 acceleration_{0.0f, -1.0f, 0.0f};
  bool hasAccelerometer_ = false;
  InputKind lastKind_ = InputKind::Touch;
  bool gamepadActive_ = false;  // as beginFrame() last saw it
  bool interfaceCovered_ = false;
  std::uint32_t padHeld_ = 0, padDown_ = 0;  // PadButton bits, as beginFrame() last saw them
};

}  // namespace engine
