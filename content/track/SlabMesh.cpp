#include "content/track/SlabMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/track/Trig.h"

namespace content::track {

namespace {

// Four corners of a cross-section: top-left, top-right, bottom-right,
// bottom-left, seen from behind. Consecutive rings advance along right x up.
using Ring = std::array<glm::dvec3, 4>;

Ring ringAt(const glm::dvec3& centre, const glm::dvec3& right, const glm::dvec3& up, double left, double rightEdge,
            double top, double bottom) {
  return {centre + right * left + up * top, centre + right * rightEdge + up * top,
          centre + right * rightEdge + up * bottom, centre + right * left + up * bottom};
}

// A closed prism through the rings: four sides and two end caps, wound so that
// cross(b - a, c - a) points outwards. Side 0 (the top) gets `top`, the rest `side`.
void addPrism(Mesh& mesh, std::vector<Surface>* surfaces, const std::vector<Ring>& rings, Surface top, Surface side) {
  const auto base = static_cast<std::uint32_t>(mesh.positions.size());
  for (const Ring& r : rings)
    for (const glm::dvec3& p : r) mesh.positions.emplace_back(p);
  auto at = [&](std::size_t ring, int corner) {
    return base + static_cast<std::uint32_t>(ring * 4 + static_cast<std::size_t>(corner));
  };
  auto tri = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, Surface s) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
    if (surfaces) surfaces->push_back(s);
  };
  for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
    for (int k = 0; k < 4; ++k) {
      const int n = (k + 1) % 4;
      const Surface s = k == 0 ? top : side;
      tri(at(i, k), at(i + 1, k), at(i, n), s);
      tri(at(i, n), at(i + 1, k), at(i + 1, n), s);
    }
  }
  const std::size_t last = rings.size() - 1;
  tri(at(0, 0), at(0, 1), at(0, 2), side);
  tri(at(0, 0), at(0, 2), at(0, 3), side);
  tri(at(last, 0), at(last, 2), at(last, 1), side);
  tri(at(last, 0), at(last, 3), at(last, 2), side);
}

std::vector<Ring> sweep(const std::vector<Frame>& frames, std::size_t first, std::size_t last, double left,
                        double rightEdge, double top, double bottom) {
  std::vector<Ring> rings;
  rings.reserve(last - first + 1);
  for (std::size_t i = first; i <= last; ++i) {
    const Axes a = axesOf(frames[i]);
    rings.push_back(ringAt(frames[i].position, a.right, a.up, left, rightEdge, top, bottom));
  }
  return rings;
}

// The rings of a thin strip along frames first..last, leaving out those a
// straight run would repeat: a ring is kept where the frame has turned,
// tilted, widened or moved up to kMaxRun metres on from the last one kept.
// (The curbs are a third of a long track's triangles, and most of it is straight.)
std::vector<Ring> thinSweep(const std::vector<Frame>& frames, std::size_t first, std::size_t last, double left,
                            double rightEdge, double top, double bottom) {
  // Over 2 m a turn of 0.01 rad leaves the chord 2.5 mm off the arc: well within the 3 cm the curb stands above the deck.
  constexpr double kMaxRun = 2.0, kTurn = 0.01;  // metres; radians
  std::vector<std::size_t> keep{first};
  for (std::size_t i = first + 1; i < last; ++i) {
    const Frame &a = frames[keep.back()], &f = frames[i];
    if (f.distance - a.distance >= kMaxRun - 1e-9 || std::abs(f.yaw - a.yaw) > kTurn ||
        std::abs(f.pitch - a.pitch) > kTurn || std::abs(f.bank - a.bank) > kTurn || f.width != a.width)
      keep.push_back(i);
  }
  if (last > first) keep.push_back(last);
  std::vector<Ring> rings;
  rings.reserve(keep.size());
  for (std::size_t i : keep) {
    const Axes a = axesOf(frames[i]);
    rings.push_back(ringAt(frames[i].position, a.right, a.up, left, rightEdge, top, bottom));
  }
  return rings;
}

Surface topOf(PieceKind kind, bool firstStretch) {
  if (kind == PieceKind::Plank) return Surface::Plank;
  if (kind == PieceKind::Jump && firstStretch) return Surface::Kicker;
  return Surface::DeckTop;
}

}  // namespace

