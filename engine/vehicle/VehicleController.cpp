#include "engine/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletAccess.h"
#include "engine/vehicle/OnScreenControls.h"
#include "engine/vehicle/SteeringSettings.h"
#include "engine/vehicle/internal/WheelRaycaster.h"

namespace engine::vehicle {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kPi = 3.14159265f;
// Below this speed over the ground a jeep that is not driven is held in place
// (as a parked tyre's static grip would), instead of creeping on solver noise.
constexpr float kHoldSpeed = 0.25f;
// The static grip that holds it on a slope with the brakes on.
constexpr float kHoldGrip = 0.8f;
// The suspension stiffens towards the end of its travel from this share on.
constexpr float kBumpStopStart = 0.6f;

using physics::bullet::toBt;
using physics::bullet::toGlm;

float approach(float from, float to, float step) {
  if (from < to) return std::min(from + step, to);
  return std::max(from - step, to);
}

}  // namespace

struct VehicleController::Impl {
  // Bullet's raycast vehicle with the controller's own work wrapped around each
  // substep: brakes as impulses of that substep, the progressive springs, the
  // anti-roll bars, drag, air control and the standstill hold.
  class Vehicle : public btRaycastVehicle {
   public:
    Vehicle(const btVehicleTuning& t, btRigidBody* chassis, btVehicleRaycaster* ray, VehicleController& owner)
        : btRaycastVehicle(t, chassis, ray), owner_(owner) {}
    void updateAction(btCollisionWorld*, btScalar step) override {
      // The body went away (its Rigidbody was disabled) before this action did: skip.
      if (!owner_.impl_ || !owner_.impl_->live(getRigidBody())) return;
      const float dt = static_cast<float>(step);
      owner_.beforeSubstep(dt);
      updateVehicle(step);
      owner_.afterSubstep(dt);
    }

   private:
    VehicleController& owner_;
  };

  btDiscreteDynamicsWorld* world = nullptr;
  btRigidBody* chassis = nullptr;
  Ref<physics::Rigidbody> rigidbody;
  std::unique_ptr<WheelRaycaster> raycaster;
  std::unique_ptr<Vehicle> vehicle;

  Ref<GameObject> wheels[kWheels];
  bool restKnown = false;
  glm::vec3 restLocal[kWheels]{};  // wheel centres at rest, in the jeep's own space
  glm::quat restRot[kWheels]{};
  glm::mat4 objectFromBody{1.0f};
  btVector3 restCS[kWheels];  // the same centres in the body's (centre of mass) frame
  // Bullet takes a wheel's forward as up x axle: with the axle along -X that is +Z, the jeep's nose.
  const btVector3 upCS{0, 1, 0}, axleCS{-1, 0, 0};
  float wheelbase = 2.6f, track = 1.6f;
  float spin[kWheels]{}, spinRate[kWheels]{};

  bool live(const btRigidBody* body) const {
    const physics::Rigidbody* rb = rigidbody.get();
    return rb && physics::bullet::bodyOf(*rb) == body && body == chassis;
  }
};

VehicleController::VehicleController(const VehicleController& o)
    : Behaviour(o),
      wheelFL(o.wheelFL),
      wheelFR(o.wheelFR),
      wheelRL(o.wheelRL),
      wheelRR(o.wheelRR),
      wheelRadius(o.wheelRadius),
      gearSelector(o.gearSelector),
      tuning(o.tuning),
      brakeReverses(o.brakeReverses),
      scripted_(o.scripted_) {}

VehicleController::VehicleController() = default;

VehicleController::~VehicleController() { teardown(); }

physics::Rigidbody* VehicleController::rigidbody() const { return gameObject().getComponent<physics::Rigidbody>(); }

float VehicleController::currentSpeed() const {
  const physics::Rigidbody* rb = impl_ ? impl_->rigidbody.get() : nullptr;
  if (!rb || !physics::bullet::bodyOf(*rb)) return 0.0f;
  // Over the ground, as the wheels would tell it: the bounce of the springs
  // (and the body's support in each step) is not speed.
  const glm::vec3 v = rb->linearVelocity(), up = transform().up();
  return glm::length(v - up * glm::dot(v, up)) * 3.6f;
}

float VehicleController::forwardSpeed() const {
  const physics::Rigidbody* rb = impl_ ? impl_->rigidbody.get() : nullptr;
  return rb && physics::bullet::bodyOf(*rb) ? glm::dot(rb->linearVelocity(), transform().forward()) * 3.6f : 0.0f;
}

