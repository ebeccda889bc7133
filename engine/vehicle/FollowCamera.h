#pragma once
// The chase camera, on the object with the engine::render::Camera. It rides a
// damped spring behind and above its target, turns with the target's heading
// (never with its roll or pitch), looks a little ahead of where the target is
// going, and comes in front of anything solid between it and the target. A
// second, high and far view is a key press (C) or toggleView() away.
// It moves in LateUpdate, after the frame's physics and Update.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Input.h"

namespace engine::vehicle {

struct CameraView {
  float distance;     // behind the target, metres
  float height;       // above the target's origin
  float lookHeight;   // the point looked at, above the target's origin
  float positionLag;  // the spring's smoothing time, seconds
};

class FollowCamera : public Behaviour<FollowCamera> {
 public:
  CameraView chaseView{6.5f, 2.6f, 1.2f, 0.18f};
  CameraView farView{13.0f, 7.5f, 0.8f, 0.3f};
  float headingLag = 0.3f;      // seconds for the camera's heading to follow the target's
  float viewBlendTime = 0.25f;  // seconds to swing between the two views (time constant)
  float lookAhead = 0.25f;      // seconds of the target's travel looked ahead
  float maxLookAhead = 6.0f;    // metres
  float maxLag = 4.0f;          // the spring never strays from its spot by more than this, metres
  float clearance = 0.35f;      // kept between the camera and what it came in front of
  Key toggleKey = Key::C;

  void setTarget(Transform& target);
  void setTarget(Ref<GameObject> target);
  GameObject* target() const { return target_.get(); }

  // Switches between the chase view and the far view.
  void toggleView() { far_ = !far_; }
  bool isFarView() const { return far_; }
  // Puts the camera on its spot at once, without the spring (after a revival).
  void snap() { snapNext_ = true; }

  void LateUpdate() override;

 private:
  // The point on the segment from..to where the camera must stop short of a
  // solid object that is not the target itself (the full length when clear).
  float clearDistance(const glm::vec3& from, const glm::vec3& to) const;

  Ref<GameObject> target_;
  bool far_ = false;
  bool snapNext_ = true;
  float blend_ = 0.0f;  // 0 chase view, 1 far view
  float yaw_ = 0.0f;    // the camera's heading, radians (0 looks along +Z)
  glm::vec3 spot_{0.0f};       // where the spring is
  glm::vec3 spotVelocity_{0.0f};
  glm::vec3 lastTarget_{0.0f};
  float shownDistance_ = 1e9f;  // how far from the look point the camera may sit (obstacles)
};

// The rotation that looks along dir with the world's up kept up (no roll).
glm::quat lookRotation(const glm::vec3& dir);

}  // namespace engine::vehicle
