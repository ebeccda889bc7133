#pragma once
// The chase camera, on the object with the engine::render::Camera. It rides a
// damped spring behind and well above its target, so the road ahead shows
// over the jeep; it turns with the target's heading (never with its roll or
// pitch), looks ahead of where the target is going and a little into the
// curve it takes, and comes in front of anything solid between it and the
// target. Speed widens its field of view, and a hard landing shakes it
// briefly. C (or cycleView()) goes round three views: this chase view, a high
// and far one, and a bumper view low on the jeep's bonnet, looking ahead,
// which rides the jeep rigidly (the cut to and from it is immediate).
// It moves in LateUpdate, after the frame's physics and Update, and publishes
// its sight line for the markers that fade out of its way (SightlineFade.h).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/vehicle/CameraShake.h"

namespace engine::vehicle {

struct CameraView {
  float distance;     // behind the target, metres
  float height;       // above the target's origin
  float lookHeight;   // the point looked at, above the target's origin
  float positionLag;  // the spring's smoothing time, seconds
};

class FollowCamera : public Behaviour<FollowCamera> {
 public:
  enum class View { Chase = 0, Far = 1, Bumper = 2 };

  CameraView chaseView{12.5f, 5.2f, 1.3f, 0.18f};
  CameraView farView{18.0f, 9.5f, 0.8f, 0.3f};
  // The bumper view's eye in the target's own frame (x right, y up, z ahead),
  // and how far ahead of it, and how much lower, the point it looks at is.
  glm::vec3 bumperEye{0.0f, 1.5f, 1.1f};
  float bumperLookAhead = 12.0f;
  float bumperLookDrop = 0.3f;
  float headingLag = 0.3f;      // seconds for the camera's heading to follow the target's
  float viewBlendTime = 0.25f;  // seconds to swing between the two views (time constant)
  float lookAhead = 0.35f;      // seconds of the target's travel looked ahead
  float maxLookAhead = 9.0f;    // metres
  float turnLead = 0.5f;        // seconds of the target's turning the look ahead leads by
  float maxTurnLead = 0.35f;    // radians
  float turnLag = 0.25f;        // seconds: the turn rate is smoothed over about this long
  float maxLag = 4.0f;          // the spring never strays from its spot by more than this, metres
  float clearance = 0.35f;      // kept between the camera and what it came in front of
  float maxLift = 16.0f;        // metres it rises at most over the deck behind a jeep going downhill
  float restFieldOfView = 60.0f;  // degrees, vertical, standing still
  float fastFieldOfView = 72.0f;  // at the target's top speed
  float fieldOfViewLag = 0.5f;    // seconds (time constant)
  float fullSpeedKmh = 130.0f;    // top speed of a target that is not a jeep
  LandingShake shake;
  float sightLead = 0.15f;        // seconds of its own travel the camera tells the fading markers of

  void setTarget(Transform& target);
  void setTarget(Ref<GameObject> target);
  GameObject* target() const { return target_.get(); }

  // Chase, far, bumper, and round again (the key bound to the camera does).
  void cycleView() { setView(static_cast<View>((static_cast<int>(view_) + 1) % 3)); }
  void setView(View v);
  View view() const { return view_; }
  bool isFarView() const { return view_ == View::Far; }
  // Puts the camera on its spot at once, without the spring (after a revival).
  void snap() { snapNext_ = true; }

  void LateUpdate() override;

  // The vertical field of view the speed asks for (degrees), before smoothing.
  float fieldOfViewFor(float speedKmh, float topSpeedKmh) const;
  // The target's turn rate the camera leads by (radians a second, + turning towards +X).
  float turnRate() const { return turnRate_; }

 private:
  // The point on the segment from..to where the camera must stop short of a
  // solid object that is not the target itself (the full length when clear).
  float clearDistance(const glm::vec3& from, const glm::vec3& to) const;
  // How far above the spot the camera must rise to see the look point past
  // the deck behind it (0 when nothing is in the way, or nothing short of maxLift clears it);
  // spotClear is clearDistance(anchor, spot), already looked up.
  float liftOver(const glm::vec3& anchor, const glm::vec3& spot, float spotClear) const;

  Ref<GameObject> target_;
  // The bumper view: placed rigidly on the target.
  void rideBumper(const GameObject& target);

  View view_ = View::Chase;
  bool snapNext_ = true;
  float blend_ = 0.0f;  // 0 chase view, 1 far view
  float yaw_ = 0.0f;    // the camera's heading, radians (0 looks along +Z)
  glm::vec3 spot_{0.0f};       // where the spring is
  glm::vec3 spotVelocity_{0.0f};
  glm::vec3 lastTarget_{0.0f};
  float shownDistance_ = 1e9f;  // how far from the look point the camera may sit (obstacles)
  float lift_ = 0.0f;           // how far it has risen over the deck behind, metres
  float turnRate_ = 0.0f;
  float fieldOfView_ = 0.0f;
  bool airborne_ = false;        // the target jeep had no wheel on the ground last frame
  float fallSpeed_ = 0.0f;       // and was falling this fast (m/s)
};

// The rotation that looks along dir with the world's up kept up (no roll).
glm::quat lookRotation(const glm::vec3& dir);

}  // namespace engine::vehicle
