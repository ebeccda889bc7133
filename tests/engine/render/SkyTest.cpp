// The six skies: distinct looks, a rotation that turns the whole sky about
// the vertical axis, and the light and fog each sky gives the scene.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Sky.h"

using namespace engine::render;

namespace {

float distance(glm::vec3 a, glm::vec3 b) { return glm::length(a - b); }

TEST(Sky, TheSixLooksAreDistinct) {
  const auto skies = SkyMaterial::makeAll();
  const glm::vec3 up(0, 1, 0), ahead(0, 0.05f, 1), aside(1, 0.3f, 0);
  for (int i = 0; i < SkyMaterial::kLookCount; ++i) {
    EXPECT_EQ(skies[static_cast<std::size_t>(i)]->lookIndex(), i);
    for (int j = i + 1; j < SkyMaterial::kLookCount; ++j) {
      const SkyMaterial &a = *skies[static_cast<std::size_t>(i)], &b = *skies[static_cast<std::size_t>(j)];
      const float diff = distance(a.colorAt(up), b.colorAt(up)) + distance(a.colorAt(ahead), b.colorAt(ahead)) +
                         distance(a.colorAt(aside), b.colorAt(aside));
      EXPECT_GT(diff, 0.25f) << a.look().name << " and " << b.look().name << " look alike";
    }
  }
  // Out-of-range indices pick the nearest look rather than failing.
  EXPECT_EQ(SkyMaterial(-3).lookIndex(), 0);
  EXPECT_EQ(SkyMaterial(9).lookIndex(), 5);
}

TEST(Sky, RotationTurnsTheSkyAboutTheVerticalAxis) {
  for (int look = 0; look < SkyMaterial::kLookCount; ++look) {
    SkyMaterial sky(look);
    const glm::vec3 sun0 = sky.sunDirection();
    const glm::vec3 seenBefore = sky.colorAt(sun0);
    sky.setFloat("_Rotation", 90.0f);
    const glm::vec3 sun90 = sky.sunDirection();
    // A positive turn moves what was ahead (+Z) to the right (+X), keeping its height.
    EXPECT_NEAR(sun90.y, sun0.y, 1e-5f);
    EXPECT_NEAR(sun90.x, sun0.z, 1e-5f);
    EXPECT_NEAR(sun90.z, -sun0.x, 1e-5f);
    // The sun's glow went with it: the old direction now shows plain sky.
    EXPECT_GT(distance(sky.colorAt(sun0), seenBefore), 0.05f) << sky.look().name;
    EXPECT_LT(distance(sky.colorAt(sun90), seenBefore), 1e-4f) << sky.look().name;
    EXPECT_FLOAT_EQ(sky.getFloat("_Rotation"), 90.0f);
    sky.setFloat("_Rotation", 450.0f);
    EXPECT_LT(distance(sky.sunDirection(), sun90), 1e-5f);
  }
}

TEST(Sky, OtherFloatPropertiesAreKeptButChangeNothing) {
  SkyMaterial sky(1);
  const glm::vec3 before = sky.colorAt({0.3f, 0.2f, 1.0f});
  EXPECT_FLOAT_EQ(sky.getFloat("_Exposure"), 0.0f);
  sky.setFloat("_Exposure", 1.3f);
  EXPECT_FLOAT_EQ(sky.getFloat("_Exposure"), 1.3f);
  EXPECT_EQ(sky.colorAt({0.3f, 0.2f, 1.0f}), before);
  EXPECT_FLOAT_EQ(sky.rotation(), 0.0f);
}

TEST(Sky, EachSkyLightsTheSceneFromItsSunAndFogsToItsHorizon) {
  for (int look = 0; look < SkyMaterial::kLookCount; ++look) {
    SkyMaterial sky(look);
    sky.setFloat("_Rotation", 40.0f);
    const SunLight light = sky.light();
    const glm::vec3 toSun = sky.sunDirection();
    EXPECT_NEAR(glm::length(light.direction), 1.0f, 1e-5f);
    // From the sun's side of the sky (the same bearing), and from high enough to light the track.
    EXPECT_GT(glm::dot(glm::vec2(-light.direction.x, -light.direction.z), glm::vec2(toSun.x, toSun.z)), 0.0f) << sky.look().name;
    EXPECT_GE(-light.direction.y, std::sin(glm::radians(35.0f)) - 1e-5f);
    // Far away the fog meets the sky at the horizon, on the side away from the sun, without a seam.
    const glm::vec3 awayFromSun(-toSun.x, 0.0f, -toSun.z);
    EXPECT_LT(distance(sky.colorAt(awayFromSun), sky.fogColor()), 1e-4f) << sky.look().name;
  }
  // The night is lit more dimly than noon.
  EXPECT_LT(SkyMaterial(3).light().color.r + SkyMaterial(3).light().ambient.r,
            SkyMaterial(0).light().color.r + SkyMaterial(0).light().ambient.r);
}

TEST(RenderSettings, FogFollowsTheSkyUnlessOneIsSet) {
  engine::Engine engine;
  engine::Scene scene(engine, 0, "s");
  RenderSettings& rs = scene.extension<RenderSettings>();
  const glm::vec3 fallback(0.1f, 0.2f, 0.3f);
  EXPECT_EQ(rs.effectiveFogColor(fallback), fallback);
  rs.skybox = std::make_shared<SkyMaterial>(1);
  EXPECT_EQ(rs.effectiveFogColor(fallback), SkyMaterial::lookAt(1).horizon);
  rs.fogColor = glm::vec3(0.5f);
  EXPECT_EQ(rs.effectiveFogColor(fallback), glm::vec3(0.5f));
}

}  // namespace
