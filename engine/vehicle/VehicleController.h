#pragma once
// The jeep's drive model, on the jeep's root object beside its physics
// Rigidbody and chassis collider(s). It turns the body into a four-wheeled
// raycast vehicle in the scene's physics world: sprung wheels at the four wheel
// objects, four-wheel drive up to the tuning's top speed, brakes, a handbrake
// that locks the rear pair, steering that narrows with speed, anti-roll bars
// and a little control in the air (the steps themselves are DriveModel's).
//
// It reads no device: every fixed step it drives on the DriveInput it was
// given, the player's (from PlayerInput) and a second driver's (an autopilot
// or a test, setInput) added together. The wheel objects are placed, steered
// and spun each frame.
//
// What the jeep's builder provides:
//   - a Rigidbody on the same object (the mass, a centre of mass low in the
//     chassis, continuousCollision on), and the chassis collider(s);
//   - four wheel objects in the jeep's subtree, placed at the wheel centres at
//     rest, without colliders of their own;
//   - a PlayerInput before it on the same object, for a jeep a player drives.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/vehicle/DriveInput.h"
#include "engine/vehicle/DriveModel.h"
#include "engine/vehicle/DriveTuning.h"
#include "engine/vehicle/Gearbox.h"

namespace engine::physics {
class Rigidbody;
}

namespace engine::vehicle {

class VehicleController : public Behaviour<VehicleController> {
 public:
  static constexpr int kWheels = 4;  // front left, front right, rear left, rear right

  VehicleController();
  VehicleController(const VehicleController& o);
  ~VehicleController() override;

  // The wheel objects in the jeep's subtree, read when the jeep first enters the world.
  Ref<GameObject> wheelFL, wheelFR, wheelRL, wheelRR;
  float wheelRadius = 0.4f;
  // How it drives (see tuningFor); read every step, so it may change while driving.
  DriveTuning tuning;
  // Holding the brake at a standstill in forward gear backs the jeep up.
  bool brakeReverses = true;

  // The player's input for the next fixed step (PlayerInput hands it over every step).
  void setPlayerInput(const DriveInput& input) { player_ = input; }
  // An autopilot's or a test's input, added to the player's every fixed step
  // until it is changed.
  void setInput(const DriveInput& input) { scripted_ = input; }
  // The input the jeep drove on in the last fixed step (both together).
  const DriveInput& input() const { return input_; }

  // Speed in km/h, whichever way it goes.
  float currentSpeed() const;
  // Speed along the jeep's nose in km/h: negative while backing up.
  float forwardSpeed() const;
  // Engine speed, 0 to 1 of the red line (idle is about 0.16).
  float engineRevs() const { return gearbox_.revs(); }
  // The gearbox's gear: 1 to 5, -1 in reverse.
  int gearNumber() const { return gearbox_.gear(); }
  // The gas pedal as the engine sees it now, 0 to 1 (also while backing up).
  float throttle() const { return pedals_.throttle; }
  // The brake pedal as the brakes see it now, 0 to 1.
  float brake() const { return pedals_.brake; }
  // Wheels touching something solid after the last physics step, 0 to 4.
  int wheelsOnGround() const;
  bool wheelOnGround(int wheel) const;
  // How far the wheel's spring is compressed from its rest length, metres (0 off the ground).
  float suspensionCompression(int wheel) const;
  // The gear the jeep drove in in the last fixed step (the player's selector).
  Gear gear() const { return input_.gear; }
  // Backing up on the brake pedal (forward gear, brakeReverses).
  bool reversingOnBrake() const { return brakeReverse_.reversing; }
  // The steering angle in degrees, positive to the right (of a front wheel
  // midway between the two; the inner one turns more, the outer less).
  float steeringAngle() const { return steerAngle_ * 57.2957795f; }
  // The steering lock available at the current speed, degrees.
  float steeringLock() const;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Impl;

  physics::Rigidbody* rigidbody() const;
  // Joins the jeep to its world when the body is there; false while it is not.
  bool ensureVehicle();
  void build(physics::Rigidbody& rb);
  // The wheel object in this jeep's subtree that the reference means.
  GameObject* ownWheel(const Ref<GameObject>& given) const;
  void teardown();
  // Runs inside every physics substep, around Bullet's own vehicle update.
  void beforeSubstep(float dt);
  void afterSubstep(float dt);

  std::unique_ptr<Impl> impl_;
  DriveInput player_;
  DriveInput scripted_;
  DriveInput input_;
  Gearbox gearbox_;
  Pedals pedals_;
  BrakeReverse brakeReverse_;
  float steerAngle_ = 0.0f;  // radians, positive right
};

}  // namespace engine::vehicle
