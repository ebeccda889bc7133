#include "content/scenes/LineChoice.h"

#include <algorithm>
#include <cmath>

#include "content/scenes/TrackProgressView.h"

namespace content::scenes {

namespace {

// A point's foot on samples from..to: the metres along the track there, how
// far off the line it stands on the ground, and the deck's half width.
struct Foot {
  float distance = 0.0f, off = 1e30f, halfWidth = 0.0f;
  int sample = 0;
  bool onDeck() const { return off <= halfWidth; }
};

Foot footOn(const std::vector<track::Sample>& s, int from, int to, glm::vec3 p) {
  Foot best;
  for (int i = std::max(from, 0); i < to && i + 1 < static_cast<int>(s.size()); ++i) {
    const track::Sample &a = s[static_cast<std::size_t>(i)], &b = s[static_cast<std::size_t>(i + 1)];
    const glm::vec2 d{b.position.x - a.position.x, b.position.z - a.position.z}, r{p.x - a.position.x, p.z - a.position.z};
    const float len2 = glm::dot(d, d);
    const float t = len2 > 1e-8f ? std::clamp(glm::dot(r, d) / len2, 0.0f, 1.0f) : 0.0f;
    const float off = glm::length(r - d * t);
    if (off < best.off) best = {a.distance + (b.distance - a.distance) * t, off, a.width / 2.0f, t < 0.5f ? i : i + 1};
  }
  return best;
}

}  // namespace

float LineChoice::distance(const std::vector<track::Sample>& centreline, glm::vec3 p, int& hint) {
  if (on_ >= 0) {
    const track::Branch& b = branches_[static_cast<std::size_t>(on_)];
    const Foot main = footOn(centreline, b.fork, b.rejoin, p);
    const Foot own = footOn(b.line, 0, static_cast<int>(b.line.size()) - 1, p);
    // Back on the track's own deck, or (off both) nearer to it.
    if (!main.onDeck() && (own.onDeck() || own.off <= main.off)) return own.distance;
    on_ = -1;
    hint = main.sample;
    return distanceAlong(centreline, p, hint);
  }
  const float along = distanceAlong(centreline, p, hint);
  for (std::size_t k = 0; k < branches_.size(); ++k) {
    const track::Branch& b = branches_[k];
    if (hint < b.fork || hint > b.rejoin) continue;
    const Foot own = footOn(b.line, 0, static_cast<int>(b.line.size()) - 1, p);
    if (!own.onDeck() || footOn(centreline, b.fork, b.rejoin, p).onDeck()) continue;
    on_ = static_cast<int>(k);
    return own.distance;
  }
  return along;
}

}  // namespace content::scenes
