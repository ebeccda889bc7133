#include "engine/core/Input.h"

#include <iterator>

namespace engine {

void InputState::queueKey(Key key, bool down) { keyQueue_.push_back({key, down}); }

void InputState::queuePointer(const PointerEvent& e) { pointerQueue_.push_back(e); }

float InputState::axis(std::string_view name) const {
  if (name == "Mouse X") return axisX();
  if (name == "Mouse Y") return axisY();
  if (name == "Mouse ScrollWheel") return wheel_ * kAxisPerNotch;
  return 0.0f;
}

namespace {

// A gamepad someone is working: a button down, or the stick or a trigger well
// off its rest (a worn stick's drift stays under a third).
bool gamepadActive(const GamepadState& g) {
  constexpr float kPushed = 0.33f;
  return g.connected && (g.a || g.b || g.x || g.y || g.leftShoulder || g.rightShoulder || g.back || g.start ||
                         g.dpadUp || g.dpadDown || g.dpadLeft || g.dpadRight ||
                         g.leftX > kPushed || g.leftX < -kPushed || g.leftY > kPushed || g.leftY < -kPushed ||
                         g.leftTrigger > kPushed || g.rightTrigger > kPushed);
}

std::uint32_t padBits(const GamepadState& g) {
  if (!g.connected) return 0;
  const bool held[] = {g.a, g.b, g.x, g.y, g.leftShoulder, g.rightShoulder, g.back, g.start,
                       g.dpadUp, g.dpadDown, g.dpadLeft, g.dpadRight};
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < std::size(held); ++i)
    if (held[i]) bits |= 1u << i;
  return bits;
}

}  // namespace

void InputState::beginFrame() {
  const std::uint32_t pad = padBits(gamepad_);
  padDown_ = pad & ~padHeld_;
  padHeld_ = pad;
  interfaceCovered_ = false;
  // Only a gamepad that starts being worked counts: one left with a trigger
  // resting on a book does not take the last kind back every frame.
  const bool padActive = gamepadActive(gamepad_);
  if (padActive && !gamepadActive_) lastKind_ = InputKind::Gamepad;
  gamepadActive_ = padActive;

  down_.fill(false);
  up_.fill(false);
  for (const KeyEvent& e : keyQueue_) {
    const std::size_t i = index(e.key);
    // A phone's back button is no keyboard: its touch controls stay.
    if (e.down && !held_[i] && e.key != Key::AndroidBack) lastKind_ = InputKind::Keyboard;
    if (e.down && !held_[i]) down_[i] = true;  // key repeat is not a new press
    if (!e.down && held_[i]) up_[i] = true;
    held_[i] = e.down;
  }
  keyQueue_.clear();

  frameEvents_.swap(pointerQueue_);
  pointerQueue_.clear();
  motion_ = glm::vec2(0.0f);
  wheel_ = wheelQueue_;
  wheelQueue_ = 0.0f;
  primaryDown_ = primaryUp_ = false;
  for (const PointerEvent& e : frameEvents_) {
    if (e.type == PointerEvent::Type::Down)
      lastKind_ = e.source == PointerEvent::Source::Mouse ? InputKind::Mouse : InputKind::Touch;
    if (!e.primary) continue;
    if (e.type == PointerEvent::Type::Move) motion_ += e.position - primaryPos_;
    primaryPos_ = e.position;
    if (e.type == PointerEvent::Type::Down) {
      primaryDown_ = true;
      primaryHeld_ = true;
    } else if (e.type == PointerEvent::Type::Up) {
      primaryUp_ = true;
      primaryHeld_ = false;
    }
  }
}

}  // namespace engine
