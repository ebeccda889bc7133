#include "content/track/Markers.h"

#include <algorithm>
#include <cmath>

#include "content/track/Flight.h"
#include "content/track/Frame.h"
#include "content/track/Trig.h"

namespace content::track {

namespace {

// Where a piece starts along the track: the sample it shares with the one before.
int jointOf(const TrackLayout& t, int piece) {
  return piece == 0 ? 0 : t.pieces[static_cast<std::size_t>(piece)].firstSample - 1;
}

// The sample of `piece` nearest to `offset` metres past the piece's start.
int sampleAt(const TrackLayout& t, int piece, double offset) {
  const Piece& p = t.pieces[static_cast<std::size_t>(piece)];
  const double want = t.centreline[static_cast<std::size_t>(jointOf(t, piece))].distance + offset;
  int best = p.firstSample;
  for (int i = p.firstSample; i <= p.lastSample; ++i)
    if (std::abs(t.centreline[static_cast<std::size_t>(i)].distance - want) <
        std::abs(t.centreline[static_cast<std::size_t>(best)].distance - want))
      best = i;
  return best;
}

Axes axesOfSample(const Sample& s) {
  return axesOf(trig::radians(s.yaw), trig::radians(s.pitch), trig::radians(s.bank));
}

// A point `lateral` metres right of the centre on the deck surface, lifted straight up.
glm::vec3 onDeck(const Sample& s, double lateral, double lift) {
  const glm::dvec3 p = glm::dvec3(s.position) + axesOfSample(s).right * lateral + glm::dvec3(0, lift, 0);
  return glm::vec3(p);
}

Marker marker(MarkerKind kind, const TrackLayout& t, int sample, double lateral, double lift) {
  const Sample& s = t.centreline[static_cast<std::size_t>(sample)];
  return {kind, onDeck(s, lateral, lift), s.yaw, glm::vec3(0.0f), sample};
}

// A banner or line across the deck: a box standing on it, wider than the deck.
Marker gate(MarkerKind kind, const TrackLayout& t, int sample) {
  Marker m = marker(kind, t, sample, 0.0, 3.0);
  m.halfExtents = {t.centreline[static_cast<std::size_t>(sample)].width / 2.0f + 1.5f, 3.0f, 1.0f};
  return m;
}

bool isTurn(PieceKind k) {
  return k == PieceKind::CurveLeft || k == PieceKind::CurveRight || k == PieceKind::BankLeft ||
         k == PieceKind::BankRight;
}
bool turnsRight(PieceKind k) { return k == PieceKind::CurveRight || k == PieceKind::BankRight; }

// Picks n of the candidates spread evenly over the track (all of them when
// there are no more than n).
template <class T>
std::vector<T> spreadPick(const std::vector<T>& all, int n) {
  const std::size_t count = std::min(all.size(), static_cast<std::size_t>(std::max(n, 0)));
  std::vector<T> out;
  out.reserve(count);
  for (std::size_t k = 0; k < count; ++k) out.push_back(all[(2 * k + 1) * all.size() / (2 * count)]);
  return out;
}

void placeDiamonds(TrackLayout& t, const LevelSpec& row, std::vector<Marker>& out) {
  std::vector<Marker> candidates;
  for (int i = 0; i < static_cast<int>(t.pieces.size()); ++i) {
    const Piece& p = t.pieces[static_cast<std::size_t>(i)];
    const double half = p.params.width / 2.0;
    if (isTurn(p.kind)) {
      // On the outside edge, where a fast line runs wide.
      const double lateral = (turnsRight(p.kind) ? -1.0 : 1.0) * (half - 1.0);
      candidates.push_back(
          marker(MarkerKind::Diamond, t, sampleAt(t, i, p.params.length / 2.0), lateral, kPickupHeight));
    } else if (p.kind == PieceKind::Plank) {
      candidates.push_back(marker(MarkerKind::Diamond, t, sampleAt(t, i, p.params.length / 2.0), 0.0, kPickupHeight));
    } else if (p.kind == PieceKind::Jump && p.params.landingSteep <= 0.0f) {
      // Over the pad just past the gap, where a full-speed flight passes
      // (a big jump's flight passes metres above its hill: none there).
      const double x = p.params.gap + 1.0;
      const int lip = sampleAt(t, i, p.params.kickerLength);
      const int s = sampleAt(t, i, p.params.kickerLength + x);
      const double theta = trig::radians(p.params.takeoffDeg), c = trig::cos(theta);
      const double v = p.params.launchSpeed;
      const double flight = t.centreline[static_cast<std::size_t>(lip)].position.y + x * trig::sin(theta) / c -
                            kGravity * x * x / (2.0 * v * v * c * c);
      const double lift = std::clamp(flight + 0.6 - t.centreline[static_cast<std::size_t>(s)].position.y, 0.7, 1.9);
      candidates.push_back(marker(MarkerKind::Diamond, t, s, 0.0, lift));
    }
  }
  const int count = std::clamp(2 + row.level / 10, 2, 7);
  for (const Marker& m : spreadPick(candidates, count)) out.push_back(m);
}

void placeHearts(TrackLayout& t, const LevelSpec& row, std::vector<Marker>& out) {
  std::vector<int> straights;
  for (int i = 0; i < static_cast<int>(t.pieces.size()); ++i)
    if (t.pieces[static_cast<std::size_t>(i)].kind == PieceKind::Straight &&
        t.pieces[static_cast<std::size_t>(i)].params.length >= 15.0f)
      straights.push_back(i);
  const int count = 1 + static_cast<int>(std::lround(3.0 * row.difficulty));
  double side = 1.0;
  for (int piece : spreadPick(straights, count)) {
    const Piece& p = t.pieces[static_cast<std::size_t>(piece)];
    // Off the middle, so a heart asks for a small swerve, and clear of the save
    // point near the straight's start.
    out.push_back(marker(MarkerKind::Heart, t, sampleAt(t, piece, p.params.length * 0.7), side * p.params.width / 4.0,
                         kPickupHeight));
    side = -side;
  }
}

// Coins in lines along the lane, following the deck over bumps and kickers.
void placeCoins(TrackLayout& t, const LevelSpec& row, Prng& rng, const std::vector<Marker>& avoid,
                std::vector<Marker>& out) {
  double budget = 0.0;
  for (int i = 0; i < static_cast<int>(t.pieces.size()); ++i) {
    const Piece& p = t.pieces[static_cast<std::size_t>(i)];
    const double length = p.params.length;
    budget += row.coinDensity * length / 100.0;
    if (p.kind == PieceKind::RunOff) continue;
    // Stretches of this piece that can hold coins, in metres from its start.
    std::vector<std::pair<double, double>> spans;
    if (p.kind == PieceKind::StartArea)
      spans.push_back({kStartMarkerAt + 8.0, length - 3.0});
    else if (p.kind == PieceKind::Jump && p.params.landingSteep > 0.0f)
      // A big jump's flight passes over the hill's steep part: coins where the jeep is back down.
      spans = {{1.0, p.params.kickerLength - 0.5},
               {p.params.kickerLength + p.params.gap + p.params.landingSteep + 2.0, length - 2.0}};
    else if (p.kind == PieceKind::Jump)
      spans = {{1.0, p.params.kickerLength - 0.5}, {p.params.kickerLength + p.params.gap + 4.0, length - 2.0}};
    else
      spans.push_back({3.0, length - 3.0});
    int capacity = 0;
    for (auto [a, b] : spans) capacity += b > a ? static_cast<int>((b - a) / kCoinSpacing) + 1 : 0;
    const int n = std::min(static_cast<int>(budget), capacity);
    if (n < 3) continue;
    budget -= n;

    const double half = p.params.width / 2.0;
    double lateral = 0.0;
    if (isTurn(p.kind)) {
      lateral = (rng.chance(0.5) ? 1.0 : -1.0) * (half - 1.5);
    } else if (p.kind == PieceKind::Straight || p.kind == PieceKind::RampUp || p.kind == PieceKind::RampDown ||
               p.kind == PieceKind::Bumps || p.kind == PieceKind::StartArea || p.kind == PieceKind::FinishRun) {
      lateral = (rng.intRange(-1, 1)) * (half - 2.0);
    }
    int left = n;
    for (auto [a, b] : spans) {
      if (b <= a || left <= 0) continue;
      const int fit = std::min(left, static_cast<int>((b - a) / kCoinSpacing) + 1);
      left -= fit;
      const double first = a + ((b - a) - kCoinSpacing * (fit - 1)) / 2.0;
      for (int k = 0; k < fit; ++k) {
        Marker m = marker(MarkerKind::Coin, t, sampleAt(t, i, first + k * kCoinSpacing), lateral, kPickupHeight);
        const bool clash = std::any_of(avoid.begin(), avoid.end(),
                                       [&](const Marker& o) { return glm::length(o.position - m.position) < 2.5f; });
        if (!clash) out.push_back(m);
      }
    }
  }
}

}  // namespace

void placeMarkers(TrackLayout& t, const LevelSpec& row, const std::vector<int>& savePieces, Prng rng) {
  std::vector<Marker>& out = t.markers;
  const int start = sampleAt(t, 0, kStartMarkerAt);
  out.push_back(marker(MarkerKind::Start, t, start, 0.0, kStandHeight));

  int finishPiece = 0;
  for (int i = 0; i < static_cast<int>(t.pieces.size()); ++i)
    if (t.pieces[static_cast<std::size_t>(i)].kind == PieceKind::FinishRun) finishPiece = i;
  const int finish = t.pieces[static_cast<std::size_t>(finishPiece)].lastSample;
  out.push_back(gate(MarkerKind::Finish, t, finish));

  // Checkpoint banners every 300 m, moved off a jump to the nearest deck
  // beside it, and off a split line (a jeep on its other line would miss it).
  const double finishAt = t.centreline[static_cast<std::size_t>(finish)].distance;
  auto offJump = [&](int i) {
    const PieceKind k = t.pieces[static_cast<std::size_t>(t.centreline[static_cast<std::size_t>(i)].piece)].kind;
    return k != PieceKind::Jump && k != PieceKind::SplitLine;
  };
  for (double at = kCheckpointSpacing; at < finishAt - 60.0; at += kCheckpointSpacing) {
    int i = 0;
    while (i < finish && t.centreline[static_cast<std::size_t>(i)].distance < at) ++i;
    int before = i, after = i;
    while (before > 0 && !offJump(before)) --before;
    while (after < finish && !offJump(after)) ++after;
    const auto d = [&](int k) { return std::abs(t.centreline[static_cast<std::size_t>(k)].distance - at); };
    const int pick = offJump(before) && (after >= finish || d(before) <= d(after)) ? before : after;
    if (pick < finish && offJump(pick)) out.push_back(gate(MarkerKind::Checkpoint, t, pick));
  }

  for (int piece : savePieces)
    out.push_back(marker(MarkerKind::SavePoint, t, sampleAt(t, piece, kSavePointAt), 0.0, kStandHeight));

  std::vector<Marker> special;
  placeHearts(t, row, special);
  placeDiamonds(t, row, special);
  std::vector<Marker> coins;
  std::vector<Marker> avoid = special;
  for (const Marker& m : out)
    if (m.kind == MarkerKind::SavePoint || m.kind == MarkerKind::Start) avoid.push_back(m);
  placeCoins(t, row, rng, avoid, coins);
  out.insert(out.end(), special.begin(), special.end());
  out.insert(out.end(), coins.begin(), coins.end());
}

}  // namespace content::track
