// The harbour: districts of towers far off whose windows light up after
// dark, gantry cranes and container ships in the middle distance, tugs close
// beside the road.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "content/scenes/SceneryShapes.h"
#include "content/scenes/SceneryThemes.h"

namespace content::scenes::scenery {

namespace {

using glm::vec3;
using glm::vec4;

const vec4 kLamp{1.0f, 0.2f, 0.15f, 1};
// Metres from the start to the middle of the first district.
constexpr float kCityAhead = 520.0f;
// Degrees off the start's heading a district ahead may stand at most: a
// portrait phone sees about 18 degrees either side, and a district further
// out would open its level on an empty horizon there.
constexpr float kCityAheadTurn = 16.0f;

vec3 forwardOf(float yawDeg) { return {std::sin(glm::radians(yawDeg)), 0.0f, std::cos(glm::radians(yawDeg))}; }
vec3 rightOf(float yawDeg) { return {std::cos(glm::radians(yawDeg)), 0.0f, -std::sin(glm::radians(yawDeg))}; }

// Tall enough that a lit band still shows, a few pixels high, from across the bay.
constexpr float kWindowBand = 4.2f;

// Bands of windows around a tower, a storey pair apart: by night some lit
// warm, by day all glass that shows the sky's horizon.
void windows(Dressing& d, track::Prng& g, vec3 base, vec3 size, float yaw) {
  const bool lit = d.night > 0.3f;
  const float share = lit ? 0.3f + 0.5f * d.night : 0.9f;
  const vec4 glass(glm::mix(d.horizon, vec3(0.25f, 0.32f, 0.42f), 0.45f), 1.0f);
  const vec3 r = rightOf(yaw), f = forwardOf(yaw), centre = base + vec3(0, size.y * 0.5f, 0);
  // The four walls: outward direction, half the depth to the wall, half its width, its width axis.
  const std::array<std::array<vec3, 2>, 4> walls{{{f, r}, {-f, r}, {r, f}, {-r, f}}};
  const std::array<float, 4> depth{size.z, size.z, size.x, size.x}, width{size.x, size.x, size.z, size.z};
  for (std::size_t w = 0; w < 4; ++w) {
    const vec3 out = walls[w][0], along = walls[w][1];
    const vec3 wall = base + out * (depth[w] * 0.5f + 0.25f);
    const vec3 half = along * (width[w] * 0.4f);
    for (float y = 4.0f; y + 4.0f < size.y; y += 6.5f) {
      if (!g.chance(share)) continue;
      const vec4 c = lit ? vary(g, vec4(1.0f, 0.9f, 0.62f, 1), 0.1f) : glass;
      const vec3 lo = wall + vec3(0, y, 0), hi = lo + vec3(0, kWindowBand, 0);
      const std::array<vec3, 4> q{lo - half, lo + half, hi + half, hi - half};
      faceAway(d.lights, q, centre, c);
    }
  }
}

void tower(Dressing& d, track::Prng& g, vec3 base, vec3 size, float yaw) {
  const vec4 wall = vary(g, g.chance(0.5) ? vec4(0.3f, 0.32f, 0.38f, 1) : vec4(0.42f, 0.4f, 0.42f, 1), 0.15f);
  standingBox(d.body, base, size, yaw, wall);
  windows(d, g, base, size, yaw);
  if (size.y > 90.0f) standingBox(d.lights, base + vec3(0, size.y, 0), {1.2f, 1.2f, 1.2f}, yaw, kLamp);
}

// A gantry crane: four legs, a beam over the quay and a boom far out over the water.
void crane(Dressing& d, vec3 base, float yaw, vec4 paint) {
  const vec3 r = rightOf(yaw), f = forwardOf(yaw);
  const float legs = 30.0f;
  for (float x : {-6.0f, 6.0f})
    for (float z : {-8.0f, 8.0f}) standingBox(d.body, base + r * x + f * z, {1.6f, legs, 1.6f}, yaw, paint);
  standingBox(d.body, base + vec3(0, legs, 0), {14.0f, 3.0f, 18.0f}, yaw, paint);
  // The boom runs across the quay: 34 m out on one side, 12 on the other.
  standingBox(d.body, base + vec3(0, legs + 3.0f, 0) + r * 11.0f, {46.0f, 2.0f, 2.5f}, yaw, paint);
  standingBox(d.body, base + vec3(0, legs + 3.0f, 0) + r * 2.0f, {6.0f, 4.0f, 5.0f}, yaw, {0.85f, 0.85f, 0.8f, 1});
  standingBox(d.lights, base + vec3(0, legs + 5.0f, 0) + r * 33.0f, {1.0f, 1.0f, 1.0f}, yaw, kLamp);
}

// A container ship along the road: a hull, stacks of boxes, a white bridge aft.
void ship(Dressing& d, track::Prng& g, vec3 at, float yaw, float length) {
  const vec3 f = forwardOf(yaw);
  const float beam = between(g, 18.0f, 24.0f);
  const vec4 hull = g.chance(0.5) ? vec4(0.45f, 0.12f, 0.1f, 1) : vec4(0.12f, 0.15f, 0.22f, 1);
  standingBox(d.body, at - vec3(0, 2.0f, 0), {beam, 9.0f, length}, yaw, hull);
  const std::array<vec4, 5> boxes{{{0.75f, 0.2f, 0.15f, 1},
                                   {0.15f, 0.35f, 0.7f, 1},
                                   {0.2f, 0.55f, 0.3f, 1},
                                   {0.9f, 0.55f, 0.15f, 1},
                                   {0.6f, 0.6f, 0.62f, 1}}};
  const vec3 deck = at + vec3(0, 7.0f, 0);
  for (float z = -0.4f * length + 7.0f; z < 0.28f * length; z += 13.0f) {
    const float stack = 2.6f * static_cast<float>(g.intRange(1, 3));
    standingBox(d.body, deck + f * z, {beam * 0.85f, stack, 12.0f}, yaw, boxes[static_cast<std::size_t>(g.intRange(0, 4))]);
  }
  const vec3 bridge = deck + f * (0.4f * length);
  standingBox(d.body, bridge, {beam * 0.8f, 13.0f, 9.0f}, yaw, {0.92f, 0.92f, 0.9f, 1});
  const vec4 light = d.night > 0.3f ? vec4(1.0f, 0.9f, 0.6f, 1) : vec4(0.3f, 0.38f, 0.48f, 1);
  standingBox(d.lights, bridge + vec3(0, 10.0f, 0), {beam * 0.82f, 1.6f, 9.2f}, yaw, light);
}

}  // namespace

void dressHarbour(Placer& p, Dressing& d) {
  track::Prng& g = p.rng();
  // Districts of towers, tallest in the middle: the skyline. The first two
  // stand ahead of the start, one either side of its heading (the road runs
  // on between them, where towers must stay under the deck), near enough for
  // their lights to show through the haze, so a level opens on the city; the
  // rest lie along the road.
  const float side = g.chance(0.5) ? 1.0f : -1.0f;
  const int districts = std::clamp(static_cast<int>(p.pathLength() / 900.0f) + 1, 2, 4) + 1;
  for (int k = 0; k < districts; ++k) {
    std::optional<Spot> centre;
    if (k < 2) {
      const float turn = k == 0 ? side : -side;
      centre = p.ahead(kCityAhead - 100.0f, kCityAhead + 150.0f, turn * 4.0f, turn * kCityAheadTurn);
    } else {
      centre = p.beside(220, 400, 130);
    }
    if (!centre) continue;
    const int towers = g.intRange(12, 18);
    for (int i = 0; i < towers; ++i) {
      const vec3 size(between(g, 14, 30), 0.0f, between(g, 14, 30));
      const float footprint = 0.72f * std::max(size.x, size.z);
      const auto s = p.around(centre->at, 130.0f, footprint);
      if (!s) continue;
      const float fromMiddle = glm::length(vec3(s->at - centre->at)) / 130.0f;
      const float h = std::min(between(g, 40, 150) * (1.1f - 0.5f * fromMiddle), s->ceiling - s->at.y);
      if (h < 20.0f) continue;
      tower(d, g, s->at, {size.x, h, size.z}, centre->yaw + between(g, -8, 8));
      p.claim(s->at, footprint);
    }
  }
  // Quays of two to four cranes in a row, booms out over the water.
  const vec4 paints[2] = {{0.9f, 0.42f, 0.1f, 1}, {0.92f, 0.78f, 0.15f, 1}};
  const int quays = std::max(2, static_cast<int>(p.pathLength() / 350.0f));
  for (int k = 0; k < quays; ++k) {
    const auto quay = p.beside(170, 320, 70);
    if (!quay) continue;
    const int cranes = g.intRange(2, 4);
    const vec4 paint = paints[g.intRange(0, 1)];
    const vec3 f = forwardOf(quay->yaw);
    for (int i = 0; i < cranes; ++i) {
      const vec3 at = quay->at + f * (36.0f * (static_cast<float>(i) - 0.5f * static_cast<float>(cranes - 1)));
      const auto s = p.around(at, 1.0f, 36.0f);
      if (!s || s->ceiling - s->at.y < 40.0f) continue;
      crane(d, s->at, quay->yaw, paint);
      p.claim(s->at, 36.0f);
    }
  }
  // Ships lying along the road.
  const int ships = std::max(2, static_cast<int>(p.pathLength() / 220.0f));
  for (int k = 0; k < ships; ++k) {
    const float length = between(g, 90, 150);
    const auto s = p.beside(150, 420, length * 0.5f);
    if (!s || s->ceiling - s->at.y < 24.0f) continue;
    ship(d, g, s->at, s->yaw, length);
    p.claim(s->at, length * 0.5f);
  }
  // Tugs near the road, low enough to look over.
  const int tugs = std::max(3, static_cast<int>(p.pathLength() / 110.0f));
  for (int k = 0; k < tugs; ++k) {
    const auto s = p.beside(kMinOffset, 160, 8.0f);
    if (!s || s->ceiling - s->at.y < 8.0f) continue;
    standingBox(d.body, s->at - vec3(0, 1.0f, 0), {4.5f, 3.0f, 13.0f}, s->yaw, {0.2f, 0.22f, 0.3f, 1});
    standingBox(d.body, s->at + vec3(0, 2.0f, 0) - forwardOf(s->yaw) * 1.5f, {3.2f, 3.0f, 4.5f}, s->yaw,
                {0.9f, 0.88f, 0.82f, 1});
    standingBox(d.lights, s->at + vec3(0, 5.0f, 0), {0.8f, 0.8f, 0.8f}, s->yaw, {1.0f, 0.85f, 0.5f, 1});
    p.claim(s->at, 8.0f);
  }
}

}  // namespace content::scenes::scenery
