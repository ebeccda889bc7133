/*
 * Rasterises the interface pictures into atlas cells by evaluating signed distances at pixel
 * centres. drawSprites() walks table(), whose order fixes both each picture's cell and the order
 * of spriteNames(). For each pixel inside the margin it makes a fresh Painter, runs the entry's
 * function on it and stores the resulting grey and alpha. The entries build outlines from the
 * distance helpers, negative inside, and pass them to Painter, where later fills cover earlier
 * ones. Distances have to be in sprite units, because Painter converts them to pixels to smooth
 * the edges.
 */
#include "engine/render/Sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace engine::render {

namespace {

using glm::vec2;
constexpr float kPi = std::numbers::pi_v<float>;

// Signed distances in sprite units: the picture spans -1..1, y up.
float circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }
// Outside, the positive parts of q give the distance to the nearest side or corner; inside, the
// larger negative part gives the depth. At the centre of a box with half size (1, 0.5) the result
// is -0.5.
float box(vec2 p, vec2 c, vec2 half) {
  const vec2 q = glm::abs(p - c) - half;
  return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f);
}
// The box shrinks by r before growing back by it, so the outer size stays at half. r must not
// exceed the smaller half extent.
float roundBox(vec2 p, vec2 c, vec2 half, float r) { return box(p, c, half - vec2(r)) - r; }
// Clamping h to the ends gives the stroke round caps. The two ends must differ, or the division is
// by zero.
float segment(vec2 p, vec2 a, vec2 b, float r) {
  const vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}
float ring(vec2 p, vec2 c, float r, float halfWidth) { return std::abs(glm::length(p - c) - r) - halfWidth; }
// Keeps the smallest squared distance to an edge and takes one root at the end. The sign flips at
// each edge crossed on the way to the right, so the points may run either way round. It needs at
// least one point, and neighbouring points must differ because each edge's squared length is a
// divisor.
float polygon(vec2 p, std::span<const vec2> v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const vec2 e = v[j] - v[i], w = p - v[i];
    const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}
float unite(float a, float b) { return std::min(a, b); }
float intersect(float a, float b) { return std::max(a, b); }
// Negating b swaps its inside and outside, so max keeps what lies in a but not in b.
float subtract(float a, float b) { return std::max(a, -b); }

// Starts at the top and steps 36 degrees anticlockwise, with even points on the outer radius and
// odd ones on the inner.
std::vector<vec2> starPoints(vec2 c, float outer, float inner) {
  std::vector<vec2> pts;
  for (int i = 0; i < 10; ++i) {
    const float a = kPi * 0.5f + static_cast<float>(i) * kPi / 5.0f;
    const float r = i % 2 == 0 ? outer : inner;
    pts.push_back(c + r * vec2(std::cos(a), std::sin(a)));
  }
  return pts;
}

// The curve spans x from -16 to 16 and y from -17 to about 12. Adding 2.5 centres it vertically
// and dividing by 17.5 fits it inside the unit square. The points are built once, since the heart
// asks for them at every pixel.
const std::vector<vec2>& heartPoints() {
  static const std::vector<vec2> pts = [] {
    std::vector<vec2> out;
    for (int i = 0; i < 72; ++i) {
      const float t = 2.0f * kPi * static_cast<float>(i) / 72.0f;
      const float x = 16.0f * std::pow(std::sin(t), 3.0f);
      const float y = 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
      out.push_back(vec2(x, y + 2.5f) / 17.5f);
    }
    return out;
  }();
  return pts;
}

// Paints layers back to front at one point, with coverage from the distance.
struct Painter {
  vec2 p;
  float pixelsPerUnit;
  float lum = 0.0f;    // premultiplied grey
  float alpha = 0.0f;

