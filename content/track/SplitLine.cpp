#include "content/track/SplitLine.h"

#include <algorithm>
#include <cmath>

#include "content/track/FailureZones.h"
#include "content/track/Markers.h"
#include "content/track/SlabMesh.h"
#include "content/track/Trig.h"

namespace content::track {

namespace {

float f(double v) { return static_cast<float>(v); }

double groundDistance(const glm::dvec3& a, const glm::dvec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Metres from a point to the nearest middle of a run of frames, on the ground.
double nearestMiddle(const std::vector<Frame>& frames, const glm::dvec3& p) {
  double best = 1e300;
  for (const Frame& fr : frames) best = std::min(best, groundDistance(fr.position, p));
  return best;
}

// Closer than this, the plank lies on the safe deck or against its edge: one
// deck still, drawn as deck, with no curb between them.
double touching(const PiecePlan& plan) {
  return plan.params.width / 2.0 + plan.params.branchWidth / 2.0 + kCurbWidth + 0.3;
}

// The first and last of the frames that lie apart from the other line, or
// an empty range (first > last) when none does.
std::pair<std::size_t, std::size_t> apartRange(const std::vector<Frame>& frames, const std::vector<Frame>& other,
                                               double limit) {
  std::size_t first = frames.size(), last = 0;
  for (std::size_t i = 0; i < frames.size(); ++i)
    if (nearestMiddle(other, frames[i].position) > limit) {
      first = std::min(first, i);
      last = i;
    }
  return {first, last};
}

Sample sampleOf(const Frame& fr, int piece) {
  Sample s;
  s.position = glm::vec3(fr.position);
  double yaw = trig::degrees(fr.yaw);
  while (yaw > 180.0) yaw -= 360.0;
  while (yaw <= -180.0) yaw += 360.0;
  s.yaw = f(yaw);
  s.pitch = f(trig::degrees(fr.pitch));
  s.bank = f(trig::degrees(fr.bank));
  s.width = f(fr.width);
  s.distance = f(fr.distance);
  s.piece = piece;
  s.deck = fr.deck;
  return s;
}

}  // namespace

int splitLinesOf(int level) {
  // By the place in its block of ten (0 for the block's last level): more
  // of them the later the block, and never in the first. Each of these
  // tracks finds room for its split; on others tried, the swath of ground a
  // split takes beside the track was never free before the finish.
  const int block = (level - 1) / 10, place = level % 10;
  switch (block) {
    case 1:
      return place == 8 ? 1 : 0;
    case 2:
      return place == 3 || place == 9 ? 1 : 0;
    case 3:
      return place == 2 || place == 4 || place == 9 ? 1 : 0;
    case 4:
      return place == 3 || place == 5 || place == 8 ? 1 : 0;
    default:
      return 0;
  }
}

PiecePlan drawSplitLine(Prng& rng, const LevelSpec& row) {
  PiecePlan plan;
  plan.kind = PieceKind::SplitLine;
  PieceParams& p = plan.params;
  p.length = f(std::round(rng.range(kSplitMinLength, kSplitMaxLength)));
  const double swing = rng.range(kSplitMinSwingDeg, kSplitMaxSwingDeg);
  p.turnDeg = f(rng.chance(0.5) ? swing : -swing);
  p.width = f(row.deckWidth);
  p.branchWidth = f(std::round(std::clamp(row.plankWidth, 3.5, kSplitMaxPlankWidth) * 10.0) / 10.0);
  // Its tightest bend: the heading swings like a chicane's, 2 pi turn / length at most.
  p.radius = f(p.length / (2.0 * trig::kPi * trig::radians(swing)));
  return plan;
}

std::vector<Frame> plankFrames(const PiecePlan& plan, const std::vector<Frame>& safe) {
  const Frame &a = safe.front(), &b = safe.back();
  const double chord = glm::length(b.position - a.position);
  const int n = std::max(1, static_cast<int>(std::ceil(chord - 1e-9)));
  const double yaw = trig::atan2(b.position.x - a.position.x, b.position.z - a.position.z);
  std::vector<Frame> out;
  out.reserve(static_cast<std::size_t>(n) + 1);
  for (int k = 0; k <= n; ++k) {
    const double u = static_cast<double>(k) / n;
    Frame fr;
    // Its ends are the safe line's own: the plank parts from and meets the
    // deck exactly where the two lines do.
    fr.position = k == 0 ? a.position : k == n ? b.position : a.position + (b.position - a.position) * u;
    fr.yaw = yaw;
    fr.width = plan.params.branchWidth;
    fr.distance = a.distance + (b.distance - a.distance) * u;
    out.push_back(fr);
  }
  return out;
}

void addSplitDeck(int piece, const PiecePlan& plan, const std::vector<Frame>& safe, const std::vector<Frame>& plank,
                  std::vector<Slab>& slabs, std::vector<VisualPart>& visuals) {
  const double half = plan.params.width / 2.0, plankHalf = plan.params.branchWidth / 2.0;
  const double limit = touching(plan);
  Slab deck{piece, {}, {}};
  addStrip(deck.mesh, &deck.triangleSurface, safe, 0, safe.size() - 1, -half, half, 0.0, -kDeckThickness,
           Surface::DeckTop, Surface::DeckSide);
  slabs.push_back(std::move(deck));

  Slab board{piece, {}, {}};
  addStrip(board.mesh, &board.triangleSurface, plank, 0, plank.size() - 1, -plankHalf, plankHalf, 0.0,
           -kDeckThickness, Surface::Plank, Surface::DeckSide);
  // On and against the safe deck the plank's top is deck too: the two tops lie
  // in one plane there and must look like one.
  for (std::size_t k = 0; k < board.triangleSurface.size(); ++k) {
    if (board.triangleSurface[k] != Surface::Plank) continue;
    const std::uint32_t* i = &board.mesh.indices[3 * k];
    const glm::dvec3 c = (glm::dvec3(board.mesh.positions[i[0]]) + glm::dvec3(board.mesh.positions[i[1]]) +
                          glm::dvec3(board.mesh.positions[i[2]])) / 3.0;
    if (nearestMiddle(safe, c) < limit) board.triangleSurface[k] = Surface::DeckTop;
  }
  slabs.push_back(std::move(board));

  // Curbs: the safe line's outer edge all along, its inner edge and the
  // plank's two only where the lines lie apart (a curb across the fork would
  // cross the plank's way).
  VisualPart curbs{piece, Surface::Curb, {}};
  auto curb = [&](const std::vector<Frame>& frames, std::size_t first, std::size_t last, double edge) {
    if (first < last)
      addStrip(curbs.mesh, nullptr, frames, first, last, edge, edge + kCurbWidth, 0.03, -0.05, Surface::Curb,
               Surface::Curb, true);
  };
  const bool plankOnLeft = plan.params.turnDeg > 0.0f;  // the safe line swings right, away from it
  curb(safe, 0, safe.size() - 1, plankOnLeft ? half - kCurbWidth : -half);
  const auto [s0, s1] = apartRange(safe, plank, limit);
  curb(safe, s0, s1, plankOnLeft ? -half : half - kCurbWidth);
  const auto [p0, p1] = apartRange(plank, safe, limit);
  curb(plank, p0, p1, -plankHalf);
  curb(plank, p0, p1, plankHalf - kCurbWidth);
  if (!curbs.mesh.indices.empty()) visuals.push_back(std::move(curbs));

  // Pillars under the plank where it stands apart (on the fork, the safe deck's carry both).
  std::vector<Sample> line;
  for (std::size_t i = 0; i < plank.size(); ++i) {
    Sample s = sampleOf(plank[i], piece);
    s.deck = i >= p0 && i <= p1;
    line.push_back(s);
  }
  addPillars(line, piece + 1, visuals);
}

Branch branchOf(const TrackLayout& t, int piece, const std::vector<Frame>& plank) {
  const Piece& p = t.pieces[static_cast<std::size_t>(piece)];
  Branch b;
  b.piece = piece;
  b.fork = p.firstSample - 1;
  b.rejoin = p.lastSample;
  for (const Frame& fr : plank) b.line.push_back(sampleOf(fr, piece));
  b.length = f(glm::length(plank.back().position - plank.front().position));
  return b;
}

float apartFromTrack(const TrackLayout& t, const Branch& b, const Sample& s) {
  float best = 1e30f;
  for (int i = b.fork; i <= b.rejoin; ++i) {
    const glm::vec3 d = t.centreline[static_cast<std::size_t>(i)].position - s.position;
    best = std::min(best, std::hypot(d.x, d.z));
  }
  return best;
}

void placeBranchDiamonds(TrackLayout& t) {
  for (const Branch& b : t.branches) {
    const std::size_t n = b.line.size();
    for (int k = 0; k < kSplitDiamonds; ++k) {
      // Spread over the plank's middle, where it lies well apart from the safe deck.
      const double u = 0.3 + 0.4 * k / std::max(1, kSplitDiamonds - 1);
      const Sample& s = b.line[static_cast<std::size_t>(std::lround(u * static_cast<double>(n - 1)))];
      // The track's sample at the same way along it, as every marker names one.
      int along = b.fork;
      while (along < b.rejoin && t.centreline[static_cast<std::size_t>(along)].distance < s.distance) ++along;
      t.markers.push_back({MarkerKind::Diamond, s.position + glm::vec3(0.0f, f(kPickupHeight), 0.0f), s.yaw,
                           glm::vec3(0.0f), along});
    }
  }
}

std::vector<TriggerBox> buildTrackZones(const TrackLayout& t) {
  std::vector<const std::vector<Sample>*> branches;
  for (const Branch& b : t.branches) branches.push_back(&b.line);
  std::vector<TriggerBox> zones = buildFailureZones(t.centreline, branches, true);
  for (const Branch& b : t.branches) {
    std::vector<const std::vector<Sample>*> beside{&t.centreline};
    for (const Branch& o : t.branches)
      if (&o != &b) beside.push_back(&o.line);
    // Its ends lie on the track, whose own boxes reach on past them.
    const std::vector<TriggerBox> own = buildFailureZones(b.line, beside, false);
    zones.insert(zones.end(), own.begin(), own.end());
  }
  return zones;
}

DrivenLine lineVia(const TrackLayout& t, const Branch& b) {
  DrivenLine out;
  const auto& c = t.centreline;
  for (int i = 0; i <= b.fork; ++i) out.samples.push_back(c[static_cast<std::size_t>(i)]);
  for (std::size_t i = 1; i + 1 < b.line.size(); ++i) out.samples.push_back(b.line[i]);
  for (std::size_t i = static_cast<std::size_t>(b.rejoin); i < c.size(); ++i) out.samples.push_back(c[i]);
  for (std::size_t i = 1; i < out.samples.size(); ++i)
    out.samples[i].distance =
        out.samples[i - 1].distance + glm::length(out.samples[i].position - out.samples[i - 1].position);
  out.pieces = t.pieces;
  for (std::size_t k = 0; k < out.pieces.size(); ++k) {
    Piece& p = out.pieces[k];
    p.firstSample = static_cast<int>(out.samples.size());
    p.lastSample = -1;
  }
  for (std::size_t i = 0; i < out.samples.size(); ++i) {
    Piece& p = out.pieces[static_cast<std::size_t>(out.samples[i].piece)];
    p.firstSample = std::min(p.firstSample, static_cast<int>(i));
    p.lastSample = static_cast<int>(i);
  }
  Piece& split = out.pieces[static_cast<std::size_t>(b.piece)];
  split.kind = PieceKind::Plank;
  split.params.turnDeg = 0.0f;
  split.params.width = b.line.front().width;
  split.params.length = b.length;
  return out;
}

}  // namespace content::track
