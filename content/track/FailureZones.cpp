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
constexpr double kFootprintMargin = 1.0;

// A chunk banked more than this gets a box on each side when one box under
// both edges cannot keep off the low edge and still catch a fall off the high one.
constexpr double kSplitBankDeg = 12.0;

// Which part of the ground across the track a box covers: both sides of the
// line, or only the left or the right one (from the line outwards).
enum class Side { Both, Left, Right };

// The deck's cross-section at a sample: its top and underside heights at
// both edges and in the middle, and where they stand on the ground.
struct Section {
  double leftTop, rightTop, centreTop;
  double leftUnder, rightUnder, centreUnder;
  glm::dvec2 left, right, centre;  // ground positions of the edges and the middle

  // The highest top edge and the lowest underside of the part a box on that side lies under.
  double edgeTop(Side side) const {
    if (side == Side::Left) return std::max(leftTop, centreTop);
    if (side == Side::Right) return std::max(rightTop, centreTop);
    return std::max(leftTop, rightTop);
  }
  double underside(Side side) const {
    if (side == Side::Left) return std::min(leftUnder, centreUnder);
    if (side == Side::Right) return std::min(rightUnder, centreUnder);
    return std::min(leftUnder, rightUnder);
  }
};

Section sectionOf(const Sample& s) {
  const Axes a = axesOf(trig::radians(s.yaw), trig::radians(s.pitch), trig::radians(s.bank));
  const glm::dvec3 c(s.position);
  const double half = s.width / 2.0;
  const glm::dvec3 l = c - a.right * half, r = c + a.right * half;
  const glm::dvec3 down = a.up * kDeckThickness;
  return {l.y, r.y, c.y, (l - down).y, (r - down).y, (c - down).y, {l.x, l.z}, {r.x, r.z}, {c.x, c.z}};
}

class Builder {
 public:
  Builder(const std::vector<Sample>& line, const std::vector<const std::vector<Sample>*>& beside) : line_(line) {
    sections_.reserve(line.size());
    for (const Sample& s : line) sections_.push_back(sectionOf(s));
    for (const std::vector<Sample>* other : beside)
      for (const Sample& s : *other) beside_.push_back(sectionOf(s));
  }

  // Whether the deck leans steeply somewhere in samples i..j.
  bool steeplyBanked(std::size_t i, std::size_t j) const {
    for (std::size_t k = i; k <= j; ++k)
      if (std::abs(line_[k].bank) > kSplitBankDeg) return true;
    return false;
  }

  // The box for samples i..j on one side or both, reaching `back` and `ahead`
  // metres further; none when the deck's heights there are too uneven for
  // one box, unless forced.
  std::optional<TriggerBox> box(std::size_t i, std::size_t j, double back, double ahead, bool force,
                                Side side = Side::Both) const {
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
    const double reach = widest + kZoneSideReach;
    // Across the track the box covers [lateralFrom, lateralTo] metres right of the line.
    const double lateralFrom = side == Side::Right ? 0.0 : -reach;
    const double lateralTo = side == Side::Left ? 0.0 : reach;
    const double halfSide = (lateralTo - lateralFrom) / 2.0;
    const glm::dvec2 boxCentre = centre + right * ((lateralFrom + lateralTo) / 2.0);

    // Every nearby stretch of deck over the box's footprint bounds its top.
    // Sections are a metre or so apart and a steep deck's underside lies
    // beside its top, so the footprint is read a little wider than it is.
    auto inside = [&](glm::dvec2 g) {
      const glm::dvec2 d = g - boxCentre;
      return std::abs(glm::dot(d, fwd)) <= halfLength + kFootprintMargin &&
             std::abs(glm::dot(d, right)) <= halfSide + kFootprintMargin;
    };
    double edgeTop = -1e300, underside = 1e300;
    const double near0 = line_[i].distance - halfLength * 2.0 - 5.0, near1 = line_[j].distance + halfLength * 2.0 + 5.0;
    const auto first =
        std::lower_bound(line_.begin(), line_.end(), near0, [](const Sample& s, double d) { return s.distance < d; });
    for (auto k = static_cast<std::size_t>(first - line_.begin()); k < line_.size(); ++k) {
      if (line_[k].distance > near1) break;
      const Section& s = sections_[k];
      const bool l = inside(s.left), r = inside(s.right), c = inside(s.centre);
      if (!l && !r && !c) continue;
      if (side == Side::Both) {
        edgeTop = std::max(edgeTop, s.edgeTop(Side::Both));
        underside = std::min(underside, s.underside(Side::Both));
        continue;
      }
      // A box on one side: the middle of every section over it, and each
      // edge that lies over it (on a bend, the far edge of a sample ahead may).
      edgeTop = std::max(edgeTop, s.centreTop);
      underside = std::min(underside, s.centreUnder);
      if (l) edgeTop = std::max(edgeTop, s.leftTop), underside = std::min(underside, s.leftUnder);
      if (r) edgeTop = std::max(edgeTop, s.rightTop), underside = std::min(underside, s.rightUnder);
    }
    // A line beside this one (the other side of a split) bounds it the same way, whole.
    for (const Section& s : beside_) {
      if (!inside(s.left) && !inside(s.right) && !inside(s.centre)) continue;
      edgeTop = std::max(edgeTop, s.edgeTop(Side::Both));
      underside = std::min(underside, s.underside(Side::Both));
    }
    double top = edgeTop - kZoneDepth;
    if (top > underside - kSolidRoom) {
      top = underside - kSolidRoom;
      // The box must still catch a fall beside this stretch's highest edge.
      double ownTop = -1e300;
      for (std::size_t k = i; k <= j; ++k) ownTop = std::max(ownTop, sections_[k].edgeTop(side));
      if (top < ownTop - kZoneDepth - 0.4 && !force) return std::nullopt;
    }
    const double centreY = (lowDeck + highDeck) / 2.0 - kZoneCentreDepth;
    TriggerBox b;
    b.centre = glm::vec3(boxCentre.x, centreY, boxCentre.y);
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
  std::vector<Section> beside_;
};

}  // namespace

std::vector<TriggerBox> buildFailureZones(const std::vector<Sample>& line) { return buildFailureZones(line, {}, true); }

std::vector<TriggerBox> buildFailureZones(const std::vector<Sample>& line,
                                          const std::vector<const std::vector<Sample>*>& beside, bool pastEnds) {
  std::vector<TriggerBox> boxes;
  if (line.size() < 2) return boxes;
  const Builder builder(line, beside);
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
    const double reach = pastEnds ? kZoneEndReach : 0.0;
    const double back = i == 0 ? reach : 0.0, ahead = j == last ? reach : 0.0;
    // Two neighbouring samples always get a box, one that keeps off the deck;
    // on a steep bank, one on each side, each as high as its side allows.
    const bool last2 = j == i + 1;
    const bool banked = builder.steeplyBanked(i, j);
    if (auto b = builder.box(i, j, back, ahead, last2 && !banked)) {
      boxes.push_back(*b);
      continue;
    }
    auto left = banked ? builder.box(i, j, back, ahead, last2, Side::Left) : std::nullopt;
    auto right = banked ? builder.box(i, j, back, ahead, last2, Side::Right) : std::nullopt;
    if (left && right) {
      boxes.push_back(*left);
      boxes.push_back(*right);
    } else {
      const std::size_t m = (i + j) / 2;
      todo.push_back({m, j});
      todo.push_back({i, m});
    }
  }
  return boxes;
}

}  // namespace content::track
