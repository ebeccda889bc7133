#include "engine/core/Input.h"

namespace engine {

void InputState::queueKey(Key key, bool down) { keyQueue_.push_back({key, down}); }

void InputState::queuePointer(const PointerEvent& e) { pointerQueue_.push_back(e); }

float InputState::axis(std::string_view name) const {
  if (name == "Mouse X") return axisX();
  if (name == "Mouse Y") return axisY();
  if (name == "Mouse ScrollWheel") return wheel_ * kAxisPerNotch;
  return 0.0f;
}

void InputState::beginFrame() {
  down_.fill(false);
  up_.fill(false);
  for (const KeyEvent& e : keyQueue_) {
    const std::size_t i = index(e.key);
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
