#pragma once
// A five-speed automatic for the engine sound and the feel of the pull: each
// gear spans a share of the top speed, it shifts up near the red line and down
// when the revs sag, and the pull drops for a moment while it shifts.
namespace engine::vehicle {

class Gearbox {
 public:
  static constexpr int kGears = 5;
  static constexpr float kIdleRevs = 0.16f;

  // One fixed step: the speed in km/h (along the direction of travel, >= 0),
  // the top speed of the direction being driven, the gas pedal (0..1), and
  // whether any wheel has grip (in the air the engine revs freely).
  void update(float speedKmh, float topSpeedKmh, float throttle, bool onGround, bool reverse, float dt);

  // 1 to kGears forward, -1 in reverse.
  int gear() const { return reverse_ ? -1 : gear_; }
  // Engine speed, 0 (stalled) to 1 (red line); kIdleRevs at idle.
  float revs() const { return revs_; }
  // The share of the engine's pull reaching the wheels (less while shifting).
  float drive() const { return shiftLeft_ > 0.0f ? kShiftDrive : 1.0f; }
  bool shifting() const { return shiftLeft_ > 0.0f; }

  void reset() { *this = Gearbox{}; }

 private:
  static constexpr float kShiftSeconds = 0.18f;
  static constexpr float kShiftDrive = 0.35f;
  static constexpr float kUpshiftRevs = 0.92f;
  static constexpr float kDownshiftRevs = 0.45f;

  // The speed at which gear g (1-based) reaches the red line, as a share of the top speed.
  static float gearTop(int g);

  int gear_ = 1;
  bool reverse_ = false;
  float revs_ = kIdleRevs;
  float shiftLeft_ = 0.0f;
};

}  // namespace engine::vehicle
