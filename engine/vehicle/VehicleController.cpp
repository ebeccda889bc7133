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
#include "engine/vehicle/internal/WheelRaycaster.h"

namespace engine::vehicle {

namespace {

constexpr float kPi = 3.14159265f;

using physics::bullet::toBt;
using physics::bullet::toGlm;

float compressionOf(const DriveTuning& tu, const btWheelInfo& w) {
  return suspensionCompression(tu, w.m_raycastInfo.m_isInContact, static_cast<float>(w.m_raycastInfo.m_suspensionLength));
}

}  // namespace

struct VehicleController::Impl {
  // Bullet's raycast vehicle with the controller's own work wrapped around each
  // substep (DriveModel's steps): brakes as impulses of that substep, the
  // progressive springs, the anti-roll bars, drag, air control and the
  // standstill hold.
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

float VehicleController::suspensionCompression(int wheel) const {
  if (!impl_ || !impl_->vehicle || wheel < 0 || wheel >= kWheels) return 0.0f;
  return compressionOf(tuning, impl_->vehicle->getWheelInfo(wheel));
}

int VehicleController::wheelsOnGround() const {
  int n = 0;
  for (int i = 0; i < kWheels; ++i) n += wheelOnGround(i) ? 1 : 0;
  return n;
}

float VehicleController::steeringLock() const {
  return steeringLockDeg(tuning, currentSpeed() / 3.6f, impl_ ? impl_->wheelbase : 2.6f);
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

void VehicleController::FixedUpdate() {
  if (!ensureVehicle()) return;
  const float dt = engine().clock().fixedDeltaTime();
  // A wheel's ray starts up to a rest length above its rest point and reaches a rest length and a radius below.
  impl_->raycaster->newStep(2.0f * tuning.suspensionRest + wheelRadius + 0.5f, dt);
  input_ = combine(player_, scripted_);
  const float vf = forwardSpeed() / 3.6f;
  const bool standing = std::fabs(vf) < 0.5f && wheelsOnGround() >= 2;
  updateBrakeReverse(brakeReverse_, input_, input_.gear == Gear::Forward && brakeReverses, standing, dt);
  movePedals(pedals_, input_, brakeReverse_.reversing, dt);
  steerAngle_ = steerTowards(steerAngle_, input_.steer, steeringLock(), tuning, dt);
  const float driveSign = pedals_.driveSign;
  const float top = driveSign > 0.0f ? tuning.topSpeedKmh : tuning.reverseSpeedKmh;
  gearbox_.update(std::max(0.0f, driveSign * vf) * 3.6f, top, pedals_.throttle, wheelsOnGround() > 0, driveSign < 0.0f,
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

  const float pull = enginePull(tu, pedals_, vf, gearbox_.drive());
  const std::array<float, 2> steer = ackermann(steerAngle_, m.wheelbase, m.track);
  const float travel = std::max(0.01f, tu.suspensionTravel);
  for (int i = 0; i < kWheels; ++i) {
    btWheelInfo& w = veh.getWheelInfo(i);
    const bool front = i < 2;
    const WheelForces forces = wheelForces(tu, pedals_, front, mass, vf, pull);
    // Bullet's brake is the most impulse it may spend stopping the wheel in this substep.
    veh.setBrake(forces.brake * dt, i);
    veh.applyEngineForce(forces.engine, i);
    veh.setSteeringValue(front ? steer[static_cast<std::size_t>(i)] : 0.0f, i);

    w.m_frictionSlip = forces.grip;
    w.m_rollInfluence = tu.rollInfluence;
    w.m_wheelsRadius = wheelRadius;
    w.m_suspensionRestLength1 = tu.suspensionRest;
    w.m_maxSuspensionTravelCm = travel * 100.0f;
    w.m_chassisConnectionPointCS = m.restCS[i] + m.upCS * tu.suspensionRest;
    const SpringRates spring = springRates(tu, compressionOf(tu, w));
    w.m_suspensionStiffness = spring.stiffness;
    w.m_wheelsDampingCompression = spring.compressionDamping;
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
  const BodyAxes axes{toGlm(basis.getColumn(0)), toGlm(basis.getColumn(1)), toGlm(basis.getColumn(2))};
  const btVector3 up = basis.getColumn(1);
  const btVector3 com = body.getCenterOfMassPosition();

  Contact contact;
  btVector3 normals(0, 0, 0);
  for (int i = 0; i < kWheels; ++i) {
    const btWheelInfo& w = veh.getWheelInfo(i);
    if (!w.m_raycastInfo.m_isInContact) continue;
    ++contact.wheels;
    normals += w.m_raycastInfo.m_contactNormalWS;
  }
  contact.normals = toGlm(normals);

  for (int axle = 0; axle < kWheels; axle += 2) {
    const btWheelInfo& l = veh.getWheelInfo(axle);
    const btWheelInfo& r = veh.getWheelInfo(axle + 1);
    if (!l.m_raycastInfo.m_isInContact && !r.m_raycastInfo.m_isInContact) continue;
    const float impulse = antiRollImpulse(tu, mass, compressionOf(tu, l), compressionOf(tu, r), dt);
    body.applyImpulse(up * impulse, l.m_raycastInfo.m_hardPointWS - com);
    body.applyImpulse(up * -impulse, r.m_raycastInfo.m_hardPointWS - com);
  }

  body.setLinearVelocity(toBt(drag(tu, toGlm(body.getLinearVelocity()), contact.wheels > 0, dt)));

  if (contact.wheels == 0) {
    body.setAngularVelocity(toBt(airControl(tu, toGlm(body.getAngularVelocity()), axes, input_, dt)));
    return;
  }
  if (const auto held = standstillHold(tu, pedals_, contact, toGlm(body.getGravity()), toGlm(body.getLinearVelocity()),
                                       toGlm(body.getAngularVelocity()), dt)) {
    body.setLinearVelocity(toBt(held->velocity));
    body.setAngularVelocity(toBt(held->angularVelocity));
  }
}

void VehicleController::Update() {
  if (!impl_ || !impl_->vehicle) return;
  Impl& m = *impl_;
  const float dt = engine().clock().deltaTime();
  const float vf = forwardSpeed() / 3.6f;
  const glm::mat4 world = transform().worldMatrix();
  const glm::quat rot = transform().rotation();
  const float top = (pedals_.driveSign > 0.0f ? tuning.topSpeedKmh : tuning.reverseSpeedKmh) / 3.6f;
  for (int i = 0; i < kWheels; ++i) {
    GameObject* w = m.wheels[i].get();
    if (!w) continue;
    const btWheelInfo& info = m.vehicle->getWheelInfo(i);
    const btVector3 centreCS =
        info.m_chassisConnectionPointCS + info.m_wheelDirectionCS * info.m_raycastInfo.m_suspensionLength;
    const glm::vec3 local = glm::vec3(m.objectFromBody * glm::vec4(toGlm(centreCS), 1.0f));
    m.spinRate[i] =
        wheelSpinRate(m.spinRate[i], pedals_, i >= 2, info.m_raycastInfo.m_isInContact, vf, top, wheelRadius, dt);
    m.spin[i] = std::fmod(m.spin[i] + m.spinRate[i] * dt, 2.0f * kPi);
    const glm::quat steer = glm::angleAxis(static_cast<float>(info.m_steering), glm::vec3(0, 1, 0));
    const glm::quat roll = glm::angleAxis(m.spin[i], glm::vec3(1, 0, 0));
    w->transform().setPosition(glm::vec3(world * glm::vec4(local, 1.0f)));
    w->transform().setRotation(rot * steer * roll * m.restRot[i]);
  }
}

}  // namespace engine::vehicle
