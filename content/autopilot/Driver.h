#pragma once
// The autopilot's driving, apart from the scene: given the track's centreline
// and what the jeep's own instruments say (where it is, which way it points,
// how fast it goes, how many wheels touch), the pedals and the wheel for one
// fixed step. It plans once per track: the speed each stretch allows (curves,
// crests, bumps, planks, jumps) and, braking backwards from each, the speed
// allowed on the way to it.
#include <vector>

#include <glm/glm.hpp>

#include "content/track/TrackLayout.h"
#include "engine/vehicle/DriveInput.h"

namespace content::autopilot {

// The sample nearest the point, searching around `hint` first (the jeep moves
// a metre or so a step) and the whole track when nothing there is close.
int nearestSample(const std::vector<track::Sample>& samples, glm::vec3 point, int hint);

// What the driver knows about the jeep in one step.
struct JeepState {
  glm::vec3 position{0.0f};  // on the ground under the middle of the chassis
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  glm::vec3 velocity{0.0f};  // m/s
  float speedKmh = 0.0f;     // along the nose
  float yawRate = 0.0f;      // rad/s, positive turning right
  float pitchRate = 0.0f;    // rad/s, positive raising the nose
  int wheelsOnGround = 4;
  float steerLockDeg = 30.0f;  // the steering lock available at this speed
  float wheelbase = 2.4f;
  float brakeDecel = 7.5f;  // m/s^2 with the brake pedal fully down
  float dt = 1.0f / 60.0f;
};

// How hard the driver lets itself use the jeep. The defaults suit the garage's
// slowest jeep with a margin; measured on the real tracks.
struct DriverLimits {
  float lateral = 6.5f;  // m/s^2 of cornering it plans for on a flat deck
  float braking = 5.0f;  // m/s^2 it plans to slow down with
  float crest = 7.0f;    // m/s^2 of downward pull a crest may ask before the wheels go light
  float plank = 15.0f;   // m/s on a plank
  float bumps = 8.0f;    // m/s over bumps at most (the crests launch a faster jeep)
  float trough = 5.0f;   // m/s^2 a bump's trough may press the jeep into its springs
  float jumpMargin = 1.12f;  // the lip is taken this much faster than the speed the gap was laid out for
  // m/s^2 of cornering the jeep's steering lock, narrowing with speed, still
  // turns it through (0: no bound). A steep bank carries a turn far faster
  // than flat-deck grip would, up to where full lock no longer turns the
  // jeep tightly enough and it runs wide up the wall and over its top edge.
  float steering = 0.0f;
};

// The cornering the steering of a jeep so tuned turns it through at speed:
// full lock asks steerGripUse of its grip with the wheels rolling true, and
// the tyres' slip lends it a little more (jeep 5, the garage's least handy,
// went round a 41 degree wall at 1.28 times it, at full lock and running
// wide); kept a margin under that, for the line's corrections.
float steeringCornering(float grip, float steerGripUse);

class Driver {
 public:
  explicit Driver(DriverLimits limits = {}) : limits_(limits) {}

  // The steering bound of the jeep driven (see DriverLimits::steering); a
  // change plans the track again.
  void setSteering(float cornering);

  // Plans for a track (again only when it changes). Pieces index the samples
  // as in a TrackLayout; the lane, when given, says per sample how far right
  // of the middle to drive (see coinLane).
  void plan(const std::vector<track::Sample>& samples, const std::vector<track::Piece>& pieces,
            const std::vector<float>* lane = nullptr);
  // One step's input for the jeep on the planned track.
  engine::vehicle::DriveInput decide(const JeepState& jeep);

  // The speed the plan allows at a sample, m/s (a stretch's own limit eased by braking to the next).
  float allowedSpeed(int sample) const;
  // The speed a stretch asks for by itself, m/s (no braking to what follows).
  float stretchLimit(int sample) const;
  // The speed the jeep should keep at least at a sample, m/s (on a jump's kicker), 0 where there is none.
  float neededSpeed(int sample) const;

  // The sample the jeep was last found at, and where it stands beside the line (metres, positive right).
  int progress() const { return index_; }
  float lateralOffset() const { return offset_; }

 private:
  void locate(glm::vec3 position);
  float pathYaw() const;  // radians, at the jeep's foot point
  float curvatureAhead(float metres) const;
  // A per-sample value at a distance along the track ahead of the jeep, read between samples.
  float along(const std::vector<float>& perSample, float distance) const;
  float allowedAt(float distance) const;
  float laneAt(float distance) const;  // metres right of the middle, at a distance along the track
  float onGroundSteer(const JeepState& jeep, float v);
  engine::vehicle::DriveInput inTheAir(const JeepState& jeep) const;

  DriverLimits limits_;
  const std::vector<track::Sample>* samples_ = nullptr;
  const std::vector<track::Piece>* pieces_ = nullptr;
  const std::vector<float>* lane_ = nullptr;
  std::size_t planSize_ = 0;
  std::vector<float> curvature_;  // 1/m, positive turning right
  std::vector<float> limit_;      // m/s, the stretch's own limit
  std::vector<float> allowed_;    // m/s, with braking towards what follows
  std::vector<float> needed_;     // m/s

  int index_ = 0;
  float along_ = 0.0f;   // share of the way from sample index_ to the next
  float offset_ = 0.0f;  // metres right of the line
  float airborne_ = 0.0f;  // seconds with no wheel down
  float landed_ = 10.0f;   // seconds since the wheels came back down
  float lastFlight_ = 0.0f;  // seconds the last flight lasted
};

}  // namespace content::autopilot