  // A ramp one pixel wide centred on the outline: 0.5 on the edge itself, 1 from half a pixel
  // inside, 0 from half a pixel outside.
  float coverage(float d) const { return std::clamp(0.5f - d * pixelsPerUnit, 0.0f, 1.0f); }
  // Composites the new layer over the old in premultiplied form. White at half coverage over black
  // at 0.42 opacity gives lum 0.5 and alpha 0.71.
  void fill(float d, float grey = 1.0f, float opacity = 1.0f) {
    const float c = coverage(d) * opacity;
    lum = grey * c + lum * (1.0f - c);
    alpha = c + alpha * (1.0f - c);
  }
  // Scales grey and alpha together, so the hole becomes transparent. A fill with grey 0 would
  // paint it black instead.
  void cut(float d) {
    const float k = 1.0f - coverage(d);
    lum *= k;
    alpha *= k;
  }
};

using SpriteFn = std::function<void(Painter&)>;

// Taking 0.04 off the polygon's distance grows the head and rounds its corners. The other
// directions feed in turned coordinates: for the up arrow the point (0, 0.86) becomes (0.86, 0),
// the tip.
float arrowRight(vec2 p) {
  static const std::array<vec2, 3> head{vec2(0.02f, 0.72f), vec2(0.86f, 0.0f), vec2(0.02f, -0.72f)};
  return unite(polygon(p, head) - 0.04f, roundBox(p, vec2(-0.4f, 0.0f), vec2(0.46f, 0.22f), 0.06f));
}

// The pedal, drawn `k` times its full size.
void pedal(Painter& s, vec2 p, float k = 1.0f) {
  // Dividing the point by k resizes the picture, and multiplying each distance by k brings it back
  // to sprite units, so edges stay one pixel soft at any size.
  p /= k;
  s.fill(roundBox(p, {0, 0}, {0.56f, 0.94f}, 0.22f) * k, 0.88f);
  for (float y : {-0.54f, -0.18f, 0.18f, 0.54f}) s.fill(roundBox(p, {0, y}, {0.38f, 0.06f}, 0.05f) * k, 0.58f);
}

float speaker(vec2 p) {
  static const std::array<vec2, 4> cone{vec2(-0.52f, 0.24f), vec2(-0.12f, 0.62f), vec2(-0.12f, -0.62f),
                                        vec2(-0.52f, -0.24f)};
  // The box reaches x = -0.48 and the cone starts at -0.52, so they overlap and leave no seam.
  return unite(roundBox(p, vec2(-0.66f, 0.0f), vec2(0.18f, 0.26f), 0.05f), polygon(p, cone) - 0.03f);
}

