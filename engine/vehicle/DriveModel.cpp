/*
 * Works out the jeep's pedals, steering, wheel forces, springs, drag and its airborne or parked
 * motion as plain arithmetic. No function keeps state of its own: the brake-to-reverse switch and
 * the pedals live in structs the caller hands back each step, and the other functions return their
 * result. The switch decides how movePedals reads the brake; the eased pedals and drive sign then
 * shape enginePull, wheelForces and wheelSpinRate. Forces in the tuning are per kilogram, so
 * wheelForces and antiRollImpulse multiply by the mass.
 */
#include "engine/vehicle/DriveModel.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine::vehicle {

namespace {

constexpr float kPi = 3.14159265f;
// The static grip that holds a braked jeep on a slope.
constexpr float kHoldGrip = 0.8f;
// Below this speed over the ground a jeep that is not driven is held in place.
constexpr float kHoldSpeed = 0.25f;
// The suspension stiffens towards the end of its travel from this share on.
constexpr float kBumpStopStart = 0.6f;

float approach(float from, float to, float step) {
  if (from < to) return std::min(from + step, to);
  return std::max(from - step, to);
}

// As long as the vector is, the way Bullet measures it (so a held jeep comes
// out bit for bit as it did when this ran on Bullet's vectors).
float length(glm::vec3 v) { return std::sqrt(glm::dot(v, v)); }

}  // namespace

void updateBrakeReverse(BrakeReverse& s, const DriveInput& in, bool enabled, bool standing, float dt) {
  if (!enabled) {
    s = {};
  } else if (s.reversing) {
    // Letting go means below 0.05 while starting takes more than 0.1, so a pedal wavering between
    // the two does not flip the direction.
    if (in.brake < 0.05f || in.throttle > 0.05f) s.reversing = false;
  } else {
    // One step that breaks any condition puts the timer back to zero, so the wait has to be
    // unbroken.
    s.stillOnBrake = in.brake > 0.1f && in.throttle < 0.05f && standing ? s.stillOnBrake + dt : 0.0f;
    if (s.stillOnBrake >= 0.35f) s = {.reversing = true, .stillOnBrake = 0.0f};
  }
}

void movePedals(Pedals& p, const DriveInput& in, bool reversingOnBrake, float dt) {
  float drivePedal = in.throttle, brakePedal = in.brake;
  p.driveSign = 1.0f;
  if (in.gear == Gear::Reverse) {
    p.driveSign = -1.0f;
  } else if (reversingOnBrake) {
    p.driveSign = -1.0f;
    drivePedal = in.brake;
    // The brake now acts as the gas; left on as a brake too, it would make wheelForces cut the
    // drive.
    brakePedal = 0.0f;
  }
  p.throttle = approach(p.throttle, drivePedal, (drivePedal > p.throttle ? 4.0f : 8.0f) * dt);
  p.brake = approach(p.brake, brakePedal, (brakePedal > p.brake ? 8.0f : 12.0f) * dt);
  p.handbrake = in.handbrake;
}

float steeringLockDeg(const DriveTuning& t, float v, float wheelbase) {
  const float lock = t.steerLockDeg * kPi / 180.0f;
  // Returning here also keeps the division by v * v below away from zero.
  if (v < 1.0f) return lock * 180.0f / kPi;
  // Lateral acceleration v^2 tan(a) / wheelbase, so the lock narrows with the
  // square of the speed and a full-lock swerve at speed does not spin it.
  const float gripLimited = std::atan(wheelbase * t.grip * kGravity * t.steerGripUse / (v * v));
  // With a 2.5 m wheelbase and the default tuning, 20 m/s gives atan(28.1 / 400), about 4 degrees,
  // between the floor of 1.7 and the full 34.
  return std::clamp(gripLimited, lock * t.minSteerShare, lock) * 180.0f / kPi;
}

float steerTowards(float angle, float steer, float lockDeg, const DriveTuning& t, float dt) {
  const float lock = lockDeg * kPi / 180.0f;
  const float goal = std::clamp(steer, -1.0f, 1.0f) * lock;
  float rate = t.steerRateDegPerSec * kPi / 180.0f * dt;
  if (std::fabs(goal) < std::fabs(angle) || goal * angle < 0.0f) rate *= 1.6f;
  return approach(angle, goal, rate);
}

float enginePull(const DriveTuning& t, const Pedals& p, float vf, float gearDrive) {
  if (p.throttle <= 0.0f) return 0.0f;
  // Rolling against the chosen direction counts as standing, so the engine then gives its full
  // pull.
  const float along = std::max(0.0f, p.driveSign * vf);
  const float top = std::max(0.1f, (p.driveSign > 0.0f ? t.topSpeedKmh : t.reverseSpeedKmh) / 3.6f);
  const float resist = t.dragPerMetre * along * along + t.rollingResistance * kGravity;
  // At top speed the fade is 0 and only resist is left; beyond it the fade turns negative and the
  // pull drops below the resistance, down to 0 at the least.
  const float fade = 1.0f - std::pow(along / top, t.powerFalloff);
  return std::max(0.0f, resist + (t.engineAccel - resist) * fade) * p.throttle * gearDrive;
}

std::array<float, 2> ackermann(float angle, float wheelbase, float track) {
  // Nearly straight, the turning radius runs off to infinity, so both wheels just take the angle.
  if (std::fabs(angle) <= 1e-4f) return {angle, angle};
  const float radius = wheelbase / std::tan(std::fabs(angle));
  // Wheelbase 2.5, track 1.5 and 0.5 rad give a radius of 4.58 m: about 0.58 rad inside and 0.44
  // outside. The 0.1 floor keeps the inner angle below a right angle.
  const float inner = std::atan(wheelbase / std::max(0.1f, radius - 0.5f * track));
  const float outer = std::atan(wheelbase / (radius + 0.5f * track));
  const float s = angle > 0.0f ? 1.0f : -1.0f;  // a right turn: the right wheel is inside
  return {s * (s > 0.0f ? outer : inner), s * (s > 0.0f ? inner : outer)};
}

