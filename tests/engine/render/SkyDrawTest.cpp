// The sky as drawn in a real window, held pixel by pixel to the sky's own
// function on the CPU (SkyMaterial::colorAt: the gradient, the sun and its
// glow) wherever neither clouds nor stars can be: below the horizon on every
// look, and everywhere but the stars on the cloudless night. Each look's
// program carries only what the look has, so the clouds and stars are also
// checked to be there on the looks that have them.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "platform/DesktopLoop.h"
#include "platform/SdlWindow.h"
#include "tests/kit/KeepGraphicsDriver.h"

using namespace engine;
using namespace engine::render;

namespace {

constexpr int kWidth = 320, kHeight = 180;
constexpr float kFov = 60.0f;

struct View {
  int look;
  float rotation;     // the sky's turn, degrees
  glm::vec3 angles;   // the camera's Euler angles, degrees
};

void PrintTo(const View& v, std::ostream* os) {
  *os << "look " << v.look << ", sky turned " << v.rotation << ", camera at " << v.angles.x << "," << v.angles.y << "," << v.angles.z;
}

struct Drawn {
  Screenshot shot;
  glm::mat3 cameraTurn{1.0f};
};

Drawn draw(const View& v, std::shared_ptr<SkyMaterial>& sky) {
  Engine engine;
  sky = std::make_shared<SkyMaterial>(v.look);
  sky->setFloat("_Rotation", v.rotation);
  GameObject* cameraObject = nullptr;
  engine.scenes().registerScene(0, "Sky", SimpleSceneBuilder([&](Scene& s) {
    RenderSettings& rs = s.extension<RenderSettings>();
    rs.skybox = sky;
    rs.groundVisible = false;
    cameraObject = &s.createObject("Camera");
    cameraObject->addComponent<Camera>().fieldOfView = kFov;
    cameraObject->transform().setEulerAngles(v.angles);
  }));
  engine.scenes().loadScene(0);
  platform::WindowOptions o;
  o.vsync = false;
  o.width = kWidth;
  o.height = kHeight;
  o.frames = 2;
  o.fixedDelta = 1.0 / 60.0;
  Drawn d;
  o.afterDraw = [&](const Renderer& renderer) {
    d.shot = renderer.readPixels();
    const glm::mat4 w = cameraObject->transform().worldMatrix();
    d.cameraTurn = glm::mat3(glm::normalize(glm::vec3(w[0])), glm::normalize(glm::vec3(w[1])), glm::normalize(glm::vec3(w[2])));
  };
  EXPECT_EQ(platform::runWindowed(engine, o), 0);
  return d;
}

// The world direction through the centre of pixel (x, y), rows from the top.
glm::vec3 directionAt(const Drawn& d, int x, int y) {
  const float t = std::tan(glm::radians(kFov) * 0.5f), aspect = static_cast<float>(kWidth) / kHeight;
  const float px = ((static_cast<float>(x) + 0.5f) / kWidth * 2.0f - 1.0f) * t * aspect;
  const float py = (1.0f - (static_cast<float>(y) + 0.5f) / kHeight * 2.0f) * t;
  return glm::normalize(d.cameraTurn * glm::vec3(px, py, 1.0f));
}

glm::vec3 pixel(const Screenshot& s, int x, int y) {
  const std::uint8_t* p = &s.rgba[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4];
  return glm::vec3(p[0], p[1], p[2]) / 255.0f;
}

float largestChannel(glm::vec3 v) { return std::max({std::abs(v.r), std::abs(v.g), std::abs(v.b)}); }

// The 8-bit picture against the CPU's colour: rounding, and the GPU's own
// powers and exponentials.
constexpr float kTolerance = 3.0f / 255.0f;

class SkyBelowHorizon : public ::testing::TestWithParam<View> {};

TEST_P(SkyBelowHorizon, MatchesTheSkyFunction) {
  const View v = GetParam();
  std::shared_ptr<SkyMaterial> sky;
  const Drawn d = draw(v, sky);
  ASSERT_EQ(d.shot.width, kWidth);
  int compared = 0, off = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const glm::vec3 dir = directionAt(d, x, y);
      if (dir.y > -0.01f) continue;
      ++compared;
      const float diff = largestChannel(pixel(d.shot, x, y) - sky->colorAt(dir));
      if (diff > kTolerance && ++off <= 3)
        ADD_FAILURE() << "look " << v.look << " pixel " << x << "," << y << " off by " << diff * 255.0f << "/255";
    }
  EXPECT_GT(compared, kWidth * kHeight / 4) << "the view must look below the horizon";
  EXPECT_EQ(off, 0);
}

