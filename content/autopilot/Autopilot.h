#pragma once
// Drives the level's active jeep along its track through the jeep's own
// input, as a player would: it steers toward a point ahead on the centreline,
// slows for the curves it sees coming, takes jumps at their launch speed, and
// presses the interface's buttons (the help's start, the rate prompt's later)
// through the same pointer routing as a finger. A test tool, a level
// validator and a demo mode.
#include "content/autopilot/TrackPath.h"
#include "engine/core/Component.h"
#include "engine/vehicle/DriveInput.h"

namespace content::autopilot {

class Autopilot : public engine::Behaviour<Autopilot> {
 public:
  bool driving = true;

  void FixedUpdate() override;
  void Update() override;
  void OnDisable() override;

  // The speed the autopilot wants at a sample, km/h (curves, jumps, planks ahead).
  float targetSpeedAt(const TrackPath& path, int sample) const;
  // The input it would give a jeep at this pose and speed on the path.
  engine::vehicle::DriveInput decide(const TrackPath& path, glm::vec3 position, glm::vec3 forward, float speedKmh);
  int progress() const { return index_; }

 private:
  const TrackPath* activePath() const;
  bool pressIfShown(const char* path);
  // Writes a log line the moment the jeep leaves the deck (for level validation).
  void noteExcursion(const TrackPath& path, glm::vec3 position);

  int index_ = 0;
  float stuckFor_ = 0.0f;
  float reverseFor_ = 0.0f;
  bool offTrack_ = false;
};

}  // namespace content::autopilot