WheelForces wheelForces(const DriveTuning& t, const Pedals& p, bool front, float mass, float vf, float pull) {
  const float drivePerWheel = p.driveSign * pull * mass / kDrivenWheels;
  const float pedalBrake = p.brake * t.brakeDecel * mass;
  const float engineBrake =
      p.throttle < 0.01f && p.brake < 0.01f ? t.engineBrakeDecel * mass * std::min(1.0f, std::fabs(vf) / 3.0f) : 0.0f;
  const bool locking = p.handbrake && std::fabs(vf) > 1.0f;
  WheelForces w;
  // Two wheels at 0.3 and two at 0.2 add up to the whole pedal force. The larger of pedal and
  // engine braking counts, not their sum.
  w.brake = std::max(pedalBrake * (front ? 0.3f : 0.2f), engineBrake / kDrivenWheels);
  if (!front && p.handbrake) w.brake = std::max(w.brake, t.handbrakeDecel * mass * 0.5f);
  w.engine = w.brake > 0.0f && (pedalBrake > 0.0f || !front) ? 0.0f : drivePerWheel;
  w.grip = t.grip * (!front && locking ? t.handbrakeGrip : 1.0f);
  return w;
}

float suspensionCompression(const DriveTuning& t, bool inContact, float suspensionLength) {
  return inContact ? t.suspensionRest - suspensionLength : 0.0f;
}

SpringRates springRates(const DriveTuning& t, float compression) {
  const float travel = std::max(0.01f, t.suspensionTravel);
  float x = 0.0f;
  // With 0.30 m of travel the stop begins at 0.18 m. At 0.24 m x is 0.5 and x * x is 0.25, so the
  // default gains give 1.75 times the stiffness and 3 times the damping.
  if (compression > kBumpStopStart * travel)
    x = std::min(1.0f, (compression - kBumpStopStart * travel) / ((1.0f - kBumpStopStart) * travel));
  return {t.suspensionStiffness * (1.0f + t.bumpStopGain * x * x),
          t.compressionDamping * (1.0f + t.bumpDampingGain * x * x)};
}

float antiRollImpulse(const DriveTuning& t, float mass, float compressionLeft, float compressionRight, float dt) {
  return t.antiRoll * mass * (compressionLeft - compressionRight) * dt;
}

glm::vec3 drag(const DriveTuning& t, glm::vec3 v, bool touching, float dt) {
  const float speed = length(v);
  if (speed <= 1e-3f) return v;
  const float decel = t.dragPerMetre * speed * speed + (touching ? t.rollingResistance * kGravity : 0.0f);
  // Capping the loss at the speed itself lets drag stop the jeep but never push it backwards.
  return v * (1.0f - std::min(speed, decel * dt) / speed);
}

glm::vec3 airControl(const DriveTuning& t, glm::vec3 w, const BodyAxes& axes, const DriveInput& in, float dt) {
  auto push = [&](glm::vec3 axis, float accel) {
    const float rate = glm::dot(w, axis);
    const float dv = accel * dt;
    // The limit only blocks a push that adds to the spin; one that slows it goes through at any
    // rate.
    if ((dv > 0.0f && rate < t.airRateLimit) || (dv < 0.0f && rate > -t.airRateLimit)) w += axis * dv;
  };
  // A positive turn about the right axis dips the nose, hence the minus sign for gas.
  push(axes.right, -(in.throttle - in.brake) * t.airPitchAccel);
  push(axes.up, in.steer * t.airYawAccel);
  return w - axes.forward * (glm::dot(w, axes.forward) * std::min(1.0f, 2.0f * dt));
}

std::optional<Held> standstillHold(const DriveTuning& t, const Pedals& p, const Contact& c, glm::vec3 g, glm::vec3 v,
                                   glm::vec3 w, float dt) {
  // The wheel count is tested first because the normals are divided by their length below.
  if (c.wheels < 3 || p.throttle >= 0.01f) return std::nullopt;
  const glm::vec3 n = c.normals * (1.0f / length(c.normals));
  const glm::vec3 gn = n * glm::dot(g, n), gt = g - gn;
  const glm::vec3 vn = n * glm::dot(v, n), vt = v - vn;
  const float grip = p.brake > 0.05f || p.handbrake ? kHoldGrip : 2.5f * t.rollingResistance;
  // The ratio of gt to gn is the tangent of the slope: 0.8 holds up to about 39 degrees, the
  // default 2.5 * 0.015 to about 2. Negating the whole test makes a NaN mean no hold.
  if (!(length(vt) < kHoldSpeed && length(gt) <= grip * length(gn))) return std::nullopt;
  // Cancel the slide now and the pull gravity adds in the next substep.
  return Held{vn - gt * dt, w - n * glm::dot(w, n)};
}

float wheelSpinRate(float rate, const Pedals& p, bool rear, bool inContact, float vf, float top, float radius,
                    float dt) {
  if (rear && p.handbrake) return 0.0f;
  if (inContact) return vf / radius;
  // Off the ground the wheel closes on the speed the gas asks for, or on zero without gas; the cap
  // of 1 stops a long frame from overshooting.
  return rate + (p.driveSign * p.throttle * top / radius - rate) * std::min(1.0f, 1.5f * dt);
}

}  // namespace engine::vehicle