void addPieceDeck(int piece, const PiecePlan& plan, const std::vector<Frame>& frames, std::vector<Slab>& slabs,
                  std::vector<VisualPart>& visuals) {
  VisualPart curbs{piece, Surface::Curb, {}};
  bool firstStretch = true;
  std::size_t i = 0;
  while (i < frames.size()) {
    // A stretch is a run of deck frames; a jump's gap separates two.
    std::size_t j = i;
    while (j + 1 < frames.size() && frames[j].deck && frames[j + 1].deck) ++j;
    if (j > i) {
      const double half = plan.params.width / 2.0;
      Slab slab{piece, {}, {}};
      addPrism(slab.mesh, &slab.triangleSurface, sweep(frames, i, j, -half, half, 0.0, -kDeckThickness),
               topOf(plan.kind, firstStretch), Surface::DeckSide);
      slabs.push_back(std::move(slab));
      // Curbs sit a hair above the deck so they never flicker into it.
      for (double edge : {-half, half - kCurbWidth})
        addPrism(curbs.mesh, nullptr, thinSweep(frames, i, j, edge, edge + kCurbWidth, 0.03, -0.05), Surface::Curb,
                 Surface::Curb);
      firstStretch = false;
    }
    i = j + 1;
  }
  if (!curbs.mesh.indices.empty()) visuals.push_back(std::move(curbs));
}

void addStrip(Mesh& mesh, std::vector<Surface>* surfaces, const std::vector<Frame>& frames, std::size_t first,
              std::size_t last, double left, double right, double top, double bottom, Surface topSurface,
              Surface side, bool thin) {
  addPrism(mesh, surfaces,
           thin ? thinSweep(frames, first, last, left, right, top, bottom)
                : sweep(frames, first, last, left, right, top, bottom),
           topSurface, side);
}

void addEndBarrier(int piece, const Frame& end, std::vector<Slab>& slabs) {
  const Axes a = axesOf(end);
  const glm::dvec3 back = end.position - a.forward * kBarrierDepth;
  // Blocks about a metre wide, so the two colours tell a wall from afar;
  // its foot reaches a little into the deck, so no gap shows under it.
  const double half = end.width / 2.0;
  const int blocks = std::max(2, static_cast<int>(std::round(end.width)));
  Slab slab{piece, {}, {}};
  for (int k = 0; k < blocks; ++k) {
    const double left = -half + end.width * k / blocks, right = -half + end.width * (k + 1) / blocks;
    const Surface s = k % 2 == 0 ? Surface::Barrier : Surface::BarrierStripe;
    addPrism(slab.mesh, &slab.triangleSurface,
             {ringAt(back, a.right, a.up, left, right, kBarrierHeight, -0.1),
              ringAt(end.position, a.right, a.up, left, right, kBarrierHeight, -0.1)},
             s, s);
  }
  slabs.push_back(std::move(slab));
}

void addPillars(const std::vector<Sample>& centreline, int pieceCount, std::vector<VisualPart>& visuals) {
  std::vector<VisualPart> perPiece(static_cast<std::size_t>(pieceCount));
  double next = kPillarSpacing / 2.0;
  for (std::size_t i = 1; i + 1 < centreline.size(); ++i) {
    const Sample& s = centreline[i];
    if (s.distance < next || !s.deck || !centreline[i - 1].deck || !centreline[i + 1].deck) continue;
    next = s.distance + kPillarSpacing;
    const double yaw = trig::radians(s.yaw);
    const Axes a = axesOf(yaw, trig::radians(s.pitch), trig::radians(s.bank));
    const glm::dvec3 foot = glm::dvec3(s.position) - a.up * kDeckThickness;
    const double top = foot.y + 0.3;  // reaches a little into the slab
    if (top < 1.0) continue;
    // Rings run downwards; right x up must point down, so "up" is level forward.
    const glm::dvec3 right = levelRight(yaw);
    const glm::dvec3 up = glm::cross(glm::dvec3(0, -1, 0), right);
    const double h = kPillarSize / 2.0;
    const std::vector<Ring> rings = {ringAt({foot.x, top, foot.z}, right, up, -h, h, h, -h),
                                     ringAt({foot.x, 0.0, foot.z}, right, up, -h, h, h, -h)};
    VisualPart& part = perPiece[static_cast<std::size_t>(s.piece)];
    part.piece = s.piece;
    part.surface = Surface::Pillar;
    addPrism(part.mesh, nullptr, rings, Surface::Pillar, Surface::Pillar);
  }
  for (VisualPart& part : perPiece)
    if (!part.mesh.indices.empty()) visuals.push_back(std::move(part));
}

}  // namespace content::track
