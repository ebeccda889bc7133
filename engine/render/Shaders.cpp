#include "engine/render/Shaders.h"

namespace engine::render::shaders {

// Faces are flat, so the light is worked out once per vertex: every vertex of
// a face has the face's normal and the result is the same as per pixel, at a
// fraction of the cost on a phone. Fog depends on distance, which large faces
// (the ground plane) span, so it stays per pixel; but the offset from the eye
// is linear across a face and goes down interpolated, leaving each pixel a
// dot product and one exp2 (its scale worked out per draw: see fogExponent).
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
uniform vec3 uCameraPosition;
out vec3 vFromEye;
out vec4 vColor;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vFromEye = world.xyz - uCameraPosition;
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
in highp vec3 vFromEye;
in vec4 vColor;
uniform vec3 uFogColor;
// The share of a thing's own colour left at squared distance s is exp2(s * uFogExponent).
uniform highp float uFogExponent;
out vec4 fragColor;
void main() {
  float kept = exp2(dot(vFromEye, vFromEye) * uFogExponent);
  fragColor = vec4(mix(uFogColor, vColor.rgb, kept), vColor.a);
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
