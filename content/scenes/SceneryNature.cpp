// The four open-country themes. Each lays three rings: great shapes far off
// (320 m and more) that make the skyline, middle-sized ones between, and low
// small ones close beside the road that give it speed and depth.
#include <algorithm>
#include <array>
#include <cmath>

#include "content/scenes/SceneryShapes.h"
#include "content/scenes/SceneryThemes.h"

namespace content::scenes::scenery {

namespace {

using glm::vec3;
using glm::vec4;

// How many pieces a ring holds: one per `every` metres of road, at least `least`.
int countFor(const Placer& p, float every, int least) {
  return std::max(least, static_cast<int>(p.pathLength() / every));
}

// Height for a piece wanted `h` tall at a spot: cut to the spot's ceiling; 0 when too low to keep.
float fit(const Spot& s, float h, float least) {
  const float room = s.ceiling - s.at.y;
  const float kept = std::min(h, room);
  return kept >= least ? kept : 0.0f;
}

// Pieces stand a metre deep in the ground or the water, so no gap shows at their foot.
vec3 foot(const Spot& s) { return s.at - vec3(0.0f, 1.0f, 0.0f); }

// Rings of pieces beside the road: `make(spot, radius)` builds each one.
template <class Make>
void ring(Placer& p, int count, float lo, float hi, float rMin, float rMax, Make make) {
  for (int i = 0; i < count; ++i) {
    const float r = between(p.rng(), rMin, rMax);
    if (auto s = p.beside(lo, hi, r)) make(*s, r);
  }
}

}  // namespace

void dressCoast(Placer& p, Dressing& d) {
  const vec4 grass{0.33f, 0.55f, 0.26f, 1}, rock{0.56f, 0.52f, 0.46f, 1}, cliff{0.66f, 0.6f, 0.5f, 1},
      sand{0.9f, 0.82f, 0.6f, 1}, white{0.95f, 0.95f, 0.93f, 1}, red{0.8f, 0.16f, 0.12f, 1};
  track::Prng& g = p.rng();
  // Far hills rising out of the bay.
  ring(p, countFor(p, 120, 6), 300, 680, 110, 240, [&](const Spot& s, float r) {
    if (const float h = fit(s, between(g, 60, 160), 30))
      peak(d.body, g, foot(s), r, h, 7, vary(g, grass, 0.15f), vary(g, rock, 0.1f), 0.55f);
  });
  // Cliff islands: a beach, pale cliffs, a green crown, now and then a lighthouse.
  ring(p, countFor(p, 80, 4), 150, 380, 30, 80, [&](const Spot& s, float r) {
    const float h = fit(s, between(g, 18, 45), 6);
    if (h <= 0.0f) return;
    const Outline o = outline(g, 8, 0.7f);
    const vec3 at = foot(s);
    const float c = r / 1.2f;  // the beach reaches the footprint's edge
    column(d.body, o, at, r, at.y, c * 1.12f, at.y + 2.0f, sand);
    column(d.body, o, at, c, at.y, c * 0.9f, at.y + h * 0.75f, vary(g, cliff, 0.1f));
    column(d.body, o, at, c * 0.9f, at.y + h * 0.75f, 0.0f, at.y + h, vary(g, grass, 0.12f));
    if (g.chance(0.3) && s.ceiling - (at.y + h + 16.0f) > 0.0f) {
      const Outline tower = outline(g, 6, 0.98f);
      const vec3 base(at.x, at.y + h - 1.0f, at.z);
      column(d.body, tower, base, 2.6f, base.y, 2.0f, base.y + 10.0f, white);
      column(d.body, tower, base, 2.0f, base.y + 10.0f, 1.8f, base.y + 13.0f, red);
      standingBox(d.lights, base + vec3(0, 13.0f, 0), {2.2f, 2.0f, 2.2f}, 0.0f, {1.0f, 0.92f, 0.6f, 1});
    }
  });
  // Islets and rocks close to the road, low in the water.
  ring(p, countFor(p, 45, 8), kMinOffset, 170, 5, 16, [&](const Spot& s, float r) {
    const float h = fit(s, between(g, 3, 9), 2);
    if (h <= 0.0f) return;
    const Outline o = outline(g, 6, 0.6f);
    const vec3 at = foot(s);
    column(d.body, o, at, r, at.y, r * 0.95f, at.y + 1.6f, sand);
    column(d.body, o, at, r * 0.85f, at.y, r * 0.45f, at.y + h, vary(g, rock, 0.15f));
  });
  // Sailing boats.
  ring(p, countFor(p, 170, 3), kMinOffset, 260, 6, 6, [&](const Spot& s, float) {
    if (fit(s, 12.0f, 12.0f) <= 0.0f) return;
    const vec3 at = s.at + vec3(0, -0.5f, 0);
    standingBox(d.body, at, {3.0f, 1.6f, 9.0f}, s.yaw, g.chance(0.5) ? white : vec4(0.2f, 0.3f, 0.6f, 1));
    const float yr = glm::radians(s.yaw);
    const vec3 fwd(std::sin(yr), 0, std::cos(yr));
    const vec3 mast = at + vec3(0, 1.6f, 0);
    const std::array<vec3, 3> sail{mast + fwd * 3.0f, mast - fwd * 3.0f, mast + vec3(0, 10.0f, 0) + fwd * 2.5f};
    const vec3 side = glm::cross(fwd, vec3(0, 1, 0));
    faceAway(d.body, sail, mast + side, white);
    faceAway(d.body, sail, mast - side, white);
  });
}

void dressCanyon(Placer& p, Dressing& d) {
  const vec4 bandA{0.72f, 0.38f, 0.22f, 1}, bandB{0.82f, 0.52f, 0.32f, 1}, top{0.78f, 0.6f, 0.4f, 1},
      dark{0.5f, 0.26f, 0.16f, 1};
  track::Prng& g = p.rng();
  // Mesas and buttes: layered walls under a flat top.
  auto mesa = [&](const Spot& s, float r, float h) {
    const Outline o = outline(g, 9, 0.65f);
    const vec3 at = foot(s);
    const float k = between(g, 0.0f, 0.15f);
    column(d.body, o, at, r, at.y, r * 0.95f, at.y + h * (0.35f + k), vary(g, bandA, 0.08f));
    column(d.body, o, at, r * 0.95f, at.y + h * (0.35f + k), r * 0.9f, at.y + h * 0.8f, vary(g, bandB, 0.08f));
    column(d.body, o, at, r * 0.9f, at.y + h * 0.8f, r * 0.84f, at.y + h, vary(g, top, 0.06f));
  };
  ring(p, countFor(p, 120, 6), 320, 760, 110, 260, [&](const Spot& s, float r) {
    if (const float h = fit(s, between(g, 70, 160), 30)) mesa(s, r, h);
  });
  ring(p, countFor(p, 90, 4), 160, 380, 25, 70, [&](const Spot& s, float r) {
    if (const float h = fit(s, between(g, 30, 90), 8)) mesa(s, r, h);
  });
  // Hoodoos: a waisted spire under a dark cap stone.
  ring(p, countFor(p, 40, 8), kMinOffset, 170, 4, 12, [&](const Spot& s, float r) {
    const float h = fit(s, between(g, 5, 18), 3);
    if (h <= 0.0f) return;
    const Outline o = outline(g, 6, 0.7f);
    const vec3 at = foot(s);
    column(d.body, o, at, r, at.y, r * 0.45f, at.y + h * 0.75f, vary(g, bandB, 0.1f));
    column(d.body, o, at, r * 0.8f, at.y + h * 0.75f, r * 0.7f, at.y + h, vary(g, dark, 0.1f));
  });
}

void dressAlpine(Placer& p, Dressing& d) {
  const vec4 rock{0.42f, 0.44f, 0.5f, 1}, snow{0.95f, 0.96f, 0.99f, 1}, pine{0.13f, 0.3f, 0.2f, 1};
  track::Prng& g = p.rng();
  ring(p, countFor(p, 110, 6), 350, 800, 160, 320, [&](const Spot& s, float r) {
    if (const float h = fit(s, between(g, 160, 340), 40))
      peak(d.body, g, foot(s), r, h, 8, vary(g, rock, 0.12f), snow, between(g, 0.42f, 0.6f));
  });
  ring(p, countFor(p, 120, 4), 170, 420, 60, 140, [&](const Spot& s, float r) {
    if (const float h = fit(s, between(g, 50, 130), 15))
      peak(d.body, g, foot(s), r, h, 7, vary(g, rock, 0.12f), snow, between(g, 0.55f, 0.7f));
  });
  // Pine groves: dark cones with a dusting of snow on the tips.
  ring(p, countFor(p, 70, 5), kMinOffset, 260, 25, 25, [&](const Spot& grove, float) {
    const int trees = g.intRange(4, 7);
    for (int i = 0; i < trees; ++i) {
      const float r = between(g, 2.5f, 4.0f);
      const auto s = p.around(grove.at, 25.0f, r);
      if (!s) continue;
      if (const float h = fit(*s, between(g, 8, 16), 4)) {
        peak(d.body, g, foot(*s), r, h, 5, vary(g, pine, 0.15f), snow, 0.8f);
        p.claim(s->at, r);
      }
    }
  });
}

void dressJungle(Placer& p, Dressing& d) {
  const vec4 hill{0.16f, 0.38f, 0.18f, 1}, ridge{0.26f, 0.36f, 0.26f, 1}, karst{0.52f, 0.54f, 0.47f, 1},
      leaves{0.2f, 0.46f, 0.18f, 1}, canopy{0.14f, 0.36f, 0.14f, 1};
  track::Prng& g = p.rng();
  ring(p, countFor(p, 110, 6), 330, 780, 160, 300, [&](const Spot& s, float r) {
    if (const float h = fit(s, between(g, 110, 230), 30))
      peak(d.body, g, foot(s), r, h, 9, vary(g, hill, 0.15f), vary(g, ridge, 0.1f), 0.7f);
  });
  // Karst towers: steep grey rock under a green crown.
  ring(p, countFor(p, 70, 4), 170, 420, 20, 45, [&](const Spot& s, float r) {
    const float h = fit(s, between(g, 60, 140), 15);
    if (h <= 0.0f) return;
    const Outline o = outline(g, 7, 0.7f);
    const vec3 at = foot(s);
    column(d.body, o, at, r, at.y, r * 0.75f, at.y + h * 0.85f, vary(g, karst, 0.1f));
    column(d.body, o, at, r * 0.75f, at.y + h * 0.85f, 0.0f, at.y + h, vary(g, leaves, 0.12f));
  });
  // Canopy: clumps of round crowns low beside the road.
  ring(p, countFor(p, 45, 8), kMinOffset, 200, 20, 20, [&](const Spot& clump, float) {
    const int trees = g.intRange(3, 5);
    for (int i = 0; i < trees; ++i) {
      const float r = between(g, 5.0f, 9.0f);
      const auto s = p.around(clump.at, 20.0f, r);
      if (!s) continue;
      const float h = fit(*s, between(g, 8, 18), 5);
      if (h <= 0.0f) continue;
      const Outline o = outline(g, 6, 0.75f);
      const vec3 at = foot(*s);
      const vec4 c = vary(g, canopy, 0.2f);
      column(d.body, o, at, r * 0.5f, at.y, r, at.y + h * 0.55f, c);
      column(d.body, o, at, r, at.y + h * 0.55f, 0.0f, at.y + h, c);
      p.claim(s->at, r);
    }
  });
}

}  // namespace content::scenes::scenery
