/*
 * Turns a fixed table of looks into the colours and light of a sky, computed on the CPU. A
 * material holds a table index and a rotation, and its colour and light queries derive from those
 * two on each call, so a new rotation takes effect at once with nothing to refresh. Sun angles in
 * the table are in the sky's own frame; turning by the rotation takes them to the world, and
 * turning by its negative brings world directions back.
 */
#include "engine/render/Sky.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::render {

namespace {

// Each look pairs its sky with the light it throws, so a level that picks a
// sky is lit to match without more settings.
constexpr std::array<SkyLook, SkyMaterial::kLookCount> kLooks = {{
    {"clear noon", {0.16f, 0.42f, 0.86f}, {0.72f, 0.86f, 0.97f}, {0.50f, 0.64f, 0.78f}, {1.0f, 0.97f, 0.86f},
     35.0f, 58.0f, 1.6f, 0.55f, 10.0f, 0.30f, {1.0f, 1.0f, 1.0f}, 0.0f,
     {1.05f, 1.0f, 0.92f}, {0.44f, 0.50f, 0.62f}},
    {"golden sunset", {0.20f, 0.22f, 0.52f}, {1.0f, 0.62f, 0.36f}, {0.45f, 0.30f, 0.34f}, {1.0f, 0.80f, 0.45f},
     -60.0f, 6.0f, 2.6f, 1.10f, 5.0f, 0.45f, {1.0f, 0.72f, 0.62f}, 0.0f,
     {1.10f, 0.78f, 0.55f}, {0.46f, 0.38f, 0.50f}},
    {"overcast", {0.46f, 0.53f, 0.62f}, {0.80f, 0.82f, 0.84f}, {0.58f, 0.60f, 0.63f}, {1.0f, 0.98f, 0.92f},
     120.0f, 40.0f, 2.0f, 0.25f, 3.0f, 0.85f, {0.88f, 0.89f, 0.91f}, 0.0f,
     {0.78f, 0.79f, 0.80f}, {0.56f, 0.58f, 0.62f}},
    {"starry night", {0.015f, 0.025f, 0.09f}, {0.10f, 0.16f, 0.31f}, {0.04f, 0.06f, 0.12f}, {0.90f, 0.93f, 1.0f},
     150.0f, 38.0f, 1.4f, 0.35f, 14.0f, 0.0f, {0.3f, 0.35f, 0.45f}, 1.0f,
     {0.55f, 0.62f, 0.82f}, {0.22f, 0.26f, 0.40f}},
    {"pastel dawn", {0.42f, 0.60f, 0.92f}, {1.0f, 0.83f, 0.76f}, {0.68f, 0.64f, 0.72f}, {1.0f, 0.88f, 0.70f},
     80.0f, 14.0f, 2.2f, 0.85f, 6.0f, 0.28f, {1.0f, 0.90f, 0.90f}, 0.0f,
     {1.05f, 0.90f, 0.76f}, {0.50f, 0.50f, 0.62f}},
    {"violet dusk", {0.10f, 0.07f, 0.28f}, {0.86f, 0.42f, 0.55f}, {0.28f, 0.14f, 0.28f}, {1.0f, 0.55f, 0.40f},
     -110.0f, -1.5f, 2.4f, 0.95f, 4.0f, 0.15f, {0.55f, 0.35f, 0.55f}, 0.55f,
     {0.95f, 0.62f, 0.62f}, {0.38f, 0.30f, 0.48f}},
}};

constexpr float kDegToRad = 0.017453292519943295f;

// Unit vector with azimuth 0 on +Z and 90 on +X, the same sense as turn(), so turning the result
// by r degrees equals adding r to the azimuth.
glm::vec3 fromAngles(float azimuthDeg, float elevationDeg) {
  const float az = azimuthDeg * kDegToRad, el = elevationDeg * kDegToRad;
  return {std::cos(el) * std::sin(az), std::sin(el), std::cos(el) * std::cos(az)};
}

// Turns about +Y by the angle: +Z toward +X for a positive angle (a right turn).
glm::vec3 turn(glm::vec3 v, float degrees) {
  const float a = degrees * kDegToRad, c = std::cos(a), s = std::sin(a);
  return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
}

}  // namespace

