/*
 * Builds tracks for the tests and answers geometric questions about them by means independent of
 * any drawing. Two lookups sort things into square cells on the ground when constructed, then
 * search only the cells near a point: one finds the closest deck sample, the other tells whether a
 * point lies in a trigger box. Both number a cell as x times the count along z, plus z, and
 * filling and reading must agree on that. The rest checks meshes by their indices and tells a
 * branch from the main line.
 */
#include "TrackFixture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "content/track/Generator.h"
#include "engine/core/Transform.h"

namespace tracktest {

// Generates a level on first request and keeps it for the rest of the run. The map holds pointers,
// so references handed out earlier stay good as more levels are added.
const TrackLayout& levelTrack(int level) {
  static std::map<int, std::unique_ptr<TrackLayout>> cache;
  auto& slot = cache[level];
  if (!slot) slot = std::make_unique<TrackLayout>(generateTrack(level));
  return *slot;
}

DeckAxes axesOf(const Sample& s) {
  const glm::quat q = engine::quatFromEuler({s.pitch, s.yaw, s.bank});
  return {q * glm::vec3(1, 0, 0), q * glm::vec3(0, 1, 0), q * glm::vec3(0, 0, 1)};
}

namespace {
constexpr float kDeckCell = 10.0f;
}

// Bounds are taken over the whole centreline, which must not be empty, but only samples with deck
// go into the cells.
DeckFinder::DeckFinder(const TrackLayout& t) : t_(t) {
  float x0 = 1e30f, x1 = -1e30f, z0 = 1e30f, z1 = -1e30f;
  for (const Sample& s : t.centreline) {
    x0 = std::min(x0, s.position.x), x1 = std::max(x1, s.position.x);
    z0 = std::min(z0, s.position.z), z1 = std::max(z1, s.position.z);
  }
  // Floor rather than a plain cast, which would merge the cells either side of zero. For x from
  // -12 to 27 the cells run from -2 to 2, so nx_ is 5.
  minX_ = static_cast<int>(std::floor(x0 / kDeckCell));
  minZ_ = static_cast<int>(std::floor(z0 / kDeckCell));
  nx_ = static_cast<int>(std::floor(x1 / kDeckCell)) - minX_ + 1;
  nz_ = static_cast<int>(std::floor(z1 / kDeckCell)) - minZ_ + 1;
  cells_.resize(static_cast<std::size_t>(nx_) * static_cast<std::size_t>(nz_));
  for (std::size_t i = 0; i < t.centreline.size(); ++i) {
    const Sample& s = t.centreline[i];
    if (!s.deck) continue;
    const int cx = static_cast<int>(std::floor(s.position.x / kDeckCell)) - minX_;
    const int cz = static_cast<int>(std::floor(s.position.z / kDeckCell)) - minZ_;
    cells_[static_cast<std::size_t>(cx * nz_ + cz)].push_back(static_cast<int>(i));
  }
}

DeckLocal DeckFinder::nearest(glm::vec3 p) const {
  DeckLocal out;
  const int cx = static_cast<int>(std::floor(p.x / kDeckCell)) - minX_;
  const int cz = static_cast<int>(std::floor(p.z / kDeckCell)) - minZ_;
  float best = 1e30f;
  // Widen the ring of cells until what is found is nearer than anything beyond it.
  for (int ring = 0; ring < 2 * (nx_ + nz_) + 2; ++ring) {
    for (int x = cx - ring; x <= cx + ring; ++x)
      for (int z = cz - ring; z <= cz + ring; ++z) {
        // Visits just the rim of the square, since its inside was searched by the smaller rings,
        // and skips cells off the grid.
        if (std::max(std::abs(x - cx), std::abs(z - cz)) != ring || x < 0 || z < 0 || x >= nx_ || z >= nz_) continue;
        for (int i : cells_[static_cast<std::size_t>(x * nz_ + z)]) {
          const glm::vec3 q = t_.centreline[static_cast<std::size_t>(i)].position;
          const float d2 = (p.x - q.x) * (p.x - q.x) + (p.z - q.z) * (p.z - q.z);
          if (d2 < best) best = d2, out.sample = i;
        }
      }
    // Cells beyond this ring are at least ring * kDeckCell away. After ring 1 a sample 12 off is
    // not yet certain, as ring 2 may hold one at 10.5; after ring 2 it is.
    if (out.sample >= 0 && std::sqrt(best) <= ring * kDeckCell) break;
  }
  // No deck sample came within the rings searched, so the negative index goes back to the caller,
  // who must check it before using the offsets.
  if (out.sample < 0) return out;
  const Sample& s = t_.centreline[static_cast<std::size_t>(out.sample)];
  const DeckAxes a = axesOf(s);
  // Height had no say in choosing the sample; it enters only here, measured along the deck's own
  // tilted axes.
  const glm::vec3 d = p - s.position;
  out.along = glm::dot(d, a.forward);
  out.lateral = glm::dot(d, a.right);
  out.height = glm::dot(d, a.up);
  return out;
}

namespace {
constexpr float kCell = 25.0f;
}

ZoneIndex::ZoneIndex(const std::vector<TriggerBox>& boxes) {
  float x0 = 1e30f, x1 = -1e30f, z0 = 1e30f, z1 = -1e30f;
  std::vector<glm::vec4> extents;  // ground bounds of each box
  for (const TriggerBox& b : boxes) {
    const glm::quat q = engine::quatFromEuler({0.0f, b.yaw, 0.0f});
    Zone z{b, q * glm::vec3(1, 0, 0), q * glm::vec3(0, 0, 1)};
    // Half the width of the turned box along world x. A box with half extents 4 and 1 turned by 45
    // degrees reaches 0.707 * 4 + 0.707 * 1, about 3.5.
    const float rx = std::abs(z.right.x) * b.halfExtents.x + std::abs(z.forward.x) * b.halfExtents.z;
    const float rz = std::abs(z.right.z) * b.halfExtents.x + std::abs(z.forward.z) * b.halfExtents.z;
    extents.push_back({b.centre.x - rx, b.centre.x + rx, b.centre.z - rz, b.centre.z + rz});
    x0 = std::min(x0, b.centre.x - rx);
    x1 = std::max(x1, b.centre.x + rx);
    z0 = std::min(z0, b.centre.z - rz);
    z1 = std::max(z1, b.centre.z + rz);
    zones_.push_back(z);
  }
  // Without boxes the bounds are still the inverted 1e30 values, which no int can hold.
  if (zones_.empty()) return;
  minX_ = static_cast<int>(std::floor(x0 / kCell));
  minZ_ = static_cast<int>(std::floor(z0 / kCell));
  nx_ = static_cast<int>(std::floor(x1 / kCell)) - minX_ + 1;
  nz_ = static_cast<int>(std::floor(z1 / kCell)) - minZ_ + 1;
  cells_.resize(static_cast<std::size_t>(nx_) * static_cast<std::size_t>(nz_));
  for (std::size_t i = 0; i < zones_.size(); ++i) {
    // Packed as x from, x to, z from, z to. A box is listed in each cell its bounds touch, so a
    // query needs to read one cell only.
    const glm::vec4 e = extents[i];
    for (int cx = static_cast<int>(std::floor(e.x / kCell)); cx <= static_cast<int>(std::floor(e.y / kCell)); ++cx)
      for (int cz = static_cast<int>(std::floor(e.z / kCell)); cz <= static_cast<int>(std::floor(e.w / kCell)); ++cz)
        cells_[static_cast<std::size_t>((cx - minX_) * nz_ + (cz - minZ_))].push_back(static_cast<int>(i));
  }
}

bool ZoneIndex::contains(glm::vec3 p) const {
  const int cx = static_cast<int>(std::floor(p.x / kCell)) - minX_,
            cz = static_cast<int>(std::floor(p.z / kCell)) - minZ_;
  if (cx < 0 || cz < 0 || cx >= nx_ || cz >= nz_) return false;
  for (int i : cells_[static_cast<std::size_t>(cx * nz_ + cz)]) {
    const Zone& z = zones_[static_cast<std::size_t>(i)];
    const glm::vec3 d = p - z.box.centre;
    // The boxes turn about the vertical alone, so height compares directly in world y. Points
    // exactly on a face count as inside.
    if (std::abs(glm::dot(d, z.right)) <= z.box.halfExtents.x && std::abs(d.y) <= z.box.halfExtents.y &&
        std::abs(glm::dot(d, z.forward)) <= z.box.halfExtents.z)
      return true;
  }
  return false;
}

// Sums signed tetrahedra from the origin to each triangle, six times too large until the division.
// The result is a volume only for a closed mesh, and its sign follows the winding.
double volumeOf(const Mesh& m) {
  double v = 0.0;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const glm::dvec3 a(m.positions[m.indices[i]]), b(m.positions[m.indices[i + 1]]), c(m.positions[m.indices[i + 2]]);
    v += glm::dot(a, glm::cross(b, c));
  }
  return v / 6.0;
}

