#pragma once
// The touch controls of the driving HUD: gas, brake and the two arrows, the
// handbrake, and a steering wheel turned by dragging. Each is a pointer
// handler on a UI element (it needs a RectTransform and a raycast-target
// graphic, like a Button). While enabled they list themselves with their
// scene, where the vehicle controller reads them every fixed step; several
// fingers can hold several of them at once.
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Pointer.h"
#include "engine/vehicle/DriveInput.h"

namespace engine::vehicle {

// Held while at least one pointer that went down on it has not come up.
class PedalButton : public Behaviour<PedalButton>, public ui::PointerHandler {
 public:
  enum class Kind { Gas, Brake, Left, Right };
  Kind kind = Kind::Gas;

  PedalButton() = default;
  explicit PedalButton(Kind k) : kind(k) {}
  PedalButton(const PedalButton& o) : Behaviour(o), kind(o.kind) {}

  bool pressed() const { return !pointers_.empty(); }

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<int> pointers_;
};

// The on-screen handbrake, on the HUD object tagged "handbrake". Besides the
// player's fingers, the game can hold it with setPressed(true) (and let go with
// setPressed(false)); the jeep brakes exactly as if the player held it. A
// hold from code lasts while the button is hidden; fingers do not.
class HandbrakeButton : public Behaviour<HandbrakeButton>, public ui::PointerHandler {
 public:
  HandbrakeButton() = default;
  HandbrakeButton(const HandbrakeButton& o) : Behaviour(o) {}

  bool pressed() const { return held_ || !pointers_.empty(); }
  // Holds or releases it from code; releasing also lets go of any finger on it.
  void setPressed(bool on);

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<int> pointers_;
  bool held_ = false;
};

// A wheel the player turns by dragging around its centre: the angle follows
// the finger, stops at the lock either way and springs back to the centre
// once the finger lifts. Only the first finger on it turns it. The object's
// rotation about Z shows the turn (clockwise on screen for a right turn).
class SteeringWheel : public Behaviour<SteeringWheel>, public ui::PointerHandler {
 public:
  // Half a turn each way: on a phone, more than that needs a second grip.
  float lockDegrees = 180.0f;
  // How fast it comes back to the centre once released (real time).
  float returnDegreesPerSecond = 720.0f;

  SteeringWheel() = default;
  SteeringWheel(const SteeringWheel& o)
      : Behaviour(o), lockDegrees(o.lockDegrees), returnDegreesPerSecond(o.returnDegreesPerSecond) {}

  // The turn in degrees, positive clockwise (right).
  float angle() const { return angle_; }
  // The turn as a steering input, -1 (full left) to 1 (full right).
  float value() const { return lockDegrees > 0.0f ? angle_ / lockDegrees : 0.0f; }
  bool held() const { return finger_ >= 0; }

  void onPointerDown(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // The pointer's angle around the wheel's centre in degrees (clockwise on
  // screen), or false when it is too near the centre to tell.
  bool pointerAngle(glm::vec2 screenPoint, float& degrees) const;
  void showAngle();

  float angle_ = 0.0f;
  float lastPointerAngle_ = 0.0f;
  int finger_ = -1;
};

// The controls enabled in one scene (a per-scene list the controls keep themselves).
class OnScreenControls : public SceneExtension {
 public:
  explicit OnScreenControls(Scene&) {}

  std::vector<Ref<PedalButton>> pedals;
  std::vector<Ref<HandbrakeButton>> handbrakes;
  std::vector<Ref<SteeringWheel>> wheels;

  // What the controls of every live scene hold now.
  static OnScreenState read(const Engine& engine);
};

}  // namespace engine::vehicle
