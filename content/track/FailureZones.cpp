#include "content/track/FailureZones.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "content/track/Frame.h"
#include "content/track/SlabMesh.h"
#include "content/track/Trig.h"

namespace content::track {

namespace {

constexpr double kChunkLength = 30.0;
constexpr double kChunkTurnDeg = 10.0;
constexpr double kChunkRise = 2.0;
// The deck's solid keeps this much room above a box.
constexpr double kSolidRoom = 0.5;

// The deck's cross-section at a sample: the highest top edge and lowest underside.
struct Section {
  double edgeTop, underside;
  glm::dvec2 left, right, centre;  // ground positions of the edges and the middle
};

Section sectionOf(const Sample& s) {
  const Axes a = axesOf(trig::radians(s.yaw), trig::radians(s.pitch), trig::radians(s.bank));
  const glm::dvec3 c(s.position);
  const double half = s.width / 2.0;
  const glm::dvec3 l = c - a.right * half, r = c + a.right * half;
  const glm::dvec3 down = a.up * kDeckThickness;
  return {std::max(l.y, r.y), std::min((l - down).y, (r - down).y), {l.x, l.z}, {r.x, r.z}, {c.x, c.z}};
}

class Builder {
 public:
  explicit Builder(const std::vector<Sample>& line) : line_(line) {
    sections_.reserve(line.size());
    for (const Sample& s : line) sections_.push_back(sectionOf(s));
  }

  // The box for samples i..j, reaching `back` and `ahead` metres further; none
  // when the deck's heights there are too uneven for one box, unless forced.
  std::optional<TriggerBox> box(std::size_t i, std::size_t j, double back, double ahead, bool force) const {
    const glm::dvec2 p0 = sections_[i].centre, p1 = sections_[j].centre;
    const glm::dvec2 chord = p1 - p0;
    const double len = glm::length(chord);
    const double yaw = len > 0.1 ? trig::atan2(chord.x, chord.y) : trig::radians(line_[i].yaw);
    const glm::dvec2 fwd{trig::sin(yaw), trig::cos(yaw)}, right{fwd.y, -fwd.x};
    const double from = -len / 2.0 - kZoneOverlap - back, to = len / 2.0 + kZoneOverlap + ahead;
    const glm::dvec2 mid = (p0 + p1) / 2.0;
    const glm::dvec2 centre = mid + fwd * ((from + to) / 2.0);
    const double halfLength = (to - from) / 2.0;
    double widest = 0.0, lowDeck = 1e300, highDeck = -1e300;
    for (std::size_t k = i; k <= j; ++k) {
      widest = std::max(widest, static_cast<double>(line_[k].width) / 2.0);
      lowDeck = std::min(lowDeck, static_cast<double>(line_[k].position.y));
      highDeck = std::max(highDeck, static_cast<double>(line_[k].position.y));
    }
    const double halfSide = widest + kZoneSideReach;

    // Every nearby stretch of deck over the box's footprint bounds its top.
    auto inside = [&](glm::dvec2 g) {
      const glm::dvec2 d = g - centre;
      return std::abs(glm::dot(d, fwd)) <= halfLength && std::abs(glm::dot(d, right)) <= halfSide;
    };
    double edgeTop = -1e300, underside = 1e300;
    const double near0 = line_[i].distance - halfLength * 2.0 - 5.0, near1 = line_[j].distance + halfLength * 2.0 + 5.0;
    const auto first =
        std::lower_bound(line_.begin(), line_.end(), near0, [](const Sample& s, double d) { return s.distance < d; });
    for (auto k = static_cast<std::size_t>(first - line_.begin()); k < line_.size(); ++k) {
      if (line_[k].distance > near1) break;
      const Section& s = sections_[k];
      if (!inside(s.centre) && !inside(s.left) && !inside(s.right)) continue;
      edgeTop = std::max(edgeTop, s.edgeTop);
      underside = std::min(underside, s.underside);
    }
    double top = edgeTop - kZoneDepth;
    if (top > underside - kSolidRoom) {
      top = underside - kSolidRoom;
      // The box must still catch a fall beside this stretch's highest edge.
      double ownTop = -1e300;
      for (std::size_t k = i; k <= j; ++k) ownTop = std::max(ownTop, sections_[k].edgeTop);
      if (top < ownTop - kZoneDepth - 0.4 && !force) return std::nullopt;
    }
    const double centreY = (lowDeck + highDeck) / 2.0 - kZoneCentreDepth;
    TriggerBox b;
    b.centre = glm::vec3(centre.x, centreY, centre.y);
    b.halfExtents = glm::vec3(halfSide, std::max(1.0, top - centreY), halfLength);
    b.yaw = static_cast<float>(trig::degrees(yaw));
    return b;
  }

  // Where the chunk from sample i ends: about 8 m on, less where the deck
  // turns or climbs, so one flat box fits under it.
  std::size_t chunkEnd(std::size_t i) const {
    std::size_t j = i + 1;
    double low = line_[i].position.y, high = low;
    while (j + 1 < line_.size()) {
      const Sample& n = line_[j + 1];
      const double lo = std::min(low, static_cast<double>(n.position.y));
      const double hi = std::max(high, static_cast<double>(n.position.y));
      if (n.distance - line_[i].distance > kChunkLength || std::abs(n.yaw - line_[i].yaw) > kChunkTurnDeg ||
          hi - lo > kChunkRise)
        break;
      low = lo;
      high = hi;
      ++j;
    }
    return j;
  }

 private:
  const std::vector<Sample>& line_;
  std::vector<Section> sections_;
};

}  // namespace

std::vector<TriggerBox> buildFailureZones(const std::vector<Sample>& line) {
  std::vector<TriggerBox> boxes;
  if (line.size() < 2) return boxes;
  const Builder builder(line);
  const std::size_t last = line.size() - 1;
  // Chunks still to box, as sample ranges; an uneven one is split in two.
  std::vector<std::pair<std::size_t, std::size_t>> todo;
  for (std::size_t i = 0; i < last;) {
    const std::size_t j = builder.chunkEnd(i);
    todo.push_back({i, j});
    i = j;
  }
  std::reverse(todo.begin(), todo.end());
  while (!todo.empty()) {
    const auto [i, j] = todo.back();
    todo.pop_back();
    const double back = i == 0 ? kZoneEndReach : 0.0, ahead = j == last ? kZoneEndReach : 0.0;
    // Two neighbouring samples always get a box, one that keeps off the deck.
    if (auto b = builder.box(i, j, back, ahead, j == i + 1)) {
      boxes.push_back(*b);
    } else {
      const std::size_t m = (i + j) / 2;
      todo.push_back({m, j});
      todo.push_back({i, m});
    }
  }
  return boxes;
}

}  // namespace content::track
