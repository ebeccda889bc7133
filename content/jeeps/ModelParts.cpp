#include "content/jeeps/ModelParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content::jeeps::parts {

namespace {
constexpr float kFlareOut = 0.07f;   // flares stand this far out of the body's sides
constexpr float kArchGap = 0.07f;    // between the tyre and the arch: room to bounce
constexpr float kBullBarDepth = 0.16f;
constexpr float kBumperProud = 0.10f;

float outlineArea(std::span<const glm::vec2> p) {
  float a = 0.0f;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const glm::vec2 u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return 0.5f * a;
}
}  // namespace

BodyFrame frameOf(const JeepEntry& e) {
  const JeepShape& s = e.shape;
  BodyFrame f{};
  f.outerHalf = 0.5f * s.width;
  f.halfWidth = f.outerHalf - kFlareOut;
  f.yLow = s.rideHeight;
  f.archRadius = s.wheelRadius + kArchGap;
  f.flareBand = 0.08f;
  f.yMid = s.wheelRadius + f.archRadius + 0.04f;
  f.yBelt = s.rideHeight + s.bodyHeight;
  f.yRoof = f.yBelt + s.cabinHeight;
  f.zNose = 0.5f * s.length;
  f.zTail = -0.5f * s.length;
  f.zFront = f.zNose - (s.has(kBullBar) ? kBullBarDepth : 0.0f) - kBumperProud;
  // The spare hangs behind the tailgate, above the bumper, so it sets the rear overhang when fitted.
  const float spareDepth = s.has(kSpareWheel) ? 0.85f * s.wheelWidth + 0.05f : 0.0f;
  f.zRear = f.zTail + std::max(kBumperProud, spareDepth);
  f.zScreen = f.zFront - s.bonnetShare * (f.zFront - f.zRear);
  const float rake = s.screenRake * std::numbers::pi_v<float> / 180.0f;
  // Open jeeps have a low fold-down screen; the cage above it carries on to the roof line.
  const float upright = s.cabin == Cabin::OpenRollBar ? 0.62f * s.cabinHeight : s.cabinHeight;
  f.screenHeight = upright / std::cos(rake);
  f.zScreenTop = f.zScreen - upright * std::tan(rake);
  f.yScreenTop = f.yBelt + upright;
  f.zRoofFront = f.zScreen - s.cabinHeight * std::tan(rake);
  f.zHoop = std::max(f.zScreen - 1.15f, f.zRear + 0.35f);  // behind the front seats
  f.axleZ[0] = 0.5f * s.wheelbase;
  f.axleZ[1] = -0.5f * s.wheelbase;
  return f;
}

std::vector<glm::vec2> archPath(const JeepEntry& e, const BodyFrame& f, float axleZ) {
  const float r = f.archRadius;
  std::vector<glm::vec2> rel;
  rel.emplace_back(-r, -r);
  if (e.shape.flares == Flares::Round) {
    constexpr int kSteps = 7;
    for (int i = 0; i <= kSteps; ++i) {
      const float a = std::numbers::pi_v<float> * (1.0f - static_cast<float>(i) / kSteps);
      rel.emplace_back(r * std::cos(a), r * std::sin(a));
    }
  } else {
    // A flat-topped arch whose slopes still clear the tyre by most of the gap.
    rel.insert(rel.end(), {{-r, 0.15f * r}, {-0.6f * r, r}, {0.6f * r, r}, {r, 0.15f * r}});
  }
  rel.emplace_back(r, -r);
  for (glm::vec2& p : rel) p += glm::vec2(axleZ, e.shape.wheelRadius);
  return rel;
}

std::vector<glm::vec2> clipBelow(std::span<const glm::vec2> poly, float y) {
  std::vector<glm::vec2> out;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const glm::vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    const bool ina = a.y >= y, inb = b.y >= y;
    if (ina) out.push_back(a);
    if (ina != inb) out.push_back(a + (b - a) * ((y - a.y) / (b.y - a.y)));
  }
  // Corners that land on each other would make sliver faces with no direction.
  std::vector<glm::vec2> clean;
  for (const glm::vec2& p : out)
    if (clean.empty() || glm::distance(clean.back(), p) > 1e-4f) clean.push_back(p);
  while (clean.size() > 1 && glm::distance(clean.front(), clean.back()) <= 1e-4f) clean.pop_back();
  return clean;
}

void sideSlab(MeshBuilder& b, std::span<const glm::vec2> zy, float x0, float x1, glm::vec4 color, float floorY) {
  const std::vector<glm::vec2> o = clipBelow(zy, floorY);
  if (o.size() < 3 || std::fabs(outlineArea(o)) < 1e-5f || std::fabs(x1 - x0) < 1e-4f) return;
  // The prism's outline plane is XY and its length runs along Z: swap X and Z.
  glm::mat4 m(0.0f);
  m[0] = glm::vec4(0, 0, 1, 0);
  m[1] = glm::vec4(0, 1, 0, 0);
  m[2] = glm::vec4(1, 0, 0, 0);
  m[3] = glm::vec4(0.5f * (x0 + x1), 0, 0, 1);
  b.prism(o, std::fabs(x1 - x0), color, m);
}

void block(MeshBuilder& b, glm::vec3 lo, glm::vec3 hi, glm::vec4 color) {
  const glm::vec3 size = glm::abs(hi - lo);
  if (size.x < 1e-4f || size.y < 1e-4f || size.z < 1e-4f) return;
  b.box(size, color, engine::render::placement(0.5f * (lo + hi)));
}

void blockPair(MeshBuilder& b, glm::vec3 lo, glm::vec3 hi, glm::vec4 color) {
  block(b, lo, hi, color);
  block(b, {-hi.x, lo.y, lo.z}, {-lo.x, hi.y, hi.z}, color);
}

glm::mat4 alongAxis(glm::vec3 at, glm::vec3 axis) {
  const glm::vec3 ex = glm::normalize(axis);
  const glm::vec3 helper = std::fabs(ex.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 ez = glm::normalize(glm::cross(ex, helper));
  const glm::vec3 ey = glm::cross(ez, ex);
  glm::mat4 m(1.0f);
  m[0] = glm::vec4(ex, 0.0f);
  m[1] = glm::vec4(ey, 0.0f);
  m[2] = glm::vec4(ez, 0.0f);
  m[3] = glm::vec4(at, 1.0f);
  return m;
}

void tube(MeshBuilder& b, glm::vec3 from, glm::vec3 to, float radius, int segments, glm::vec4 color) {
  const glm::vec3 d = to - from;
  const float len = glm::length(d);
  if (len < 1e-4f) return;
  b.cylinder(radius, len + radius, segments, color, alongAxis(0.5f * (from + to), d));
}

}  // namespace content::jeeps::parts
