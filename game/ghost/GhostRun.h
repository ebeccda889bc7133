#pragma once
// A run of a level as the ghost keeps it: the jeep's pose sampled at a fixed
// rate of the level timer's clock from the start, the time of the finish and
// when each save point was reached.
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace game::ghost {

// Samples a second of the level timer's clock.
inline constexpr float kSampleRate = 20.0f;
inline constexpr float kSampleStep = 1.0f / kSampleRate;
// A save point the run did not reach.
inline constexpr int32_t kNotReached = -1;

struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct GhostRun {
  int32_t timeMs = 0;  // the finish, milliseconds of the level timer
  // By the save point's place along the track: when it was reached (ms), or kNotReached.
  std::vector<int32_t> splitsMs;
  // samples[i] is the pose at i * kSampleStep seconds into the run.
  std::vector<Pose> samples;
};

// Where the run was `seconds` into it: between the two samples around that
// time, the position blended and the rotation turned the shorter way. Before
// the first sample, the first; nothing once the run has finished (or when it
// holds no samples).
std::optional<Pose> poseAt(const GhostRun& run, float seconds);

// Seconds of the level timer as whole milliseconds, as runs keep them.
int32_t toMs(float seconds);

}  // namespace game::ghost
