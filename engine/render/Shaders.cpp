#include "engine/render/Shaders.h"

namespace engine::render::shaders {

// Faces are flat, so the light is worked out once per vertex: every vertex of
// a face has the face's normal and the result is the same as per pixel, at a
// fraction of the cost on a phone. Fog depends on distance, which large faces
// (the ground plane) span, so it stays per pixel.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
// Per instance: a batch of one mesh (every coin of a track) is one draw.
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
uniform mat4 uViewProj;
uniform vec4 uColor;
uniform float uEmissive;
uniform float uUnlit;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
out vec3 vWorld;
out vec4 vColor;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vec3 n = normalize(aNormalMatrix * aNormal);
  vec4 base = aColor * uColor;
  float sun = max(dot(n, -uSunDirection), 0.0);
  // Sky light from above, a darker bounce from below: tops read brighter than sides.
  vec3 ambient = uAmbient * mix(0.72, 1.12, n.y * 0.5 + 0.5);
  vec3 lit = base.rgb * (ambient + uSunColor * sun) + base.rgb * uEmissive;
  vColor = vec4(mix(lit, base.rgb, uUnlit), base.a);
  gl_Position = uViewProj * world;
}
)";

const char* const kMeshFragment = R"(#version 300 es
precision mediump float;
in highp vec3 vWorld;
in vec4 vColor;
uniform highp vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform highp float uFogDensity;
uniform highp float uUnlit;
out vec4 fragColor;
void main() {
  // What is drawn unlit is a light (a window, a lamp): it outshines the haze
  // it is seen through, so the fog takes it further off than a lit wall.
  highp float d = length(vWorld - uCameraPosition) * uFogDensity * (1.0 - 0.45 * uUnlit);
  float fog = 1.0 - exp(-d * d);
  fragColor = vec4(mix(vColor.rgb, uFogColor, fog), vColor.a);
}
)";

// One triangle over the whole screen at the far plane; each pixel gets the
// world direction it looks along.
const char* const kSkyVertex = R"(#version 300 es
uniform mat3 uRayBasis;
out vec3 vDirection;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vDirection = uRayBasis * vec3(p, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 300 es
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
uniform float uRotation;     // radians about +Y
out vec4 fragColor;

float hash2(vec2 p) {
  p = fract(p * vec2(123.34, 456.21));
  p += dot(p, p + 45.32);
  return fract(p.x * p.y);
}
float hash3(vec3 p) {
  p = fract(p * 0.3183099 + 0.1);
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float noise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash2(i), hash2(i + vec2(1.0, 0.0)), u.x),
             mix(hash2(i + vec2(0.0, 1.0)), hash2(i + vec2(1.0, 1.0)), u.x), u.y);
}

void main() {
  vec3 w = normalize(vDirection);
  float c = cos(uRotation);
  float s = sin(uRotation);
  vec3 d = vec3(c * w.x - s * w.z, w.y, s * w.x + c * w.z);

  // Below the horizon the colour holds for a while, so the fogged far edge
  // of the ground plane melts into it.
  vec3 col = d.y >= 0.0 ? mix(uHorizon, uTop, pow(d.y, 0.45)) : mix(uHorizon, uBottom, smoothstep(0.0, 0.6, -d.y));
  float cosA = dot(d, uSunDirection);

  if (uStars > 0.0 && d.y > 0.0) {
    vec3 p = d * 110.0;
    vec3 cell = floor(p);
    float h = hash3(cell);
    if (h > 1.0 - 0.09 * uStars) {
      vec3 star = normalize(cell + 0.5 + (vec3(hash3(cell + 1.7), hash3(cell + 3.1), hash3(cell + 5.3)) - 0.5) * 0.5) * 110.0;
      float glint = smoothstep(0.22, 0.0, length(p - star));
      col += vec3(0.9, 0.93, 1.0) * glint * uStars * (0.35 + 0.65 * fract(h * 37.0)) * smoothstep(0.0, 0.2, d.y);
    }
  }

  col += uSunColor * (uGlow * pow(max(cosA, 0.0), uGlowSpread) * 0.6);
  float disc = clamp((cosA - uSunCos) / (1.0 - uSunCos) * 4.0, 0.0, 1.0);
  col = mix(col, uSunColor * 1.2, disc);

  if (uClouds > 0.0 && d.y > 0.0) {
    vec2 uv = d.xz / (d.y + 0.1) * 1.4;
    float n = noise(uv) * 0.55 + noise(uv * 2.3 + 7.1) * 0.3 + noise(uv * 5.2 + 3.7) * 0.15;
    float threshold = 1.0 - uClouds;
    float cover = smoothstep(threshold - 0.05, threshold + 0.3, n) * smoothstep(0.0, 0.15, d.y);
    vec3 lit = uCloudColor * (0.82 + 0.3 * pow(max(cosA, 0.0), 6.0)) * mix(0.9, 1.05, n);
    col = mix(col, lit, cover * 0.92);
  }
  fragColor = vec4(col, 1.0);
}
)";

const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aEdge;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vEdge;
void main() {
  vUv = aUv;
  vEdge = aEdge;
  vColor = vec4(aColor.rgb * aColor.a, aColor.a);  // the atlas is premultiplied, so is the tint
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in float vEdge;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
  // The atlas holds a grey (premultiplied white) and an alpha.
  vec2 t = texture(uAtlas, vUv).rg;
  // Alpha beyond the grey is black: a glyph's edge, shown as far as asked.
  fragColor = vec4(vec3(t.r), mix(t.r, t.g, vEdge)) * vColor;
}
)";

}  // namespace engine::render::shaders
