#include "content/track/Clearance.h"

#include <algorithm>
#include <cmath>

#include "content/track/FailureZones.h"
#include "content/track/SlabMesh.h"
#include "content/track/Trig.h"

namespace content::track {

namespace {

// How far a failure zone reaches to the side of the deck edge, plus room.
constexpr double kZoneReach = kZoneSideReach + 3.0;
// How far along the track a zone at a point reaches, plus room for its turn.
constexpr double kZoneAlong = 14.0;
// Points this close along the track are covered by the zone builder itself.
constexpr double kLocalDistance = 16.0;
constexpr double kCull = kZoneReach + 2 * 5.0 + kZoneAlong;

}  // namespace

ClearanceMap::Part ClearanceMap::partOf(const std::vector<Frame>& frames) {
  Part part{{}, 1e300, -1e300, 1e300, -1e300};
  for (std::size_t i = 0; i < frames.size(); i += 2) {
    const Frame& f = frames[i];
    const double grade = std::abs(trig::sin(f.pitch) / trig::cos(f.pitch));
    const double lean = f.width / 2.0 * std::abs(trig::sin(f.bank));
    Point p;
    p.x = f.position.x;
    p.y = f.position.y;
    p.z = f.position.z;
    p.fx = trig::sin(f.yaw);
    p.fz = trig::cos(f.yaw);
    p.halfWidth = f.width / 2.0;
    p.distance = f.distance;
    // Bumps and slopes within a zone's length lift the deck edge the zone
    // keeps its depth from; 14 m of the local grade and a bump's height cover them.
    p.zoneTop = p.y + lean + kZoneAlong * grade + 2.0 - kZoneDepth;
    p.underside = p.y - lean - kDeckThickness;
    part.points.push_back(p);
    part.minX = std::min(part.minX, p.x);
    part.maxX = std::max(part.maxX, p.x);
    part.minZ = std::min(part.minZ, p.z);
    part.maxZ = std::max(part.maxZ, p.z);
  }
  return part;
}

// q's deck must not enter the failure zone under p.
bool ClearanceMap::compatible(const Point& p, const Point& q) {
  const double dx = q.x - p.x, dz = q.z - p.z;
  const double along = dx * p.fx + dz * p.fz;
  const double side = dx * p.fz - dz * p.fx;
  if (std::abs(along) >= kZoneAlong || std::abs(side) >= kZoneReach + p.halfWidth + q.halfWidth) return true;
  // Above the zone, or so far below it that q's deck, tilted edge and the
  // space a jeep drives in stay clear of the zone's bottom, which lies
  // 2 * kZoneCentreDepth - kZoneDepth under p.
  const double zoneBottom = p.y - (2.0 * kZoneCentreDepth - kZoneDepth);
  return q.underside >= p.zoneTop + 0.3 || q.y + 5.0 <= zoneBottom - 5.5;
}

bool ClearanceMap::clear(const std::vector<Frame>& frames) const {
  const Part fresh = partOf(frames);
  for (const Part& old : parts_) {
    if (old.minX > fresh.maxX + kCull || old.maxX < fresh.minX - kCull || old.minZ > fresh.maxZ + kCull ||
        old.maxZ < fresh.minZ - kCull)
      continue;
    for (const Point& p : fresh.points) {
      for (const Point& q : old.points) {
        const double apart = p.distance - q.distance;
        if (apart < kLocalDistance) continue;
        const double dx = q.x - p.x, dz = q.z - p.z;
        const double ground2 = dx * dx + dz * dz;
        if (ground2 > kCull * kCull) continue;
        if (apart > kNeighbourDistance && ground2 < (kClearance + 1.0) * (kClearance + 1.0)) return false;
        if (!compatible(p, q) || !compatible(q, p)) return false;
      }
    }
  }
  return true;
}

void ClearanceMap::add(const std::vector<Frame>& frames) { parts_.push_back(partOf(frames)); }

void ClearanceMap::pop() {
  if (!parts_.empty()) parts_.pop_back();
}

}  // namespace content::track
