/*
 * Draws the sky with one of four shader programs, chosen by whether the look has stars and clouds.
 * draw() asks programFor() for the program, which compiles it on first request, then fills the
 * uniforms and issues one buffer-less triangle. The view rays and the sun direction both reach the
 * shader in the sky's own frame, so turning the sky changes only the ray basis.
 */
#include "engine/render/SkyPass.h"

#include <cmath>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/SkyShaders.h"

namespace engine::render {

namespace {
constexpr float kDegToRad = 0.017453292519943295f;
}  // namespace

// glm takes columns, so this is the inverse of a turn about +Y: at 90 degrees world +X becomes sky
// +Z.
glm::mat3 worldToSky(float rotationDegrees) {
  const float a = rotationDegrees * kDegToRad, c = std::cos(a), s = std::sin(a);
  return glm::mat3(glm::vec3(c, 0, s), glm::vec3(0, 1, 0), glm::vec3(-s, 0, c));
}

SkyPass::SkyPass(DebugLog& log) : log_(log) { glGenVertexArrays(1, &vao_); }

SkyPass::~SkyPass() { glDeleteVertexArrays(1, &vao_); }

GlProgram& SkyPass::programFor(const SkyLook& look) {
  const bool stars = look.stars > 0.0f, clouds = look.clouds > 0.0f;
  const std::size_t i = (stars ? 2u : 0u) + (clouds ? 1u : 0u);
  // tried_ is kept apart from the program so that a failed build is not compiled again every
  // frame.
  if (!tried_[i]) {
    tried_[i] = true;
    programs_[i] = GlProgram(shaders::kSkyVertex, shaders::skyFragment(stars, clouds).c_str(), "sky", log_);
  }
  return programs_[i];
}

bool SkyPass::draw(const SkyMaterial& sky, const glm::mat3& worldRays) {
  const SkyLook& look = sky.look();
  GlProgram& s = programFor(look);
  if (!s.id()) return false;
  const float el = look.sunElevation * kDegToRad, az = look.sunAzimuth * kDegToRad;
  // Azimuth 0 on the horizon is +Z, azimuth 90 is +X, and elevation 90 is straight up.
  const glm::vec3 sunLocal(std::cos(el) * std::sin(az), std::sin(el), std::cos(el) * std::cos(az));
  const glm::mat3 rays = worldToSky(sky.rotation()) * worldRays;
  glUseProgram(s.id());
  glUniformMatrix3fv(s.uniform("uRayBasis"), 1, GL_FALSE, glm::value_ptr(rays));
  glUniform3fv(s.uniform("uTop"), 1, glm::value_ptr(look.top));
  glUniform3fv(s.uniform("uHorizon"), 1, glm::value_ptr(look.horizon));
  glUniform3fv(s.uniform("uBottom"), 1, glm::value_ptr(look.bottom));
  glUniform3fv(s.uniform("uSunColor"), 1, glm::value_ptr(look.sunColor));
  glUniform3fv(s.uniform("uSunDirection"), 1, glm::value_ptr(sunLocal));
  glUniform1f(s.uniform("uSunCos"), std::cos(look.sunSize * kDegToRad));
  glUniform1f(s.uniform("uGlow"), look.glow);
  glUniform1f(s.uniform("uGlowSpread"), look.glowSpread);
  glUniform1f(s.uniform("uClouds"), look.clouds);
  glUniform3fv(s.uniform("uCloudColor"), 1, glm::value_ptr(look.cloudColor));
  glUniform1f(s.uniform("uStars"), look.stars);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Leaves depth writes and culling on, whatever they were before the call.
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  return true;
}

}  // namespace engine::render