// Pitched down so the horizon crosses the view; turned and with the sky
// turned so each look shows another side.
INSTANTIATE_TEST_SUITE_P(Looks, SkyBelowHorizon,
                         ::testing::Values(View{0, 0.0f, {15, 0, 0}}, View{1, 40.0f, {15, 120, 0}}, View{2, 200.0f, {15, -70, 0}},
                                           View{3, 70.0f, {15, 10, 0}}, View{4, 300.0f, {15, 200, 0}},
                                           View{5, 150.0f, {15, -150, 0}}));

// The cloudless night, looked at toward its moon with the sky turned: the
// moon's disc and glow stand where the sky's function puts them, and the
// stars are there (the only pixels allowed to differ, and only brighter).
TEST(SkyNight, TheMoonStandsWhereTheTurnedSkyPutsItAndTheStarsShine) {
  std::shared_ptr<SkyMaterial> probe = std::make_shared<SkyMaterial>(3);
  probe->setFloat("_Rotation", 70.0f);
  const glm::vec3 moon = probe->sunDirection();
  const float yaw = glm::degrees(std::atan2(moon.x, moon.z));
  const float elevation = glm::degrees(std::asin(moon.y));
  // Pitch about X: try both senses, keep the one that puts the moon in the middle.
  Drawn d;
  std::shared_ptr<SkyMaterial> sky;
  for (float pitch : {-elevation, elevation}) {
    d = draw(View{3, 70.0f, {pitch, yaw, 0}}, sky);
    if (glm::dot(directionAt(d, kWidth / 2, kHeight / 2), moon) > 0.999f) break;
  }
  ASSERT_GT(glm::dot(directionAt(d, kWidth / 2, kHeight / 2), moon), 0.999f);
  int disc = 0, darker = 0, starry = 0, off = 0;
  const glm::vec3 moonLight = sky->look().sunColor;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const glm::vec3 want = sky->colorAt(directionAt(d, x, y));
      const glm::vec3 got = pixel(d.shot, x, y);
      if (largestChannel(want - glm::min(moonLight * 1.2f, glm::vec3(1.0f))) < 0.01f) ++disc;
      const glm::vec3 diff = got - want;
      if (largestChannel(diff) <= kTolerance) continue;
      ++off;
      if (std::min({diff.r, diff.g, diff.b}) < -kTolerance) ++darker;
      if (diff.b > 0.1f) ++starry;
    }
  EXPECT_GT(disc, 20) << "the moon's disc is in the middle of the view";
  EXPECT_EQ(darker, 0) << "stars only add light";
  EXPECT_GT(starry, 10) << "the night has stars";
  EXPECT_LT(off, kWidth * kHeight / 50) << "only the stars differ from the sky's function";
}

// Overcast, looking up: the clouds are drawn (a good share of the sky is not
// the bare gradient any more).
TEST(SkyClouds, TheOvercastSkyHasItsClouds) {
  std::shared_ptr<SkyMaterial> sky;
  Drawn d = draw(View{2, 0.0f, {-40, 0, 0}}, sky);
  if (directionAt(d, kWidth / 2, kHeight / 2).y < 0.0f) d = draw(View{2, 0.0f, {40, 0, 0}}, sky);
  ASSERT_GT(directionAt(d, kWidth / 2, kHeight / 2).y, 0.5f);
  int clouded = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (largestChannel(pixel(d.shot, x, y) - sky->colorAt(directionAt(d, x, y))) > 0.03f) ++clouded;
  EXPECT_GT(clouded, kWidth * kHeight / 10);
}

}  // namespace
