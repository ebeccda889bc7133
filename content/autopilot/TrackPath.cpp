#include "content/autopilot/TrackPath.h"

#include <algorithm>

namespace content::autopilot {

int TrackPath::nearest(glm::vec3 p, int hint) const {
  if (samples.empty()) return 0;
  const int n = static_cast<int>(samples.size());
  // The jeep moves a few metres a step at most; a window around the hint keeps
  // the search from jumping to a part of the track that passes nearby.
  const int from = std::clamp(hint - 20, 0, n - 1);
  const int to = std::clamp(hint + 80, 0, n - 1);
  int best = from;
  float bestD = 1e30f;
  for (int i = from; i <= to; ++i) {
    const glm::vec3 d = samples[static_cast<std::size_t>(i)].position - p;
    const float dist = d.x * d.x + d.z * d.z + 0.25f * d.y * d.y;
    if (dist < bestD) {
      bestD = dist;
      best = i;
    }
  }
  return best;
}

}  // namespace content::autopilot
