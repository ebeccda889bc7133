/*
 * Turns a run's fixed-rate samples back into a pose for a given time, and converts timer seconds
 * to the whole milliseconds a run stores.
 */
#include "game/ghost/GhostRun.h"

#include <cmath>

namespace game::ghost {

std::optional<Pose> poseAt(const GhostRun& run, float seconds) {
  // The comparison is negated so that a NaN time gives nothing too; a time exactly at the finish
  // still gives a pose.
  if (run.samples.empty() || !(seconds * 1000.0f <= static_cast<float>(run.timeMs))) return std::nullopt;
  const float at = std::fmax(seconds, 0.0f) * kSampleRate;
  const auto i = static_cast<std::size_t>(at);
  // At 0.12 s, at is 2.4, so the pose lies 0.4 of the way from sample 2 to sample 3. From the last
  // sample on there is no next one to blend with, and the last pose is held.
  if (i + 1 >= run.samples.size()) return run.samples.back();
  const float f = at - static_cast<float>(i);
  const Pose& a = run.samples[i];
  const Pose& b = run.samples[i + 1];
  return Pose{a.position + (b.position - a.position) * f, glm::slerp(a.rotation, b.rotation, f)};
}

int32_t toMs(float seconds) { return static_cast<int32_t>(std::lround(std::fmax(seconds, 0.0f) * 1000.0f)); }

}  // namespace game::ghost
