/*
 * Finds places for scenery around a road given as a run of samples, comparing positions in the
 * ground plane. The constructor measures the road once; beside() and around() then draw random
 * candidates and pass them to check(), which turns down those that overlap a claimed footprint or
 * come too close to the road, while ahead() merely ranks its candidates by distance. A spot handed
 * out is not reserved: later spots avoid it after the caller has passed it to claim().
 */
#include "content/scenes/SceneryPlacer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/scenes/Scenery.h"
#include "content/scenes/SceneryShapes.h"

namespace content::scenes::scenery {

namespace {
constexpr int kTries = 6;
constexpr float kOpenSky = 1e6f;

glm::vec2 ground(const track::Sample& s) { return {s.position.x, s.position.z}; }

// Projects p onto the segment and holds the result between its ends. Two samples at one place
// leave no length to divide by, so t stays 0 and the distance is to a.
float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}
}  // namespace

// The samples are viewed, not copied, so they must outlive the placer. arc_ gets one running total
// per sample and never decreases, which the binary searches in near() and beside() rely on.
Placer::Placer(std::span<const track::Sample> path, float groundHeight, std::uint64_t seed)
    : path_(path), ground_(groundHeight), rng_(seed) {
  arc_.reserve(path.size());
  float run = 0.0f;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (i > 0) run += glm::length(ground(path[i]) - ground(path[i - 1]));
    arc_.push_back(run);
  }
}

// Walks the road skipping what cannot be near: from a sample D metres away,
// the road must run at least D - reach metres further before it can come
// within the reach again.
Placer::Near Placer::near(glm::vec2 p, float reach) const {
  Near n{reach, kOpenSky};
  const std::size_t count = path_.size();
  if (count == 1) {
    const float d = glm::length(p - ground(path_[0]));
    if (d < reach) n = {d, path_[0].position.y};
    return n;
  }
  std::size_t k = 0;
  while (k + 1 < count) {
    const glm::vec2 a = ground(path_[k]);
    const float fromSample = glm::length(p - a);
    const float d = segmentDistance(p, a, ground(path_[k + 1]));
    if (d < reach) {
      n.distance = std::min(n.distance, d);
      n.lowestDeck = std::min({n.lowestDeck, path_[k].position.y, path_[k + 1].position.y});
    }
    // With a reach of 30, a sample 100 m away and 50 m along the road gives a target of 120. For a
    // sample within the reach the target lies behind it, and the walk moves on by one segment.
    const float target = arc_[k] + (fromSample - reach);
    // The first segment whose far end reaches the target distance along the road.
    const auto end = std::lower_bound(arc_.begin() + static_cast<std::ptrdiff_t>(k) + 1, arc_.end(), target);
    const std::size_t next = static_cast<std::size_t>(end - arc_.begin());
    // One before the far end found is that segment's start, and k + 1 guarantees progress. If the
    // road ends short of the target, k becomes the last sample and the walk stops.
    k = std::max(k + 1, next == 0 ? 0 : next - 1);
  }
  return n;
}

std::optional<Spot> Placer::check(glm::vec2 p, float radius, float yaw) const {
  for (const Taken& t : taken_)
    if (glm::length(p - t.at) < radius + t.radius) return std::nullopt;
  // Everything within the low band of the footprint's edge decides how high it may stand.
  const Near n = near(p, radius + kSceneryLowBand);
  // near() caps the distance at the reach, so the low band must be at least as wide as the
  // clearance, or spots far from the road would fail here too.
  if (n.distance < radius + kSceneryClearance) return std::nullopt;
  float ceiling = kOpenSky;
  if (n.distance < radius + kSceneryLowBand) ceiling = n.lowestDeck - kSceneryBelowDeck;
  return Spot{{p.x, ground_, p.y}, yaw, ceiling};
}

std::optional<Spot> Placer::beside(float lo, float hi, float radius) {
  if (path_.empty()) return std::nullopt;
  for (int i = 0; i < kTries; ++i) {
    // Drawing metres instead of a sample index keeps spots evenly spread where samples bunch up.
    // The sample used is the last one at or before the point drawn.
    const float along = between(rng_, 0.0f, pathLength());
    const auto at = std::upper_bound(arc_.begin(), arc_.end(), along);
    const std::size_t k = std::min(path_.size() - 1, static_cast<std::size_t>(std::max<std::ptrdiff_t>(
                                                          0, at - arc_.begin() - 1)));
    const track::Sample& s = path_[k];
    const float yaw = glm::radians(s.yaw);
    const glm::vec2 right(std::cos(yaw), -std::sin(yaw));
    const float side = rng_.chance(0.5) ? 1.0f : -1.0f;
    // The range is measured to the footprint's near edge: lo 10, hi 20 and radius 5 put the centre
    // 15 to 25 m from the sample.
    const float offset = between(rng_, lo, hi) + radius;
    if (auto spot = check(ground(s) + right * (side * offset), radius, s.yaw)) {
      if (onSpot) onSpot();
      return spot;
    }
  }
  return std::nullopt;
}

Spot Placer::ahead(float lo, float hi, float fromTurn, float toTurn) {
  const glm::vec2 from = path_.empty() ? glm::vec2(0.0f) : ground(path_.front());
  const float heading = path_.empty() ? 0.0f : path_.front().yaw;
  constexpr float kReach = 400.0f;
  Spot best{{from.x, ground_, from.y}, heading, kOpenSky};
  float bestDistance = -1.0f;
  for (int i = 0; i < 4 * kTries; ++i) {
    const float yaw = heading + between(rng_, std::min(fromTurn, toTurn), std::max(fromTurn, toTurn));
    const glm::vec2 p = from + glm::vec2(std::sin(glm::radians(yaw)), std::cos(glm::radians(yaw))) * between(rng_, lo, hi);
    const float d = path_.empty() ? kReach : near(p, kReach).distance;
    // Starting from -1 lets the first try replace the fallback. Distances stop at kReach, so among
    // points 400 m or more from the road the first one drawn is kept.
    if (d > bestDistance) {
      bestDistance = d;
      best = {{p.x, ground_, p.y}, yaw + 180.0f, kOpenSky};
    }
  }
  return best;
}

std::optional<Spot> Placer::around(glm::vec3 centre, float spread, float radius) {
  for (int i = 0; i < kTries; ++i) {
    // The square root spreads points evenly over the disc: a draw of 0.25 gives half the spread,
    // and that inner circle holds a quarter of the area.
    const float a = between(rng_, 0.0f, 6.2831853f), r = spread * std::sqrt(between(rng_, 0.0f, 1.0f));
    const glm::vec2 p(centre.x + r * std::sin(a), centre.z + r * std::cos(a));
    if (auto spot = check(p, radius, between(rng_, 0.0f, 360.0f))) {
      if (onSpot) onSpot();
      return spot;
    }
  }
  return std::nullopt;
}

}  // namespace content::scenes::scenery
