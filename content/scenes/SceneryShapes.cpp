/*
 * Builds scenery solids out of flat faces. An outline fixes the uneven corners once, ringPoint()
 * places them at a given height and radius, and column() and peak() join such rings into walls, so
 * that neighbouring faces share their corners. Each face goes through faceAway(), which sets its
 * winding from a point inside the solid; the shapes can therefore list corners in either
 * direction, as long as they follow the face's edge.
 */
#include "content/scenes/SceneryShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace content::scenes::scenery {

using engine::render::MeshBuilder;

namespace {
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Sums over the edges, so a face of four corners that are not quite in one plane still gets a
// usable normal. The result is not unit length; (0,0,0), (1,0,0), (0,1,0) gives (0,0,1), and the
// reverse order flips the sign.
glm::vec3 newell(std::span<const glm::vec3> c) {
  glm::vec3 n(0.0f);
  for (std::size_t i = 0; i < c.size(); ++i) {
    const glm::vec3& a = c[i];
    const glm::vec3& d = c[(i + 1) % c.size()];
    n += glm::vec3((a.y - d.y) * (a.z + d.z), (a.z - d.z) * (a.x + d.x), (a.x - d.x) * (a.y + d.y));
  }
  return n;
}
}  // namespace

Outline outline(track::Prng& rng, int sides, float minFactor) {
  Outline o;
  o.sides = std::clamp(sides, 3, Outline::kMaxSides);
  const float step = kTau / static_cast<float>(o.sides);
  const float turn = between(rng, 0.0f, kTau);
  for (int i = 0; i < o.sides; ++i) {
    // A jitter below half a step keeps the corners in order round the centre. With 6 sides the
    // step is 60 degrees and the jitter 18 at most, so neighbours stay at least 24 degrees apart.
    o.angle[i] = turn + step * (static_cast<float>(i) + between(rng, -0.3f, 0.3f));
    o.factor[i] = between(rng, minFactor, 1.0f);
  }
  return o;
}

glm::vec3 ringPoint(const Outline& o, int i, glm::vec3 centre, float r, float y) {
  // Wraps in both directions, so i + 1 on the last side returns to corner 0 and closes the ring;
  // with 6 sides, -1 gives 5. The outline must have sides, or this divides by zero.
  const int k = ((i % o.sides) + o.sides) % o.sides;
  const float rr = r * o.factor[k];
  return {centre.x + rr * std::sin(o.angle[k]), y, centre.z + rr * std::cos(o.angle[k])};
}

void faceAway(MeshBuilder& b, std::span<const glm::vec3> corners, glm::vec3 inside, glm::vec4 color) {
  // A face outside 3 to 12 corners is dropped without a word. The upper limit is the size of the
  // copy below and has to grow along with Outline::kMaxSides, or the caps of larger columns
  // vanish.
  if (corners.size() < 3 || corners.size() > 12) return;
  glm::vec3 mid(0.0f);
  for (const glm::vec3& p : corners) mid += p;
  mid /= static_cast<float>(corners.size());
  std::array<glm::vec3, 12> c{};
  std::copy(corners.begin(), corners.end(), c.begin());
  const std::span<glm::vec3> poly(c.data(), corners.size());
  // A negative product means the normal points back toward `inside`, so that point must lie behind
  // the face and not in its plane.
  if (glm::dot(newell(poly), mid - inside) < 0.0f) std::reverse(poly.begin(), poly.end());
  if (poly.size() == 3)
    b.triangle(poly[0], poly[1], poly[2], color);
  else if (poly.size() == 4)
    b.quad(poly[0], poly[1], poly[2], poly[3], color);
  else
    for (std::size_t i = 1; i + 1 < poly.size(); ++i) b.triangle(poly[0], poly[i], poly[i + 1], color);
}