const std::vector<std::pair<std::string_view, SpriteFn>>& table() {
  static const std::vector<std::pair<std::string_view, SpriteFn>> t = {
      {"circle", [](Painter& s) { s.fill(circle(s.p, {0, 0}, 0.92f)); }},
      {"roundrect", [](Painter& s) { s.fill(roundBox(s.p, {0, 0}, {0.92f, 0.92f}, 0.80f)); }},
      {"star",
       [](Painter& s) {
         // Static because this function runs once per pixel; the points are worked out only the
         // first time.
         static const auto outer = starPoints({0, -0.06f}, 0.98f, 0.42f);
         static const auto inner = starPoints({0, -0.06f}, 0.62f, 0.27f);
         s.fill(polygon(s.p, outer) - 0.03f, 0.80f);
         s.fill(polygon(s.p, inner), 1.0f);
       }},
      {"heart",
       [](Painter& s) {
         s.fill(polygon(s.p, heartPoints()), 0.86f);
         s.fill(circle(s.p, {-0.38f, 0.36f}, 0.16f), 1.0f);
       }},
      {"diamond",
       [](Painter& s) {
         static const std::array<vec2, 5> gem{vec2(-0.94f, 0.30f), vec2(-0.52f, 0.74f), vec2(0.52f, 0.74f),
                                              vec2(0.94f, 0.30f), vec2(0.0f, -0.90f)};
         static const std::array<vec2, 4> table{vec2(-0.52f, 0.74f), vec2(0.52f, 0.74f), vec2(0.30f, 0.30f),
                                                vec2(-0.30f, 0.30f)};
         static const std::array<vec2, 3> left{vec2(-0.94f, 0.30f), vec2(-0.30f, 0.30f), vec2(0.0f, -0.90f)};
         static const std::array<vec2, 3> mid{vec2(-0.30f, 0.30f), vec2(0.30f, 0.30f), vec2(0.0f, -0.90f)};
         s.fill(polygon(s.p, gem), 0.70f);
         // Adding 0.015 shrinks each facet, so the darker gem underneath shows as a thin line
         // between them. The right side gets no facet and keeps the gem's grey.
         s.fill(polygon(s.p, table) + 0.015f, 1.0f);
         s.fill(polygon(s.p, left) + 0.015f, 0.80f);
         s.fill(polygon(s.p, mid) + 0.015f, 0.93f);
       }},
      {"coin",
       [](Painter& s) {
         static const auto mark = starPoints({0, -0.02f}, 0.40f, 0.17f);
         s.fill(circle(s.p, {0, 0}, 0.94f), 0.70f);
         s.fill(circle(s.p, {0, 0}, 0.80f), 1.0f);
         s.fill(ring(s.p, {0, 0}, 0.64f, 0.04f), 0.78f);
         s.fill(polygon(s.p, mark), 0.80f);
       }},
      // The coin of the colour-blind palette: a ring round a hole, its rim
      // notched, so it differs from the gem and the heart by its outline alone.
      {"coin_holed",
       [](Painter& s) {
         float rim = subtract(circle(s.p, {0, 0}, 0.94f), circle(s.p, {0, 0}, 0.34f));
         for (int i = 0; i < 10; ++i) {
           const float a = static_cast<float>(i) * kPi / 5.0f;
           // The notches sit 36 degrees apart and bite in to radius 0.85. The bright face painted
           // below stops at 0.76, so a darker band remains inside them.
           rim = subtract(rim, circle(s.p, 0.98f * vec2(std::cos(a), std::sin(a)), 0.13f));
         }
         s.fill(rim, 0.74f);
         s.fill(intersect(rim, circle(s.p, {0, 0}, 0.76f)), 1.0f);
       }},
      {"arrow_left", [](Painter& s) { s.fill(arrowRight({-s.p.x, s.p.y})); }},
      {"arrow_right", [](Painter& s) { s.fill(arrowRight(s.p)); }},
      {"arrow_up", [](Painter& s) { s.fill(arrowRight({s.p.y, -s.p.x})); }},
      {"arrow_down", [](Painter& s) { s.fill(arrowRight({-s.p.y, s.p.x})); }},
      {"pause",
       [](Painter& s) {
         s.fill(unite(roundBox(s.p, {-0.36f, 0}, {0.2f, 0.74f}, 0.08f), roundBox(s.p, {0.36f, 0}, {0.2f, 0.74f}, 0.08f)));
       }},
      {"play",
       [](Painter& s) {
         static const std::array<vec2, 3> tri{vec2(-0.52f, 0.72f), vec2(0.74f, 0.0f), vec2(-0.52f, -0.72f)};
         s.fill(polygon(s.p, tri) - 0.08f);
       }},
      {"home",
       [](Painter& s) {
         static const std::array<vec2, 3> roof{vec2(-0.96f, 0.02f), vec2(0.0f, 0.86f), vec2(0.96f, 0.02f)};
         float d = unite(polygon(s.p, roof) - 0.04f, box(s.p, {0, -0.46f}, {0.62f, 0.48f}));
         // The chimney's base at y = 0.26 is below the roof slope across its whole width, so only
         // its top shows. The door is subtracted after the parts are joined, to cut through all of
         // them.
         d = unite(d, box(s.p, {0.52f, 0.52f}, {0.11f, 0.26f}));
         s.fill(subtract(d, roundBox(s.p, {0, -0.62f}, {0.18f, 0.34f}, 0.05f)));
       }},
      {"restart",
       [](Painter& s) {
         // A ring open at the top right, its end an arrowhead pointing clockwise.
         const float r = 0.60f;
         // A wedge from the centre between 0.30 and 1.40 radians. Its far points are at radius 2
         // so that the straight side between them clears the ring.
         static const std::array<vec2, 3> gap{vec2(0.0f), vec2(2.0f * std::cos(0.30f), 2.0f * std::sin(0.30f)),
                                              vec2(2.0f * std::cos(1.40f), 2.0f * std::sin(1.40f))};
         const float arc = subtract(ring(s.p, {0, 0}, r, 0.13f), polygon(s.p, gap));
         // Must match the end of the gap above, since the arrowhead is placed there and its tip
         // leans into the opening.
         const float a = 1.40f;
         const vec2 radial(std::cos(a), std::sin(a)), tangent(std::sin(a), -std::cos(a));
         const std::array<vec2, 3> head{radial * (r + 0.34f), radial * (r - 0.34f), radial * r + tangent * 0.42f};
         s.fill(unite(arc, polygon(s.p, head)));
       }},
      {"respawn",
       [](Painter& s) {
         // A map pin (where the jeep goes back to) inside a ring turning
         // anticlockwise, open at the top left where its arrowhead points.
         static const std::array<vec2, 3> tip{vec2(-0.23f, -0.02f), vec2(0.23f, -0.02f), vec2(0.0f, -0.44f)};
         // The triangle's top edge lies within the circle, so the two join into one pin before the
         // eye is cut out.
         const float pin = subtract(unite(circle(s.p, {0, 0.12f}, 0.26f), polygon(s.p, tip)), circle(s.p, {0, 0.12f}, 0.1f));
         const float r = 0.74f;
         static const std::array<vec2, 3> gap{vec2(0.0f), vec2(2.0f * std::cos(1.75f), 2.0f * std::sin(1.75f)),
                                              vec2(2.0f * std::cos(2.75f), 2.0f * std::sin(2.75f))};
         const float arc = subtract(ring(s.p, {0, 0}, r, 0.09f), polygon(s.p, gap));
         const float a = 1.75f;
         const vec2 radial(std::cos(a), std::sin(a)), tangent(-std::sin(a), std::cos(a));
         const std::array<vec2, 3> head{radial * (r + 0.24f), radial * (r - 0.24f), radial * r - tangent * 0.32f};
         s.fill(unite(pin, unite(arc, polygon(s.p, head))));
       }},
      {"next",
       [](Painter& s) {
         static const std::array<vec2, 3> tri{vec2(-0.72f, 0.70f), vec2(0.40f, 0.0f), vec2(-0.72f, -0.70f)};
         s.fill(unite(polygon(s.p, tri) - 0.06f, roundBox(s.p, {0.62f, 0}, {0.14f, 0.74f}, 0.06f)));
       }},
      {"gear",
       [](Painter& s) {
         const float a = std::atan2(s.p.y, s.p.x);
         // Eight teeth around the circle. The factor 2.5 with the clamp flattens tops and valleys:
         // a cosine of 0.2 or more is a full tooth, -0.2 or less is none.
         const float tooth = std::clamp(std::cos(8.0f * a) * 2.5f + 0.5f, 0.0f, 1.0f);
         const float outer = 0.66f + 0.26f * tooth;
         // On the steep tooth flanks the radial difference overstates the true distance, so 0.7
         // scales it down to keep those edges soft.
         s.fill((glm::length(s.p) - outer) * 0.7f, 0.92f);
         s.cut(circle(s.p, {0, 0}, 0.27f));
       }},
      {"wheel",
       [](Painter& s) {
         float d = unite(ring(s.p, {0, 0}, 0.78f, 0.14f), circle(s.p, {0, 0}, 0.22f));
         d = unite(d, segment(s.p, {0, 0}, {-0.74f, 0.06f}, 0.1f));
         d = unite(d, segment(s.p, {0, 0}, {0.74f, 0.06f}, 0.1f));
         d = unite(d, segment(s.p, {0, 0}, {0.0f, -0.74f}, 0.1f));
         s.fill(d);
         s.fill(roundBox(s.p, {0, 0.78f}, {0.07f, 0.14f}, 0.03f), 0.7f);  // the top mark
       }},
      {"pedal", [](Painter& s) { pedal(s, s.p); }},
      // The touch controls: a light picture on a dark translucent pad of its
      // own, one quad that reads over snow and tarmac alike.
      {"pad_left",
       [](Painter& s) {
         // The black pad goes first at 0.42 opacity; the white picture then covers it, and its
         // soft edge blends into the pad.
         s.fill(circle(s.p, {0, 0}, 0.92f), 0.0f, 0.42f);
         s.fill(arrowRight(vec2(-s.p.x, s.p.y) / 0.62f) * 0.62f);
       }},
      {"pad_right",
       [](Painter& s) {
         s.fill(circle(s.p, {0, 0}, 0.92f), 0.0f, 0.42f);
         s.fill(arrowRight(s.p / 0.62f) * 0.62f);
       }},
      {"pad_pedal",
       [](Painter& s) {
         s.fill(roundBox(s.p, {0, 0}, {0.92f, 0.92f}, 0.3f), 0.0f, 0.42f);
         pedal(s, s.p, 0.84f);
       }},
      {"sound_on",
       [](Painter& s) {
         static const std::array<vec2, 3> side{vec2(-0.1f, 0.0f), vec2(1.4f, 1.25f), vec2(1.4f, -1.25f)};
         // The wedge opens to the right from near the rings' centre, so only arcs in front of the
         // speaker remain of them.
         const float waves = intersect(unite(ring(s.p, {-0.12f, 0}, 0.40f, 0.07f), ring(s.p, {-0.12f, 0}, 0.70f, 0.07f)),
                                       polygon(s.p, side));
         s.fill(unite(speaker(s.p), waves));
       }},
      {"sound_off",
       [](Painter& s) {
         const float x = unite(segment(s.p, {0.22f, 0.32f}, {0.82f, -0.32f}, 0.09f),
                               segment(s.p, {0.22f, -0.32f}, {0.82f, 0.32f}, 0.09f));
         s.fill(unite(speaker(s.p), x));
       }},
      {"lock",
       [](Painter& s) {
         const float shackle =
             unite(intersect(ring(s.p, {0, 0.22f}, 0.38f, 0.1f), 0.22f - s.p.y),
                   unite(segment(s.p, {-0.38f, 0.22f}, {-0.38f, -0.1f}, 0.1f), segment(s.p, {0.38f, 0.22f}, {0.38f, -0.1f}, 0.1f)));
         s.fill(unite(shackle, roundBox(s.p, {0, -0.36f}, {0.64f, 0.52f}, 0.12f)));
         s.cut(unite(circle(s.p, {0, -0.26f}, 0.13f), box(s.p, {0, -0.48f}, {0.055f, 0.18f})));
       }},
      {"video",
       [](Painter& s) {
         static const std::array<vec2, 3> lens{vec2(0.38f, 0.0f), vec2(0.94f, 0.40f), vec2(0.94f, -0.40f)};
         static const std::array<vec2, 3> play{vec2(-0.40f, 0.22f), vec2(-0.02f, 0.0f), vec2(-0.40f, -0.22f)};
         s.fill(unite(roundBox(s.p, {-0.24f, 0}, {0.60f, 0.46f}, 0.14f), polygon(s.p, lens) - 0.03f));
         // Cut after the body is filled, so the play mark is a see-through hole.
         s.cut(polygon(s.p, play) - 0.02f);
       }},
      {"close",
       [](Painter& s) {
         s.fill(unite(segment(s.p, {-0.62f, 0.62f}, {0.62f, -0.62f}, 0.17f),
                      segment(s.p, {-0.62f, -0.62f}, {0.62f, 0.62f}, 0.17f)));
       }},
      {"check",
       [](Painter& s) {
         // Both strokes share the point (-0.22, -0.48), where their round caps fill the corner.
         s.fill(unite(segment(s.p, {-0.70f, 0.04f}, {-0.22f, -0.48f}, 0.16f),
                      segment(s.p, {-0.22f, -0.48f}, {0.74f, 0.60f}, 0.16f)));
       }},
  };
  return t;
}