SkyMaterial::SkyMaterial(int look) : look_(std::clamp(look, 0, kLookCount - 1)) {}

const SkyLook& SkyMaterial::lookAt(int index) {
  // Out-of-range indices land on the nearest end: -1 gives entry 0 and 9 gives entry 5. The
  // reference points into the static table, so it outlives any material.
  return kLooks[static_cast<std::size_t>(std::clamp(index, 0, kLookCount - 1))];
}

std::array<std::shared_ptr<SkyMaterial>, SkyMaterial::kLookCount> SkyMaterial::makeAll() {
  std::array<std::shared_ptr<SkyMaterial>, kLookCount> all;
  for (int i = 0; i < kLookCount; ++i) all[static_cast<std::size_t>(i)] = std::make_shared<SkyMaterial>(i);
  return all;
}

void SkyMaterial::setFloat(std::string_view name, float value) {
  // The rotation is mirrored in a field so that direction queries skip the map lookup; getFloat
  // answers from that field too.
  if (name == "_Rotation") rotation_ = value;
  floats_.insert_or_assign(std::string(name), value);
}

float SkyMaterial::getFloat(std::string_view name) const {
  if (name == "_Rotation") return rotation_;
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

glm::vec3 SkyMaterial::toSkyFrame(glm::vec3 worldDirection) const { return turn(worldDirection, -rotation_); }

glm::vec3 SkyMaterial::sunDirection() const {
  return turn(fromAngles(look().sunAzimuth, look().sunElevation), rotation_);
}

glm::vec3 SkyMaterial::colorAt(glm::vec3 direction) const {
  const SkyLook& l = look();
  const float len = glm::length(direction);
  // A zero vector cannot be normalised, so it is read as +Z on the horizon.
  const glm::vec3 d = len > 0.0f ? direction / len : glm::vec3(0, 0, 1);
  // Same curve as the sky shader: the horizon band is wide, the zenith colour
  // arrives late, the way a real sky brightens toward the horizon.
  glm::vec3 c;
  if (d.y >= 0.0f)
    c = glm::mix(l.horizon, l.top, std::pow(d.y, 0.45f));
  else
    c = glm::mix(l.horizon, l.bottom, glm::smoothstep(0.0f, 0.6f, -d.y));
  // The view direction is brought into the sky's frame instead of turning the sun out of it; the
  // angle between them is the same. The gradient above needs no such step, since turning about +Y
  // leaves d.y alone.
  const glm::vec3 sun = fromAngles(l.sunAzimuth, l.sunElevation);
  const float cosA = glm::dot(toSkyFrame(d), sun);
  // Clamping at zero keeps pow from a negative base, which would give NaN for a fractional spread,
  // and leaves the half of the sky facing away from the sun without halo.
  const float halo = l.glow * std::pow(std::max(cosA, 0.0f), l.glowSpread);
  const float sunCos = std::cos(l.sunSize * kDegToRad);
  // The ratio runs from 0 at the disc's rim to 1 at its centre; the factor 4 saturates it a
  // quarter of the way, leaving a narrow soft rim. With a 1.6 degree radius the disc is solid
  // within about 1.4 degrees.
  const float disc = std::clamp((cosA - sunCos) / (1.0f - sunCos) * 4.0f, 0.0f, 1.0f);
  c += l.sunColor * (halo * 0.6f);
  c = glm::mix(c, l.sunColor * 1.2f, disc);
  return glm::clamp(c, 0.0f, 1.0f);
}

SunLight SkyMaterial::light() const {
  const SkyLook& l = look();
  // Only the elevation is raised: a sun at 6 degrees lights from 35, one at 58 stays, and the
  // azimuth still matches the visible sun.
  const glm::vec3 toSun = turn(fromAngles(l.sunAzimuth, std::max(l.sunElevation, 35.0f)), rotation_);
  // Negated because the light's direction is the way it travels; the mesh shader negates it again
  // for its dot product with the normal.
  return {-toSun, l.lightColor, l.ambient};
}

}  // namespace engine::render