// Goes by vertex indices, not positions: two vertices at the same place but with different numbers
// leave an open edge.
bool closedAndConsistent(const Mesh& m) {
  std::vector<std::uint64_t> edges, reversed;
  edges.reserve(m.indices.size());
  reversed.reserve(m.indices.size());
  auto key = [](std::uint32_t a, std::uint32_t b) { return (static_cast<std::uint64_t>(a) << 32) | b; };
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t a = m.indices[i + k], b = m.indices[i + (k + 1) % 3];
      if (a == b) return false;
      edges.push_back(key(a, b));
      reversed.push_back(key(b, a));
    }
  std::sort(edges.begin(), edges.end());
  std::sort(reversed.begin(), reversed.end());
  // Each directed edge once (a second copy would mean a flipped neighbour),
  // and the same set run backwards: every edge has its opposite partner.
  return !edges.empty() && std::adjacent_find(edges.begin(), edges.end()) == edges.end() && edges == reversed;
}

// Treats each sample as a disc of half its width on the ground, ignoring height. Where the two
// lines overlap the track wins, so near the fork and rejoin the answer is null.
const Branch* branchUnder(const TrackLayout& t, glm::vec3 p) {
  auto off = [&](const Sample& s) { return glm::length(glm::vec2(s.position.x - p.x, s.position.z - p.z)); };
  for (const Branch& b : t.branches) {
    bool onTrack = false, onBranch = false;
    for (int i = b.fork; i <= b.rejoin; ++i)
      onTrack = onTrack || off(t.centreline[static_cast<std::size_t>(i)]) <= t.centreline[static_cast<std::size_t>(i)].width / 2.0f;
    for (const Sample& s : b.line) onBranch = onBranch || off(s) <= s.width / 2.0f;
    if (onBranch && !onTrack) return &b;
  }
  return nullptr;
}

}  // namespace tracktest
