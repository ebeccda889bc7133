#include "content/autopilot/CoinLane.h"

#include <algorithm>
#include <cmath>

#include "content/track/Frame.h"
#include "content/track/Trig.h"

namespace content::autopilot {

namespace {

// Coins this far ahead pull the jeep over; a little behind it still holds the line through the last ones.
constexpr float kLookAhead = 30.0f;
constexpr float kHoldBehind = 3.0f;
// The jeep stays this far inside either edge of the deck (half its width and a margin).
constexpr float kEdgeRoom = 1.7f;
// Changes of line are spread over this many metres each way.
constexpr float kBlend = 10.0f;

bool keepsToTheMiddle(track::PieceKind k) {
  return k == track::PieceKind::Plank || k == track::PieceKind::Jump;
}

}  // namespace

std::vector<float> coinLane(const track::TrackLayout& t) {
  const auto& s = t.centreline;
  const std::size_t n = s.size();
  std::vector<float> lane(n, 0.0f);
  if (n == 0) return lane;

  // Each coin's place across the deck, by the distance along the track it stands at.
  struct Coin {
    float distance, lateral;
  };
  std::vector<Coin> coins;
  for (const track::Marker& m : t.markers) {
    if (m.kind != track::MarkerKind::Coin || m.sample < 0 || static_cast<std::size_t>(m.sample) >= n) continue;
    const track::Sample& at = s[static_cast<std::size_t>(m.sample)];
    const glm::dvec3 right = track::levelRight(track::trig::radians(at.yaw));
    const glm::vec2 d(m.position.x - at.position.x, m.position.z - at.position.z);
    coins.push_back({at.distance, glm::dot(d, glm::vec2(static_cast<float>(right.x), static_cast<float>(right.z)))});
  }
  std::sort(coins.begin(), coins.end(), [](const Coin& a, const Coin& b) { return a.distance < b.distance; });

  // Where a lip is near, or the deck is narrow, the middle; elsewhere the next coin's line.
  std::vector<float> raw(n, 0.0f);
  std::vector<bool> middle(n, false);
  for (std::size_t i = 0; i < n; ++i) {
    const int piece = s[i].piece;
    for (int p = piece - 1; p <= piece + 1; ++p)
      if (p >= 0 && static_cast<std::size_t>(p) < t.pieces.size() && keepsToTheMiddle(t.pieces[static_cast<std::size_t>(p)].kind))
        middle[i] = true;
    if (middle[i] || !s[i].deck) continue;
    const auto next = std::lower_bound(coins.begin(), coins.end(), s[i].distance - kHoldBehind,
                                       [](const Coin& c, float d) { return c.distance < d; });
    if (next == coins.end() || next->distance > s[i].distance + kLookAhead) continue;
    // The lane is measured level, across the heading; a banked deck reaches
    // less far out that way, by the cosine of its lean (a wall's by a quarter).
    const float room = std::max(0.0f, (s[i].width / 2.0f - kEdgeRoom) * static_cast<float>(track::trig::cos(track::trig::radians(s[i].bank))));
    raw[i] = std::clamp(next->lateral, -room, room);
  }

  // Eased in and out along the track, and never off the middle where it must be.
  std::size_t a = 0, b = 0;
  float sum = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    while (b < n && s[b].distance <= s[i].distance + kBlend) sum += raw[b++];
    while (s[a].distance < s[i].distance - kBlend) sum -= raw[a++];
    lane[i] = middle[i] ? 0.0f : sum / static_cast<float>(b - a);
  }
  return lane;
}

}  // namespace content::autopilot
