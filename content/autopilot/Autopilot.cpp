/*
 * Each physics step turns the jeep's state into one drive input: it finds the active track, has
 * the driver plan speeds for it, asks for a decision, overrides that while backing out of an
 * obstacle, and hands the result to the vehicle. The two note methods then log flights and
 * excursions from the position the decision has just found. Frame updates only press interface
 * buttons. Timers and flags carry over from step to step, so one stuck spell, flight or excursion
 * is followed as a single event.
 */
#include "content/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/ZuGameManager.h"
#include "game/level/triggercomplete.h"

namespace content::autopilot {

// The first active child of the levels object that carries a TrackPath wins; null when there is no
// manager, no levels object or no such child.
const TrackPath* Autopilot::activePath() const {
  game::ZuGameManager* gm = game::ZuGameManager::instance.get();
  engine::GameObject* levels = gm ? gm->levels.get() : nullptr;
  if (!levels) return nullptr;
  for (std::size_t i = 0; i < levels->childCount(); ++i)
    if (engine::GameObject* t = levels->child(i); t->activeSelf())
      if (auto* p = t->getComponent<TrackPath>()) return p;
  return nullptr;
}

JeepState Autopilot::stateOf(const engine::vehicle::VehicleController& car) const {
  const engine::Transform& t = car.transform();
  JeepState j;
  j.position = t.position();
  j.forward = t.forward();
  j.speedKmh = car.forwardSpeed();
  j.wheelsOnGround = car.wheelsOnGround();
  j.steerLockDeg = car.steeringLock();
  j.brakeDecel = car.tuning.brakeDecel;
  j.dt = engine().clock().fixedDeltaTime();
  if (const auto* body = car.gameObject().getComponent<engine::physics::Rigidbody>()) {
    j.velocity = body->linearVelocity();
    const glm::vec3 w = body->angularVelocity();
    // Yaw to the right is a turn about +up; a rising nose one about -right.
    j.yawRate = glm::dot(w, t.up());
    // Up cross forward is the jeep's right: with up +y and forward +z it gives +x. The minus makes
    // a rising nose positive.
    j.pitchRate = -glm::dot(w, glm::cross(t.up(), j.forward));
  }
  const engine::GameObject* front = car.wheelFL.get();
  const engine::GameObject* rear = car.wheelRL.get();
  // Measured between the left wheels in local space, so the jeep's lean doesn't alter it. Without
  // both wheels the default in JeepState stands.
  if (front && rear)
    j.wheelbase = std::max(1.0f, glm::length(front->transform().localPosition() - rear->transform().localPosition()));
  return j;
}

void Autopilot::FixedUpdate() {
  game::ZuGameManager* gm = game::ZuGameManager::instance.get();
  engine::GameObject* jeep = gm ? gm->veh.get() : nullptr;
  auto* car = jeep ? jeep->getComponent<engine::vehicle::VehicleController>() : nullptr;
  if (!car) return;
  if (!driving || game::triggercomplete::finsihed) {
    // Past the finish a driver stops on the run-off (holding the brake at a
    // standstill would back the jeep up).
    engine::vehicle::DriveInput stop;
    if (driving && car->currentSpeed() > 1.0f) stop.brake = 1.0f;
    car->setInput(stop);
    return;
  }
  const TrackPath* path = activePath();
  if (!path || path->samples.size() < 2) return;
  // Must come before plan(): a changed cornering value discards the old plan, and plan() then
  // rebuilds it in this same step. Otherwise plan() returns early for a track it already knows.
  driver_.setSteering(steeringCornering(car->tuning.grip, car->tuning.steerGripUse));
  driver_.plan(path->samples, path->pieces, &path->lane);
  const float dt = engine().clock().fixedDeltaTime();
  const JeepState state = stateOf(*car);
  // This also locates the jeep on the track; the progress and lateral offset that the note methods
  // read below come from here.
  engine::vehicle::DriveInput in = driver_.decide(state);
  // Stuck against something: back off a little, steering the other way, then try again.
  if (reverseFor_ > 0.0f) {
    reverseFor_ -= dt;
    in.throttle = 0.0f;
    in.brake = 1.0f;
    in.steer = -in.steer;
  } else if (car->currentSpeed() < 2.0f && in.throttle > 0.0f && state.wheelsOnGround > 0) {
    // Only slow steps with throttle and a wheel on the ground add up, and one step without them
    // starts the count again. After more than 2.5 s of it the jeep reverses for 1.5 s: at a 0.02 s
    // step, roughly 75 steps.
    stuckFor_ += dt;
    if (stuckFor_ > 2.5f) {
      reverseFor_ = 1.5f;
      stuckFor_ = 0.0f;
    }
  } else {
    stuckFor_ = 0.0f;
  }
  car->setInput(in);
  noteExcursion(*path, state.position);
  noteFlight(*path, state, dt);
}

void Autopilot::noteFlight(const TrackPath& path, const JeepState& state, float dt) {
  if (state.wheelsOnGround == 0) {
    // Zero air time marks the first step off the ground, so the takeoff distance is taken once per
    // flight.
    if (air_ == 0.0f) takeoff_ = path.samples[static_cast<std::size_t>(driver_.progress())].distance;
    air_ += dt;
    return;
  }
  // Long flights only: a crest or a bump lifts the wheels for a moment.
  if (air_ > 1.0f) {
    char line[96];
    std::snprintf(line, sizeof line, "autopilot: %.2f s in the air from %d m", static_cast<double>(air_),
                  static_cast<int>(takeoff_));
    engine().log().write(line);
  }
  air_ = 0.0f;
}

void Autopilot::noteExcursion(const TrackPath& path, glm::vec3 pos) {
  const track::Sample& at = path.samples[static_cast<std::size_t>(driver_.progress())];
  const float offset = driver_.lateralOffset();
  // On an 8 m wide deck, off means more than 4.5 m from the middle, or over 3 m below the sample.
  // Height above the deck doesn't count, so a jump isn't an excursion.
  const bool off = std::abs(offset) > at.width * 0.5f + 0.5f || pos.y < at.position.y - 3.0f;
  // Logs on the change from on to off only; the jeep has to return before another line can be
  // written.
  if (off && !offTrack_) {
    const track::Piece& piece = path.pieces[static_cast<std::size_t>(at.piece)];
    engine().log().write("autopilot: left the track at " + std::to_string(static_cast<int>(at.distance)) + " m (" +
                         std::string(track::pieceName(piece.kind)) + "), " + std::to_string(offset) + " m aside, " +
                         std::to_string(pos.y - at.position.y) + " m up");
  }
  offTrack_ = off;
}

// Returns true only when a press was queued, which lets the caller try another button if this one
// isn't showing.
bool Autopilot::pressIfShown(const char* path) {
  engine::Scene* scene = engine().scenes().activeScene();
  engine::GameObject* g = scene ? scene->find(path) : nullptr;
  if (!g || !g->activeInHierarchy()) return false;
  auto* rt = g->getComponent<engine::ui::RectTransform>();
  if (!rt) return false;
  const glm::vec2 c = rt->screenRect().center();
  // Down and up at the same point make a complete tap at the button's centre.
  engine().input().queuePointer({engine::PointerEvent::Type::Down, 0, c, true});
  engine().input().queuePointer({engine::PointerEvent::Type::Up, 0, c, true});
  return true;
}

void Autopilot::Update() {
  if (!driving) return;
  // A player closes the first-run help with its start button, and leaves the rate prompt for later.
  if (!pressIfShown("Canvas/HelpPanel/Box/Start")) pressIfShown("Canvas/RateUs/Box/later");
}

// Leaves the jeep with a default input, so the last decision's pedals and steering don't stay set
// once nothing updates them.
void Autopilot::OnDisable() {
  if (game::ZuGameManager* gm = game::ZuGameManager::instance.get())
    if (engine::GameObject* jeep = gm->veh.get())
      if (auto* car = jeep->getComponent<engine::vehicle::VehicleController>()) car->setInput({});
}

}  // namespace content::autopilot