bool VehicleController::wheelOnGround(int wheel) const {
  if (!impl_ || !impl_->vehicle || wheel < 0 || wheel >= kWheels) return false;
  return impl_->vehicle->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

int VehicleController::wheelsOnGround() const {
  int n = 0;
  for (int i = 0; i < kWheels; ++i) n += wheelOnGround(i) ? 1 : 0;
  return n;
}

Gear VehicleController::gear() const {
  const ui::Scrollbar* s = gearSelector.get();
  return s && s->value() >= 0.5f ? Gear::Reverse : Gear::Forward;
}

float VehicleController::steeringLock() const {
  const float lock = tuning.steerLockDeg * kPi / 180.0f;
  const float v = currentSpeed() / 3.6f;
  const float wheelbase = impl_ ? impl_->wheelbase : 2.6f;
  if (v < 1.0f) return lock * 180.0f / kPi;
  // Past walking pace, full lock asks the tyres for a set share of their grip
  // (lateral acceleration v^2 tan(a) / wheelbase), so the lock narrows with
  // the square of the speed and a full-lock swerve at speed does not spin it.
  const float gripLimited = std::atan(wheelbase * tuning.grip * kGravity * tuning.steerGripUse / (v * v));
  return std::clamp(gripLimited, lock * tuning.minSteerShare, lock) * 180.0f / kPi;
}

void VehicleController::Start() { ensureVehicle(); }

void VehicleController::OnDisable() { teardown(); }

void VehicleController::OnDestroy() { teardown(); }

bool VehicleController::ensureVehicle() {
  physics::Rigidbody* rb = rigidbody();
  if (!rb || !physics::bullet::bodyOf(*rb) || !rb->isActiveAndEnabled()) {
    teardown();
    return false;
  }
  btDiscreteDynamicsWorld* world = &physics::bullet::worldOf(gameObject().scene().extension<physics::PhysicsWorld>());
  if (impl_ && impl_->vehicle && impl_->chassis == physics::bullet::bodyOf(*rb) && impl_->world == world) return true;
  teardown();
  build(*rb);
  return true;
}

GameObject* VehicleController::ownWheel(const Ref<GameObject>& given) const {
  GameObject* w = given.get();
  for (GameObject* g = w; g; g = g->parent())
    if (g == &gameObject()) return w;
  // A jeep copied with Instantiate still points at the template's wheels:
  // take the wheel at the same path under this jeep.
  std::string path;
  for (GameObject* g = w; g; g = g->parent()) {
    if (g->getComponent<VehicleController>()) return path.empty() ? nullptr : gameObject().find(path);
    path = path.empty() ? g->name() : g->name() + "/" + path;
  }
  return nullptr;
}

void VehicleController::build(physics::Rigidbody& rb) {
  if (!impl_) impl_ = std::make_unique<Impl>();
  Impl& m = *impl_;
  physics::PhysicsWorld& pw = gameObject().scene().extension<physics::PhysicsWorld>();
  // At top speed a quarter of a 60 Hz step is 15 cm of travel, no more than a thin plank is thick.
  if (pw.substeps() < 4) pw.setSubsteps(4);
  // The springs keep the chassis off the track, but a landing that beats them
  // at top speed must not let it tunnel through a thin plank.
  if (!rb.continuousCollision) {
    rb.continuousCollision = true;
    rb.rebuildShape();
  }
  m.world = &physics::bullet::worldOf(pw);
  m.chassis = physics::bullet::bodyOf(rb);
  m.rigidbody = &rb;
  // A parked jeep must still feel the throttle: Bullet must never put it to sleep.
  m.chassis->setActivationState(DISABLE_DEACTIVATION);

  // The body's frame is the object's, moved to the centre of mass, in metres
  // (the object's own units times its scale). Taken from the settings, not from
  // the two poses, which may not agree yet when game code has just moved the object.
  const glm::mat4 objectWorld = transform().worldMatrix();
  const glm::vec3 scale(glm::length(glm::vec3(objectWorld[0])), glm::length(glm::vec3(objectWorld[1])),
                        glm::length(glm::vec3(objectWorld[2])));
  const glm::mat4 bodyFromObject =
      glm::scale(glm::mat4(1.0f), scale) * glm::translate(glm::mat4(1.0f), -rb.centerOfMass);
  m.objectFromBody = glm::inverse(bodyFromObject);

  const Ref<GameObject> given[kWheels] = {wheelFL, wheelFR, wheelRL, wheelRR};
  if (!m.restKnown) {
    // The wheel objects are moved every frame from here on; their first pose is the rest pose.
    const glm::mat4 objectFromWorld = glm::inverse(objectWorld);
    const glm::quat rot = glm::inverse(transform().rotation());
    const glm::vec3 fallback[kWheels] = {{-0.8f, 0.4f, 1.3f}, {0.8f, 0.4f, 1.3f}, {-0.8f, 0.4f, -1.3f}, {0.8f, 0.4f, -1.3f}};
    for (int i = 0; i < kWheels; ++i) {
      m.wheels[i] = ownWheel(given[i]);
      if (GameObject* w = m.wheels[i].get()) {
        m.restLocal[i] = glm::vec3(objectFromWorld * glm::vec4(w->transform().position(), 1.0f));
        m.restRot[i] = rot * w->transform().rotation();
      } else {
        engine().log().write("VehicleController on \"" + gameObject().name() + "\": wheel " + std::to_string(i) +
                             " is not set; using a default position");
        m.restLocal[i] = fallback[i];
        m.restRot[i] = glm::quat(1, 0, 0, 0);
      }
    }
    m.restKnown = true;
  }
  for (int i = 0; i < kWheels; ++i) m.restCS[i] = toBt(glm::vec3(bodyFromObject * glm::vec4(m.restLocal[i], 1.0f)));
  const auto at = [&](int i) { return toGlm(m.restCS[i]); };
  m.wheelbase = std::max(0.5f, 0.5f * (at(0).z + at(1).z - at(2).z - at(3).z));
  m.track = std::max(0.5f, 0.5f * (at(1).x - at(0).x + at(3).x - at(2).x));

  m.raycaster = std::make_unique<WheelRaycaster>(*m.world, *m.chassis);
  btRaycastVehicle::btVehicleTuning bt;
  bt.m_suspensionStiffness = tuning.suspensionStiffness;
  bt.m_suspensionCompression = tuning.compressionDamping;
  bt.m_suspensionDamping = tuning.reboundDamping;
  bt.m_maxSuspensionTravelCm = tuning.suspensionTravel * 100.0f;
  bt.m_frictionSlip = tuning.grip;
  bt.m_maxSuspensionForce = 1e9f;
  m.vehicle = std::make_unique<Impl::Vehicle>(bt, m.chassis, m.raycaster.get(), *this);
  m.vehicle->setCoordinateSystem(0, 1, 2);
  for (int i = 0; i < kWheels; ++i)
    m.vehicle->addWheel(m.restCS[i] + m.upCS * tuning.suspensionRest, -m.upCS, m.axleCS, tuning.suspensionRest,
                        wheelRadius, bt, i < 2);
  m.vehicle->resetSuspension();
  m.world->addAction(m.vehicle.get());
}

void VehicleController::teardown() {
  if (!impl_ || !impl_->vehicle) return;
  impl_->world->removeAction(impl_->vehicle.get());
  impl_->vehicle.reset();
  impl_->raycaster.reset();
  impl_->chassis = nullptr;
  impl_->world = nullptr;
}

DriveInput VehicleController::gatherInput() {
  Engine& e = engine();
  const InputState& in = e.input();
  if (!in.pointerEvents().empty() || in.primaryPosition() != glm::vec2(0.0f)) pointerSeen_ = true;
  const SteeringSettings* service = e.service<SteeringSettings>();
  const SteeringSettings settings = service ? *service : SteeringSettings{};
  float tilt = 0.0f;
  if (settings.tiltSteering) {
    if (in.hasAccelerometer())
      tilt = tiltSteer(in.acceleration());
    else if (!in.gamepad().connected && pointerSeen_)
      tilt = pointerSteer(in.primaryPosition().x, e.screenWidth());  // a desktop: the mouse stands in
  }
  DriveInput d = combine(keyboardInput(in), gamepadInput(in.gamepad()));
  d = combine(d, onScreenInput(settings, OnScreenControls::read(e), tilt));
  return combine(d, scripted_);
}

void VehicleController::FixedUpdate() {
  if (!ensureVehicle()) return;
  const float dt = engine().clock().fixedDeltaTime();
  // A wheel's ray starts up to a rest length above its rest point and reaches a rest length and a radius below.
  impl_->raycaster->newStep(2.0f * tuning.suspensionRest + wheelRadius + 0.5f, dt);
  input_ = gatherInput();
  const float vf = forwardSpeed() / 3.6f;
  const Gear g = gear();

  // Backing up on the brake pedal: held at a standstill for a moment in forward gear.
  if (g == Gear::Reverse || !brakeReverses) {
    reversing_ = false;
    stillOnBrake_ = 0.0f;
  } else if (reversing_) {
    if (input_.brake < 0.05f || input_.throttle > 0.05f) reversing_ = false;
  } else {
    const bool still = std::fabs(vf) < 0.5f && wheelsOnGround() >= 2;
    stillOnBrake_ = input_.brake > 0.1f && input_.throttle < 0.05f && still ? stillOnBrake_ + dt : 0.0f;
    if (stillOnBrake_ >= 0.35f) {
      reversing_ = true;
      stillOnBrake_ = 0.0f;
    }
  }
  float drivePedal = input_.throttle, brakePedal = input_.brake;
  driveSign_ = 1.0f;
  if (g == Gear::Reverse) {
    driveSign_ = -1.0f;
  } else if (reversing_) {
    driveSign_ = -1.0f;
    drivePedal = input_.brake;
    brakePedal = 0.0f;
  }
  // Pedals travel: a key press reaches full gas in a quarter of a second, and lets go faster.
  throttle_ = approach(throttle_, drivePedal, (drivePedal > throttle_ ? 4.0f : 8.0f) * dt);
  brake_ = approach(brake_, brakePedal, (brakePedal > brake_ ? 8.0f : 12.0f) * dt);
  handbrake_ = input_.handbrake;

  // The road wheels turn towards the asked angle at the steering rate, and come back quicker.
  const float lock = steeringLock() * kPi / 180.0f;
  const float goal = std::clamp(input_.steer, -1.0f, 1.0f) * lock;
  float rate = tuning.steerRateDegPerSec * kPi / 180.0f * dt;
  if (std::fabs(goal) < std::fabs(steerAngle_) || goal * steerAngle_ < 0.0f) rate *= 1.6f;
  steerAngle_ = approach(steerAngle_, goal, rate);

  const float top = driveSign_ > 0.0f ? tuning.topSpeedKmh : tuning.reverseSpeedKmh;
  gearbox_.update(std::max(0.0f, driveSign_ * vf) * 3.6f, top, throttle_, wheelsOnGround() > 0, driveSign_ < 0.0f,
                  dt);
}

void VehicleController::beforeSubstep(float dt) {
  Impl& m = *impl_;
  Impl::Vehicle& veh = *m.vehicle;
  btRigidBody& body = *m.chassis;
  const DriveTuning& tu = tuning;
  const float mass = body.getInvMass() > 0.0f ? 1.0f / static_cast<float>(body.getInvMass()) : 0.0f;
  const btVector3 fwd = body.getCenterOfMassTransform().getBasis().getColumn(2);
  const float vf = static_cast<float>(body.getLinearVelocity().dot(fwd));

  // The engine's pull: full at a standstill, fading towards top speed, where
  // it just balances air drag and rolling resistance on the flat.
  float pull = 0.0f;
  if (throttle_ > 0.0f) {
    const float along = std::max(0.0f, driveSign_ * vf);
    const float top = std::max(0.1f, (driveSign_ > 0.0f ? tu.topSpeedKmh : tu.reverseSpeedKmh) / 3.6f);
    const float resist = tu.dragPerMetre * along * along + tu.rollingResistance * kGravity;
    const float fade = 1.0f - std::pow(along / top, tu.powerFalloff);
    pull = std::max(0.0f, resist + (tu.engineAccel - resist) * fade) * throttle_ * gearbox_.drive();
  }
  const float drivePerWheel = driveSign_ * pull * mass / kWheels;  // four-wheel drive, even split
  const float pedalBrake = brake_ * tu.brakeDecel * mass;
  const float engineBrake =
      throttle_ < 0.01f && brake_ < 0.01f ? tu.engineBrakeDecel * mass * std::min(1.0f, std::fabs(vf) / 3.0f) : 0.0f;
  const bool locking = handbrake_ && std::fabs(vf) > 1.0f;

  // Ackermann: the inner front wheel turns tighter, both aiming at one centre.
  float steer[2] = {steerAngle_, steerAngle_};
  if (std::fabs(steerAngle_) > 1e-4f) {
    const float radius = m.wheelbase / std::tan(std::fabs(steerAngle_));
    const float inner = std::atan(m.wheelbase / std::max(0.1f, radius - 0.5f * m.track));
    const float outer = std::atan(m.wheelbase / (radius + 0.5f * m.track));
    const float s = steerAngle_ > 0.0f ? 1.0f : -1.0f;  // right turn: the right wheel is inside
    steer[0] = s * (s > 0.0f ? outer : inner);
    steer[1] = s * (s > 0.0f ? inner : outer);
  }

  const float travel = std::max(0.01f, tu.suspensionTravel);
  for (int i = 0; i < kWheels; ++i) {
    btWheelInfo& w = veh.getWheelInfo(i);
    const bool front = i < 2;
    // Brakes: 60 % on the front axle; the handbrake on the rear pair only.
    float brakeForce = std::max(pedalBrake * (front ? 0.3f : 0.2f), engineBrake / kWheels);
    if (!front && handbrake_) brakeForce = std::max(brakeForce, tu.handbrakeDecel * mass * 0.5f);
    // Bullet's brake is the most impulse it may spend stopping the wheel in this substep.
    veh.setBrake(brakeForce * dt, i);
    veh.applyEngineForce(brakeForce > 0.0f && (pedalBrake > 0.0f || !front) ? 0.0f : drivePerWheel, i);
    veh.setSteeringValue(front ? steer[i] : 0.0f, i);

    w.m_frictionSlip = tu.grip * (!front && locking ? tu.handbrakeGrip : 1.0f);
    w.m_rollInfluence = tu.rollInfluence;
    w.m_wheelsRadius = wheelRadius;
    w.m_suspensionRestLength1 = tu.suspensionRest;
    w.m_maxSuspensionTravelCm = travel * 100.0f;
    w.m_chassisConnectionPointCS = m.restCS[i] + m.upCS * tu.suspensionRest;
    // Progressive springing: soft over most of the travel, a bump stop at the
    // end, so a hard landing is caught before the chassis reaches the track.
    // The bump stop is mostly a damper: what it takes from a landing does not come back as a bounce.
    const float compression = w.m_raycastInfo.m_isInContact
                                  ? tu.suspensionRest - static_cast<float>(w.m_raycastInfo.m_suspensionLength)
                                  : 0.0f;
    float x = 0.0f;
    if (compression > kBumpStopStart * travel)
      x = std::min(1.0f, (compression - kBumpStopStart * travel) / ((1.0f - kBumpStopStart) * travel));
    w.m_suspensionStiffness = tu.suspensionStiffness * (1.0f + tu.bumpStopGain * x * x);
    w.m_wheelsDampingCompression = tu.compressionDamping * (1.0f + tu.bumpDampingGain * x * x);
    w.m_wheelsDampingRelaxation = tu.reboundDamping;
    w.m_maxSuspensionForce = mass * kGravity * 20.0f;
  }
}

void VehicleController::afterSubstep(float dt) {
  Impl& m = *impl_;
  Impl::Vehicle& veh = *m.vehicle;
  btRigidBody& body = *m.chassis;
  const DriveTuning& tu = tuning;
  const float mass = body.getInvMass() > 0.0f ? 1.0f / static_cast<float>(body.getInvMass()) : 0.0f;
  const btMatrix3x3& basis = body.getCenterOfMassTransform().getBasis();
  const btVector3 right = basis.getColumn(0), up = basis.getColumn(1), fwd = basis.getColumn(2);
  const btVector3 com = body.getCenterOfMassPosition();

  int contacts = 0;
  btVector3 normals(0, 0, 0);
  for (int i = 0; i < kWheels; ++i) {
    const btWheelInfo& w = veh.getWheelInfo(i);
    if (!w.m_raycastInfo.m_isInContact) continue;
    ++contacts;
    normals += w.m_raycastInfo.m_contactNormalWS;
  }

  // Anti-roll bars: the more compressed side of an axle is pushed up and the
  // other pulled down, which keeps the body flat in turns without a stiffer ride.
  for (int axle = 0; axle < kWheels; axle += 2) {
    const btWheelInfo& l = veh.getWheelInfo(axle);
    const btWheelInfo& r = veh.getWheelInfo(axle + 1);
    if (!l.m_raycastInfo.m_isInContact && !r.m_raycastInfo.m_isInContact) continue;
    auto compression = [&](const btWheelInfo& w) {
      return w.m_raycastInfo.m_isInContact ? tu.suspensionRest - static_cast<float>(w.m_raycastInfo.m_suspensionLength)
                                           : 0.0f;
    };
    const float impulse = tu.antiRoll * mass * (compression(l) - compression(r)) * dt;
    body.applyImpulse(up * impulse, l.m_raycastInfo.m_hardPointWS - com);
    body.applyImpulse(up * -impulse, r.m_raycastInfo.m_hardPointWS - com);
  }

  // Air drag always, rolling resistance while a tyre touches.
  {
    const btVector3 v = body.getLinearVelocity();
    const float speed = static_cast<float>(v.length());
    if (speed > 1e-3f) {
      const float decel = tu.dragPerMetre * speed * speed + (contacts > 0 ? tu.rollingResistance * kGravity : 0.0f);
      body.setLinearVelocity(v * (1.0f - std::min(speed, decel * dt) / speed));
    }
  }

  if (contacts == 0) {
    // In the air the pedals pitch it (gas spins the wheels up and kicks the nose
    // up, the brake stops them and dips it) and the steering turns it, a little.
    btVector3 w = body.getAngularVelocity();
    auto push = [&](const btVector3& axis, float accel) {
      const float rate = static_cast<float>(w.dot(axis));
      const float dv = accel * dt;
      if ((dv > 0.0f && rate < tu.airRateLimit) || (dv < 0.0f && rate > -tu.airRateLimit)) w += axis * dv;
    };
    push(right, -(input_.throttle - input_.brake) * tu.airPitchAccel);
    push(up, input_.steer * tu.airYawAccel);
    // A light hand on the roll, so a jeep that left a ramp crooked lands on its wheels.
    w -= fwd * (w.dot(fwd) * std::min(1.0f, 2.0f * dt));
    body.setAngularVelocity(w);
    return;
  }

  // The standstill hold: not driven, nearly still and on its wheels, the jeep
  // stays put the way parked tyres grip, instead of creeping on solver noise or
  // sliding down the slope one substep of gravity at a time. With the brakes or
  // the handbrake on it holds on steep slopes; with neither only on the
  // gentle ones that rolling resistance would hold.
  if (contacts >= 3 && throttle_ < 0.01f) {
    const btVector3 n = normals.normalized();
    const btVector3 g = body.getGravity();
    const btVector3 gn = n * g.dot(n), gt = g - gn;
    const btVector3 v = body.getLinearVelocity();
    const btVector3 vn = n * v.dot(n), vt = v - vn;
    const float grip = brake_ > 0.05f || handbrake_ ? kHoldGrip : 2.5f * tu.rollingResistance;
    if (vt.length() < kHoldSpeed && gt.length() <= grip * gn.length()) {
      // Cancel the slide now and the pull gravity adds in the next substep.
      body.setLinearVelocity(vn - gt * dt);
      const btVector3 w = body.getAngularVelocity();
      body.setAngularVelocity(w - n * w.dot(n));
    }
  }
}

void VehicleController::Update() {
  if (!impl_ || !impl_->vehicle) return;
  Impl& m = *impl_;
  const float dt = engine().clock().deltaTime();
  const float vf = forwardSpeed() / 3.6f;
  const glm::mat4 world = transform().worldMatrix();
  const glm::quat rot = transform().rotation();
  const float top = (driveSign_ > 0.0f ? tuning.topSpeedKmh : tuning.reverseSpeedKmh) / 3.6f;
  for (int i = 0; i < kWheels; ++i) {
    GameObject* w = m.wheels[i].get();
    if (!w) continue;
    const btWheelInfo& info = m.vehicle->getWheelInfo(i);
    const btVector3 centreCS =
        info.m_chassisConnectionPointCS + info.m_wheelDirectionCS * info.m_raycastInfo.m_suspensionLength;
    const glm::vec3 local = glm::vec3(m.objectFromBody * glm::vec4(toGlm(centreCS), 1.0f));
    // Spin: rolling with the ground, locked by the handbrake, and in the air
    // still turning, spun up by the gas.
    float& rate = m.spinRate[i];
    if (i >= 2 && handbrake_)
      rate = 0.0f;
    else if (info.m_raycastInfo.m_isInContact)
      rate = vf / wheelRadius;
    else
      rate += (driveSign_ * throttle_ * top / wheelRadius - rate) * std::min(1.0f, 1.5f * dt);
    m.spin[i] = std::fmod(m.spin[i] + rate * dt, 2.0f * kPi);
    const glm::quat steer = glm::angleAxis(static_cast<float>(info.m_steering), glm::vec3(0, 1, 0));
    const glm::quat roll = glm::angleAxis(m.spin[i], glm::vec3(1, 0, 0));
    w->transform().setPosition(glm::vec3(world * glm::vec4(local, 1.0f)));
    w->transform().setRotation(rot * steer * roll * m.restRot[i]);
  }
}

}  // namespace engine::vehicle
