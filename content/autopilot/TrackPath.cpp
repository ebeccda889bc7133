/*
 * Finds the track sample nearest a point by passing its samples on.
 */
#include "content/autopilot/TrackPath.h"

#include "content/autopilot/Driver.h"

namespace content::autopilot {

int TrackPath::nearest(glm::vec3 p, int hint) const { return nearestSample(samples, p, hint); }

}  // namespace content::autopilot
