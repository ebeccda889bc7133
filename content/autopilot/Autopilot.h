#pragma once
// Drives the level's active jeep along its track through the jeep's own
// input, as a player would: it follows the centreline, slows for the curves,
// crests, bumps and planks it sees coming, takes jumps at their launch speed
// with the wheel straight, backs off when stuck against something, and
// presses the interface's buttons (the help's start, the rate prompt's later)
// through the same pointer routing as a finger. A test tool, a level
// validator and a demo mode. The driving itself is Driver's.
#include "content/autopilot/Driver.h"
#include "content/autopilot/TrackPath.h"
#include "engine/core/Component.h"
#include "engine/vehicle/DriveInput.h"

namespace engine::vehicle {
class VehicleController;
}

namespace content::autopilot {

class Autopilot : public engine::Behaviour<Autopilot> {
 public:
  bool driving = true;

  void FixedUpdate() override;
  void Update() override;
  void OnDisable() override;

  // The sample of the active track the jeep was last found at.
  int progress() const { return driver_.progress(); }

 private:
  const TrackPath* activePath() const;
  bool pressIfShown(const char* path);
  JeepState stateOf(const engine::vehicle::VehicleController& car) const;
  // Writes a log line the moment the jeep leaves the deck (for level validation).
  void noteExcursion(const TrackPath& path, glm::vec3 position);
  // Writes a log line when the jeep comes down from a flight longer than a second.
  void noteFlight(const TrackPath& path, const JeepState& state, float dt);

  Driver driver_;
  float stuckFor_ = 0.0f;
  float reverseFor_ = 0.0f;
  bool offTrack_ = false;
  float air_ = 0.0f;      // seconds of the flight in progress
  float takeoff_ = 0.0f;  // metres along the track where it left the deck
};

}  // namespace content::autopilot
