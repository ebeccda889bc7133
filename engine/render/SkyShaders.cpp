/*
 * Holds the sky's shader text in pieces and joins those a look needs into one fragment shader. The
 * pieces depend on their order: the hash and noise helpers come before main(), which kMainStart
 * opens and skyFragment() closes. Between them the stars, sun and clouds each alter the shared
 * variable col, reading d and cosA from kMainStart. Later pieces paint over earlier ones, so the
 * sun's disc hides stars and clouds cover both.
 */
#include "engine/render/SkyShaders.h"

namespace engine::render::shaders {

// Vertex ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), a triangle that covers the whole view
// without any attributes. Depth equal to w lands on the far plane.
const char* const kSkyVertex = R"(#version 300 es
uniform mat3 uRayBasis;
out vec3 vDirection;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vDirection = uRayBasis * vec3(p, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

namespace {

const char* const kUniforms = R"(
precision highp float;
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunColor;
uniform vec3 uSunDirection;  // in the sky's own frame
uniform float uSunCos;
uniform float uGlow;
uniform float uGlowSpread;
uniform float uClouds;
uniform vec3 uCloudColor;
uniform float uStars;
out vec4 fragColor;
)";

const char* const kStarHash = R"(
float hash3(vec3 p) {
  p = fract(p * 0.3183099 + 0.1);
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
)";

const char* const kCloudNoise = R"(
float hash2(vec2 p) {
  p = fract(p * vec2(123.34, 456.21));
  p += dot(p, p + 45.32);
  return fract(p.x * p.y);
}
float noise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash2(i), hash2(i + vec2(1.0, 0.0)), u.x),
             mix(hash2(i + vec2(0.0, 1.0)), hash2(i + vec2(1.0, 1.0)), u.x), u.y);
}
)";

const char* const kMainStart = R"(
void main() {
  vec3 d = normalize(vDirection);
  // Below the horizon the colour holds for a while, so the fogged far edge
  // of the ground plane melts into it.
  vec3 col = d.y >= 0.0 ? mix(uHorizon, uTop, pow(d.y, 0.45)) : mix(uHorizon, uBottom, smoothstep(0.0, 0.6, -d.y));
  float cosA = dot(d, uSunDirection);
)";

// Space is cut into unit cells on a sphere of radius 110, and at uStars 1 about 9% of them hold a
// star, shifted at most a quarter cell from the centre on each axis.
const char* const kStars = R"(
  if (d.y > 0.0) {
    vec3 p = d * 110.0;
    vec3 cell = floor(p);
    float h = hash3(cell);
    if (h > 1.0 - 0.09 * uStars) {
      vec3 star = normalize(cell + 0.5 + (vec3(hash3(cell + 1.7), hash3(cell + 3.1), hash3(cell + 5.3)) - 0.5) * 0.5) * 110.0;
      float glint = smoothstep(0.22, 0.0, length(p - star));
      col += vec3(0.9, 0.93, 1.0) * glint * uStars * (0.35 + 0.65 * fract(h * 37.0)) * smoothstep(0.0, 0.2, d.y);
    }
  }
)";

const char* const kSun = R"(
  col += uSunColor * (uGlow * pow(max(cosA, 0.0), uGlowSpread) * 0.6);
  float disc = clamp((cosA - uSunCos) / (1.0 - uSunCos) * 4.0, 0.0, 1.0);
  col = mix(col, uSunColor * 1.2, disc);
)";

// Dividing by height projects the clouds onto a flat layer; the 0.1 keeps uv finite at the
// horizon. With uClouds 0.4, cover starts at noise 0.55 and is full at 0.9.
const char* const kClouds = R"(
  if (d.y > 0.0) {
    vec2 uv = d.xz / (d.y + 0.1) * 1.4;
    float n = noise(uv) * 0.55 + noise(uv * 2.3 + 7.1) * 0.3 + noise(uv * 5.2 + 3.7) * 0.15;
    float threshold = 1.0 - uClouds;
    float cover = smoothstep(threshold - 0.05, threshold + 0.3, n) * smoothstep(0.0, 0.15, d.y);
    // The sixth power as three products: a software driver's pow is a log and an exp.
    float toward = max(cosA, 0.0);
    float toward2 = toward * toward;
    vec3 lit = uCloudColor * (0.82 + 0.3 * toward2 * toward2 * toward2) * mix(0.9, 1.05, n);
    col = mix(col, lit, cover * 0.92);
  }
)";

}  // namespace

std::string skyFragment(bool stars, bool clouds) {
  std::string s = "#version 300 es\n";
  s += kUniforms;
  if (stars) s += kStarHash;
  if (clouds) s += kCloudNoise;
  s += kMainStart;
  if (stars) s += kStars;
  s += kSun;
  if (clouds) s += kClouds;
  s += "  fragColor = vec4(col, 1.0);\n}\n";
  return s;
}

}  // namespace engine::render::shaders
