#include "engine/vehicle/OnScreenControls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::vehicle {

namespace {

template <class T>
void enlist(std::vector<Ref<T>>& list, T& control) {
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
  if (std::find(list.begin(), list.end(), &control) == list.end()) list.emplace_back(control);
}

template <class T>
void strike(std::vector<Ref<T>>& list, T& control) {
  std::erase_if(list, [&](const Ref<T>& r) { return !r || r.get() == &control; });
}

OnScreenControls& listOf(Component& c) { return c.gameObject().scene().extension<OnScreenControls>(); }

void addFinger(std::vector<int>& fingers, int id) {
  if (std::find(fingers.begin(), fingers.end(), id) == fingers.end()) fingers.push_back(id);
}

}  // namespace

// ---- PedalButton

void PedalButton::onPointerDown(const PointerEvent& e) { addFinger(pointers_, e.id); }
void PedalButton::onPointerUp(const PointerEvent& e) { std::erase(pointers_, e.id); }
void PedalButton::OnEnable() {
  pointers_.clear();
  enlist(listOf(*this).pedals, *this);
}
void PedalButton::OnDisable() {
  // A hidden button never hears its fingers come up; let go of them now.
  pointers_.clear();
  strike(listOf(*this).pedals, *this);
}

// ---- HandbrakeButton

void HandbrakeButton::setPressed(bool on) {
  held_ = on;
  if (!on) pointers_.clear();
}
void HandbrakeButton::onPointerDown(const PointerEvent& e) { addFinger(pointers_, e.id); }
void HandbrakeButton::onPointerUp(const PointerEvent& e) { std::erase(pointers_, e.id); }
void HandbrakeButton::OnEnable() { enlist(listOf(*this).handbrakes, *this); }
void HandbrakeButton::OnDisable() {
  pointers_.clear();
  // A hold the game put on it outlasts the button on screen: the finish
  // holds the handbrake and then hides the HUD it sits in.
  if (!held_) strike(listOf(*this).handbrakes, *this);
}

// ---- SteeringWheel

bool SteeringWheel::pointerAngle(glm::vec2 p, float& degrees) const {
  auto* rt = gameObject().getComponent<ui::RectTransform>();
  if (!rt) return false;
  const ui::Rect r = rt->screenRect();
  const glm::vec2 d = p - r.center();
  // Near the hub a small slip of the finger would be a large turn.
  const float hub = 0.1f * std::min(r.w, r.h);
  if (d.x * d.x + d.y * d.y < hub * hub) return false;
  // Screen y points down, so atan2 grows clockwise as seen on screen.
  degrees = std::atan2(d.y, d.x) * 180.0f / 3.14159265f;
  return true;
}

void SteeringWheel::onPointerDown(const PointerEvent& e) {
  if (finger_ >= 0) return;
  finger_ = e.id;
  if (!pointerAngle(e.position, lastPointerAngle_)) lastPointerAngle_ = NAN;
}

void SteeringWheel::onPointerDrag(const PointerEvent& e) {
  if (e.id != finger_) return;
  float a = 0.0f;
  if (!pointerAngle(e.position, a)) return;
  if (std::isnan(lastPointerAngle_)) {
    lastPointerAngle_ = a;  // went down on the hub: the turn starts where the finger leaves it
    return;
  }
  float delta = a - lastPointerAngle_;
  // The shortest way round, so crossing the left side (+-180) is a small step.
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
  lastPointerAngle_ = a;
  angle_ = std::clamp(angle_ + delta, -lockDegrees, lockDegrees);
  showAngle();
}

void SteeringWheel::onPointerUp(const PointerEvent& e) {
  if (e.id == finger_) finger_ = -1;
}

void SteeringWheel::OnEnable() {
  finger_ = -1;
  enlist(listOf(*this).wheels, *this);
}

void SteeringWheel::OnDisable() {
  finger_ = -1;
  angle_ = 0.0f;
  showAngle();
  strike(listOf(*this).wheels, *this);
}

void SteeringWheel::Update() {
  if (held() || angle_ == 0.0f) return;
  // The HUD keeps moving while the game is paused, so this runs on real time.
  const float step = returnDegreesPerSecond * engine().clock().unscaledDeltaTime();
  angle_ = std::fabs(angle_) <= step ? 0.0f : angle_ - std::copysign(step, angle_);
  showAngle();
}

void SteeringWheel::showAngle() {
  transform().setLocalRotation(glm::angleAxis(-angle_ * 3.14159265f / 180.0f, glm::vec3(0, 0, 1)));
}

// ---- OnScreenControls

OnScreenState OnScreenControls::read(const Engine& engine) {
  OnScreenState s;
  for (Scene* scene : engine.scenes().liveScenes()) {
    const auto* list = scene->findExtension<OnScreenControls>();
    if (!list) continue;
    for (const auto& ref : list->pedals) {
      const PedalButton* p = ref.get();
      if (!p || !p->pressed()) continue;
      switch (p->kind) {
        case PedalButton::Kind::Gas: s.gas = true; break;
        case PedalButton::Kind::Brake: s.brake = true; break;
        case PedalButton::Kind::Left: s.left = true; break;
        case PedalButton::Kind::Right: s.right = true; break;
      }
    }
    for (const auto& ref : list->handbrakes)
      if (const HandbrakeButton* h = ref.get(); h && h->pressed()) s.handbrake = true;
    for (const auto& ref : list->wheels) {
      const SteeringWheel* w = ref.get();
      if (!w) continue;
      // With two wheels on screen (never meant to happen) the held one counts.
      if (!s.wheelPresent || (w->held() && !s.wheelHeld)) {
        s.wheel = w->value();
        s.wheelHeld = w->held();
      }
      s.wheelPresent = true;
    }
  }
  return s;
}

}  // namespace engine::vehicle