void column(MeshBuilder& b, const Outline& o, glm::vec3 centre, float r0, float y0, float r1, float y1,
            glm::vec4 color) {
  const glm::vec3 inside(centre.x, (y0 + y1) * 0.5f, centre.z);
  for (int i = 0; i < o.sides; ++i) {
    const glm::vec3 a = ringPoint(o, i, centre, r0, y0), d = ringPoint(o, i + 1, centre, r0, y0);
    if (r1 <= 0.0f) {
      const std::array<glm::vec3, 3> t{a, d, glm::vec3(centre.x, y1, centre.z)};
      faceAway(b, t, inside, color);
      continue;
    }
    const std::array<glm::vec3, 4> q{a, d, ringPoint(o, i + 1, centre, r1, y1), ringPoint(o, i, centre, r1, y1)};
    faceAway(b, q, inside, color);
  }
  if (r1 <= 0.0f) return;
  std::array<glm::vec3, Outline::kMaxSides> cap{};
  for (int i = 0; i < o.sides; ++i) cap[static_cast<std::size_t>(i)] = ringPoint(o, i, centre, r1, y1);
  // The cap is level, so its reference needs only to be lower: one unit under y1 turns it upward
  // whatever the column's height.
  faceAway(b, std::span<const glm::vec3>(cap.data(), static_cast<std::size_t>(o.sides)),
           glm::vec3(centre.x, y1 - 1.0f, centre.z), color);
}

void peak(MeshBuilder& b, track::Prng& rng, glm::vec3 base, float radius, float height, int sides, glm::vec4 low,
          glm::vec4 high, float line) {
  const Outline o = outline(rng, sides, 0.7f);
  // The summit leans off the middle and the shoulder ring sits at the colour
  // line: one ring gives each flank a lower and an upper face to colour apart.
  const glm::vec3 top(base.x + radius * between(rng, -0.2f, 0.2f), base.y + height,
                      base.z + radius * between(rng, -0.2f, 0.2f));
  const float lineY = base.y + height * line;
  const float shoulder = radius * (1.0f - line) * between(rng, 0.9f, 1.15f);
  // Slides the ring toward the summit by the same share as its height, so the shoulder follows the
  // lean.
  const glm::vec3 mid(glm::mix(base, top, line));
  const glm::vec3 inside(base.x, base.y + height * 0.3f, base.z);
  for (int i = 0; i < o.sides; ++i) {
    const glm::vec3 a = ringPoint(o, i, base, radius, base.y), d = ringPoint(o, i + 1, base, radius, base.y);
    const glm::vec3 ma = ringPoint(o, i, mid, shoulder, lineY), md = ringPoint(o, i + 1, mid, shoulder, lineY);
    const std::array<glm::vec3, 4> flank{a, d, md, ma};
    faceAway(b, flank, inside, low);
    const std::array<glm::vec3, 3> cap{ma, md, top};
    faceAway(b, cap, inside, high);
  }
}

void standingBox(MeshBuilder& b, glm::vec3 base, glm::vec3 size, float yaw, glm::vec4 color) {
  const float s = std::sin(glm::radians(yaw)), c = std::cos(glm::radians(yaw));
  const glm::vec3 right(c, 0.0f, -s), fwd(s, 0.0f, c);
  const glm::vec3 hx = right * (size.x * 0.5f), hz = fwd * (size.z * 0.5f), up(0.0f, size.y, 0.0f);
  // The corners run round the base, so p[i] and its successor bound one wall and the same order
  // serves for the roof. `base` is the middle of the bottom face.
  const glm::vec3 p[4] = {base - hx - hz, base + hx - hz, base + hx + hz, base - hx + hz};
  const glm::vec3 inside = base + up * 0.5f;
  for (int i = 0; i < 4; ++i) {
    const std::array<glm::vec3, 4> wall{p[i], p[(i + 1) % 4], p[(i + 1) % 4] + up, p[i] + up};
    faceAway(b, wall, inside, color);
  }
  const std::array<glm::vec3, 4> roof{p[0] + up, p[1] + up, p[2] + up, p[3] + up};
  faceAway(b, roof, inside, color);
}

glm::vec4 vary(track::Prng& rng, glm::vec4 c, float spread) {
  // One factor for the three channels shifts brightness and leaves the tint alone, except where a
  // channel is clamped at 1. Alpha is kept.
  const float k = 1.0f + between(rng, -spread, spread);
  return {glm::clamp(glm::vec3(c) * k, 0.0f, 1.0f), c.a};
}

}  // namespace content::scenes::scenery