const std::vector<std::string_view>& nameList() {
  // The views point at the string literals in table(), so they stay valid for the whole run.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> n;
    for (const auto& [name, fn] : table()) n.push_back(name);
    return n;
  }();
  return names;
}

}  // namespace

std::span<const std::string_view> spriteNames() { return nameList(); }

std::map<std::string, AtlasRegion, std::less<>> drawSprites(AtlasImage& image, int x0, int y0, int cell, int perRow,
                                                            int margin) {
  std::map<std::string, AtlasRegion, std::less<>> regions;
  // The picture spans two sprite units, so a unit is half the content width: a 64 pixel cell with
  // margin 4 leaves 56 pixels, or 28 per unit. perRow must not be zero, as it divides the index
  // below.
  const int content = cell - 2 * margin;
  const float ppu = static_cast<float>(content) * 0.5f;
  int index = 0;
  for (const auto& [name, fn] : table()) {
    const int cx = x0 + (index % perRow) * cell, cy = y0 + (index / perRow) * cell;
    // Advances before the room check, so a sprite that is skipped still uses up its slot and the
    // others keep their places.
    ++index;
    if (cx + cell > image.width || cy + cell > image.height) continue;  // no room: the name stays unknown
    for (int y = 0; y < content; ++y) {
      for (int x = 0; x < content; ++x) {
        // Samples at the pixel's centre, and flips y because image rows run downwards while sprite
        // y points up.
        Painter s{vec2((static_cast<float>(x) + 0.5f) / ppu - 1.0f, 1.0f - (static_cast<float>(y) + 0.5f) / ppu), ppu};
        fn(s);
        std::uint8_t* px = image.pixel(cx + margin + x, cy + margin + y);
        // lum already carries the coverage, so the stored colour is premultiplied: a half-covered
        // white pixel becomes 128 in all four channels.
        const auto l = static_cast<std::uint8_t>(std::lround(std::clamp(s.lum, 0.0f, 1.0f) * 255.0f));
        px[0] = px[1] = px[2] = l;
        px[3] = static_cast<std::uint8_t>(std::lround(std::clamp(s.alpha, 0.0f, 1.0f) * 255.0f));
      }
    }
    // The rounded rectangle stretches as nine slices whose middle is a thin
    // strip: a wide strip would be squeezed on short panels, and its mip
    // level would blur the edges.
    const float border = name == "roundrect" ? 0.5f - 2.0f / static_cast<float>(cell) : 0.0f;
    // The region takes in the whole cell, clear margin included. With a 64 pixel cell the
    // roundrect's border is 0.46875, which leaves a middle strip 4 pixels wide.
    AtlasRegion r{cx, cy, cell, cell, {}, border};
    // These are fractions of the image's present size, so whoever changes that size must rescale
    // them, as UiAtlas::build does after cutting the height.
    r.uv = {static_cast<float>(cx) / static_cast<float>(image.width), static_cast<float>(cy) / static_cast<float>(image.height),
            static_cast<float>(cx + cell) / static_cast<float>(image.width),
            static_cast<float>(cy + cell) / static_cast<float>(image.height)};
    regions.emplace(std::string(name), r);
  }
  return regions;
}

}  // namespace engine::render
