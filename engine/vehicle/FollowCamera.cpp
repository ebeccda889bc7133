#include "engine/vehicle/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeyBindings.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/SightlineFade.h"
#include "engine/vehicle/VehicleController.h"

namespace engine::vehicle {

namespace {

constexpr float kPi = 3.14159265f;
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
// The heights tried, a step apart, to rise over the deck behind the jeep.
constexpr float kLiftStep = 0.5f;

float wrapAngle(float a) {
  while (a > kPi) a -= 2.0f * kPi;
  while (a < -kPi) a += 2.0f * kPi;
  return a;
}

// Share of the way to the goal covered in dt by an exponential follow with this time constant.
float follow(float dt, float lag) { return lag > 0.0f ? 1.0f - std::exp(-dt / lag) : 1.0f; }

// A critically damped spring towards the goal that keeps its velocity between
// frames, so the camera eases in and out of moves instead of jerking.
glm::vec3 spring(const glm::vec3& at, const glm::vec3& goal, glm::vec3& velocity, float smoothTime, float dt) {
  const float omega = 2.0f / std::max(smoothTime, 1e-4f);
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const glm::vec3 offset = at - goal;
  const glm::vec3 temp = (velocity + omega * offset) * dt;
  velocity = (velocity - omega * temp) * decay;
  return goal + (offset + temp) * decay;
}

bool belongsTo(const physics::Collider* c, const GameObject* target) {
  if (!c || !target) return false;
  for (const GameObject* g = &c->gameObject(); g; g = g->parent())
    if (g == target) return true;
  return false;
}

CameraView mix(const CameraView& a, const CameraView& b, float t) {
  auto l = [t](float x, float y) { return x + (y - x) * t; };
  return {l(a.distance, b.distance), l(a.height, b.height), l(a.lookHeight, b.lookHeight),
          l(a.positionLag, b.positionLag)};
}

}  // namespace

glm::quat lookRotation(const glm::vec3& dir) {
  const float len = glm::length(dir);
  if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
  const glm::vec3 z = dir / len;
  glm::vec3 x = glm::cross(kUp, z);
  // Straight up or down: any heading will do, keep +X.
  x = glm::length(x) < 1e-5f ? glm::vec3(1, 0, 0) : glm::normalize(x);
  const glm::vec3 y = glm::cross(z, x);
  return glm::quat_cast(glm::mat3(x, y, z));
}

void FollowCamera::setTarget(Transform& target) { setTarget(Ref<GameObject>(&target.gameObject())); }

void FollowCamera::setTarget(Ref<GameObject> target) {
  target_ = target;
  snapNext_ = true;
}

float FollowCamera::clearDistance(const glm::vec3& from, const glm::vec3& to) const {
  const glm::vec3 d = to - from;
  const float full = glm::length(d);
  if (full < 1e-4f) return full;
  auto* world = gameObject().scene().findExtension<physics::PhysicsWorld>();
  if (!world) return full;
  const glm::vec3 dir = d / full;
  // The look point may sit inside the target's own body: step past its colliders.
  float start = 0.0f;
  for (int i = 0; i < 4 && start < full; ++i) {
    auto hit = world->raycast(from + dir * start, to);
    if (!hit) return full;
    const float at = start + hit->distance;
    if (!belongsTo(hit->collider, target_.get())) {
      // Keep the clearance off the surface itself, not just along the ray: a
      // slope met at a grazing angle needs the camera pulled in further.
      const float facing = std::max(0.25f, std::fabs(glm::dot(dir, hit->normal)));
      return std::max(0.0f, at - clearance / facing);
    }
    start = at + 0.05f;
  }
  return full;
}

float FollowCamera::liftOver(const glm::vec3& anchor, const glm::vec3& spot, float spotClear) const {
  auto clearFrom = [&](const glm::vec3& at) { return clearDistance(anchor, at) >= glm::length(at - anchor) - 0.01f; };
  if (spotClear >= glm::length(spot - anchor) - 0.01f) return 0.0f;
  for (float h = kLiftStep; h <= maxLift; h += kLiftStep)
    if (clearFrom(spot + kUp * h)) return h;
  return 0.0f;  // a wall too high to look over: the camera comes in front of it instead
}

float FollowCamera::fieldOfViewFor(float speedKmh, float topSpeedKmh) const {
  const float share = topSpeedKmh > 1.0f ? std::clamp(speedKmh / topSpeedKmh, 0.0f, 1.0f) : 0.0f;
  return restFieldOfView + (fastFieldOfView - restFieldOfView) * share;
}

void FollowCamera::setView(View v) {
  if (v == view_) return;
  // Into or out of the bumper view is a cut, not a swing through the jeep.
  if (v == View::Bumper || view_ == View::Bumper) snapNext_ = true;
  view_ = v;
}

void FollowCamera::rideBumper(const GameObject& target) {
  const Transform& t = target.transform();
  const glm::vec3 eye = t.position() + t.rotation() * bumperEye;
  // Along the bonnet, up and down the slopes with it, but never rolled.
  const glm::vec3 ahead = t.rotation() * glm::vec3(0.0f, -bumperLookDrop, bumperLookAhead);
  transform().setPosition(eye);
  transform().setRotation(lookRotation(ahead));
  if (auto* lens = gameObject().getComponent<render::Camera>()) lens->fieldOfView = fastFieldOfView;
  // Nothing stands between this eye and the road it looks at: no marker fades.
  gameObject().scene().extension<CameraSightline>().valid = false;
}

void FollowCamera::LateUpdate() {
  Engine& e = engine();
  if (keyBindings(e).down(e.input(), Action::Camera)) cycleView();
  GameObject* target = target_.get();
  if (!target) return;
  const float dt = e.clock().deltaTime();
  const Transform& t = target->transform();
  const glm::vec3 p = t.position();
  if (view_ == View::Bumper) {
    rideBumper(*target);
    lastTarget_ = p;
    shake.stop();
    snapNext_ = true;  // whichever view comes next starts on its spot
    return;
  }

  glm::vec3 velocity(0.0f);
  float spin = 0.0f;  // the target's turn rate about the vertical
  auto* rb = target->getComponent<physics::Rigidbody>();
  if (rb && rb->inWorld()) {
    velocity = rb->linearVelocity();
    spin = rb->angularVelocity().y;
  } else if (dt > 0.0f && !snapNext_) {
    velocity = (p - lastTarget_) / dt;
  }
  // A jump of many metres in one frame is a revival or a respawn, not driving.
  const glm::vec3 moved = p - lastTarget_;
  if (!snapNext_ && glm::length(moved) > 30.0f) snapNext_ = true;
  lastTarget_ = p;
  if (dt <= 0.0f && !snapNext_) return;  // paused: hold still

  // A jeep's touchdown: how fast it was falling the frame before its first
  // wheel met the ground decides the shake.
  const auto* car = target->getComponent<VehicleController>();
  const bool airborne = car && car->wheelsOnGround() == 0;
  if (snapNext_) {
    shake.stop();
  } else {
    if (airborne_ && car && !airborne) shake.land(fallSpeed_);
    shake.advance(dt);
  }
  airborne_ = airborne;
  fallSpeed_ = std::max(0.0f, -velocity.y);

  // Heading: the target's nose flattened onto the ground, leaning towards where
  // it travels when it drifts. Steep in the air, the nose says little; keep the last.
  const glm::vec3 fwd = t.forward();
  glm::vec3 flat(fwd.x, 0.0f, fwd.z);
  const glm::vec3 flatVel(velocity.x, 0.0f, velocity.z);
  float goalYaw = yaw_;
  if (glm::length(flat) > 0.35f) {
    flat = glm::normalize(flat);
    if (glm::length(flatVel) > 4.0f && glm::dot(flatVel, flat) > 0.0f) flat = glm::normalize(flat + glm::normalize(flatVel));
    goalYaw = std::atan2(flat.x, flat.z);
  }

  if (snapNext_) {
    yaw_ = goalYaw;
    blend_ = view_ == View::Far ? 1.0f : 0.0f;
    turnRate_ = 0.0f;
  } else {
    yaw_ = wrapAngle(yaw_ + wrapAngle(goalYaw - yaw_) * follow(dt, headingLag));
    blend_ += ((view_ == View::Far ? 1.0f : 0.0f) - blend_) * follow(dt, viewBlendTime);
    // Only a turn the jeep drives counts: in the air a spin is not a curve ahead.
    const float goalTurn = glm::length(flatVel) > 3.0f && !airborne ? spin : 0.0f;
    turnRate_ += (goalTurn - turnRate_) * follow(dt, turnLag);
  }
  const CameraView view = mix(chaseView, farView, blend_);
  const glm::vec3 back(-std::sin(yaw_), 0.0f, -std::cos(yaw_));
  const glm::vec3 goal = p + back * view.distance + kUp * view.height;

  if (snapNext_) {
    spot_ = goal;
    spotVelocity_ = glm::vec3(0.0f);
  } else {
    // The spring rides along with the target, so it smooths turns, bumps and
    // view changes, not the speed itself: at 130 km/h the camera stays as
    // close as at 30. Half the rise and fall is left to it, to soften landings.
    spot_ += glm::vec3(moved.x, 0.5f * moved.y, moved.z);
    spot_ = spring(spot_, goal, spotVelocity_, view.positionLag, dt);
    // At top speed the spring would trail far behind; keep it on a leash.
    const glm::vec3 lag = spot_ - goal;
    if (const float l = glm::length(lag); l > maxLag) spot_ = goal + lag * (maxLag / l);
  }

  // Down a steep hill the spot lies under the deck behind the jeep: rather
  // than come in onto the jeep's roof, the camera rises over the deck, as
  // little as clears it (at once up, easing back down).
  const glm::vec3 anchor = p + kUp * view.lookHeight;
  // Most frames the camera sits on its spot unraised: the one ray then serves both questions.
  const float spotClear = clearDistance(anchor, spot_);
  const float lift = liftOver(anchor, spot_, spotClear);
  lift_ = snapNext_ || lift > lift_ ? lift : lift_ + (lift - lift_) * follow(dt, 0.4f);
  const glm::vec3 raised = spot_ + kUp * lift_;

  // In front of walls and never under the track: nothing solid between the
  // look point and the camera. It comes in at once and eases back out.
  const glm::vec3 toSpot = raised - anchor;
  const float full = glm::length(toSpot);
  const float clear = std::max(std::min(raised == spot_ ? spotClear : clearDistance(anchor, raised), full), 0.5f);
  if (snapNext_ || clear < shownDistance_)
    shownDistance_ = clear;
  else
    shownDistance_ += (clear - shownDistance_) * follow(dt, 0.15f);
  shownDistance_ = std::min(shownDistance_, full);
  const glm::vec3 cam = full > 1e-4f ? anchor + toSpot * (shownDistance_ / full) : raised;

  // Look ahead along the travel, swung into the turn: where the jeep is about to be.
  glm::vec3 ahead = flatVel * lookAhead;
  if (const float l = glm::length(ahead); l > maxLookAhead) ahead *= maxLookAhead / l;
  const float lead = std::clamp(turnRate_ * turnLead, -maxTurnLead, maxTurnLead);
  ahead = glm::vec3(ahead.x * std::cos(lead) + ahead.z * std::sin(lead), 0.0f,
                    -ahead.x * std::sin(lead) + ahead.z * std::cos(lead));
  const glm::quat turn = lookRotation(anchor + ahead - cam);
  const glm::vec2 jolt = shake.offset();
  transform().setPosition(cam + turn * glm::vec3(jolt.x, jolt.y, 0.0f));
  transform().setRotation(turn);

  // Wider at speed: the track rushes past at the edges.
  if (auto* lens = gameObject().getComponent<render::Camera>()) {
    const float top = car ? car->tuning.topSpeedKmh : fullSpeedKmh;
    const float wanted = fieldOfViewFor(glm::length(velocity) * 3.6f, top);
    fieldOfView_ = snapNext_ ? wanted : fieldOfView_ + (wanted - fieldOfView_) * follow(dt, fieldOfViewLag);
    lens->fieldOfView = fieldOfView_;
  }

  auto& line = gameObject().scene().extension<CameraSightline>();
  const glm::vec3 eyeVelocity = snapNext_ || !line.valid ? glm::vec3(0.0f) : (cam - line.eye) / dt;
  line.eye = cam;
  line.eyeAhead = cam + eyeVelocity * sightLead;
  line.target = anchor;
  line.valid = true;
  snapNext_ = false;
}

}  // namespace engine::vehicle
