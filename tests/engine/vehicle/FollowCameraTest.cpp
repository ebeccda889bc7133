// The chase camera: it keeps the jeep in frame through a curve and off a
// ledge without rolling or jerking, swings to the far view and back on the C
// key or the HUD's button, and never looks through a wall or from inside the
// track behind the jeep.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/Camera.h"
#include "engine/vehicle/FollowCamera.h"
#include "tests/engine/vehicle/VehicleTestSupport.h"

using engine::Key;
using engine::render::Camera;
using engine::vehicle::FollowCamera;
using namespace vehicle_support;

namespace {

FollowCamera& addCamera(Scene& s) {
  GameObject& g = s.createObject("Camera");
  g.addComponent<Camera>();
  return g.addComponent<FollowCamera>();
}

// Degrees between where the camera looks and where the point is.
float offAxis(const engine::Transform& cam, glm::vec3 point) {
  const glm::vec3 to = glm::normalize(point - cam.position());
  return std::acos(std::clamp(glm::dot(to, cam.forward()), -1.0f, 1.0f)) * 180.0f / kPi;
}

// A scene with physics, scenery, a target that is only a marker (no body of its own) and the camera.
struct Scenery {
  engine::physics::PhysicsModule physics;
  kit::TestGame game;
  GameObject* target = nullptr;
  FollowCamera* camera = nullptr;

  Scenery(const std::function<void(Scene&)>& build, glm::vec3 at, glm::quat facing) {
    game.engine().addModule(physics);
    game.engine().scenes().registerScene(0, "View", engine::SimpleSceneBuilder([&](Scene& s) {
      build(s);
      target = &s.createObject("Target");
      target->transform().setLocalPosition(at);
      target->transform().setLocalRotation(facing);
      camera = &addCamera(s);
      camera->setTarget(target->transform());
    }));
    game.engine().scenes().loadScene(0);
    game.frames(2);  // the scene goes live, then the camera takes its spot
  }
  engine::Transform& cam() { return camera->transform(); }
};

}  // namespace

TEST(FollowCamera, KeepsTheJeepInFrameThroughACurveAndOffALedge) {
  FollowCamera* camera = nullptr;
  Drive d(
      [&](Scene& s) {
        slab(s, "Ledge", {0, -1, 10}, {200, 2, 60});  // ends 40 m ahead
        slab(s, "Below", {0, -4, 150}, {400, 2, 220});
        camera = &addCamera(s);
      },
      {}, 0.0f);
  camera->setTarget(engine::Ref<GameObject>(d.root));
  d.game.frames(1);
  const engine::Transform& cam = camera->transform();
  float fov = camera->gameObject().getComponent<Camera>()->fieldOfView;
  d.launch(50.0f);
  d.input({.throttle = 0.5f, .steer = 0.25f});
  glm::vec3 last = cam.position();
  bool flew = false;
  for (int f = 0; f < 6 * 60; ++f) {
    d.game.frames(1);
    flew = flew || d.car->wheelsOnGround() == 0;
    const glm::vec3 jeep = d.position() + glm::vec3(0, 1, 0);
    ASSERT_LT(offAxis(cam, jeep), 0.8f * fov / 2.0f) << "frame " << f;
    ASSERT_GT(cam.position().y, jeep.y) << "frame " << f;
    const float away = glm::length(cam.position() - jeep);
    ASSERT_GT(away, 3.0f) << "frame " << f;
    ASSERT_LT(away, camera->chaseView.distance + camera->maxLag + 1.0f) << "frame " << f;
    // The horizon stays level, whatever the jeep's roll or pitch.
    ASSERT_NEAR(cam.right().y, 0.0f, 1e-4f) << "frame " << f;
    // No jumps: the camera moves about as far as the jeep does in a frame.
    ASSERT_LT(glm::length(cam.position() - last), d.car->currentSpeed() / 3.6f / 60.0f + 0.1f) << "frame " << f;
    last = cam.position();
    // Driving on the ground it keeps its distance, at speed too.
    if (!flew && f > 60) {
      const glm::vec3 off = cam.position() - d.position();
      ASSERT_NEAR(glm::length(glm::vec2(off.x, off.z)), camera->chaseView.distance, 0.5f) << "frame " << f;
    }
    // Behind the jeep, not beside or ahead of it.
    ASSERT_LT(glm::dot(cam.position() - d.position(), d.root->transform().forward()), -2.0f) << "frame " << f;
  }
  EXPECT_TRUE(flew) << "the jeep was meant to go off the ledge";
  EXPECT_LT(d.position().y, -2.0f);
}

TEST(FollowCamera, SwitchesToTheFarViewAndBack) {
  struct Way {
    const char* what;
    std::function<void(Scenery&)> toggle;
  };
  const Way ways[] = {
      {"key C", [](Scenery& v) { v.game.press(Key::C); }},
      {"the HUD's button", [](Scenery& v) { v.camera->toggleView(); }},
  };
  for (const Way& w : ways) {
    Scenery v([](Scene& s) { slab(s, "Ground", {0, -1, 0}, {400, 2, 400}); }, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    auto horizontal = [&] { return glm::length(glm::vec2(v.cam().position().x, v.cam().position().z)); };
    const FollowCamera& c = *v.camera;
    EXPECT_NEAR(horizontal(), c.chaseView.distance, 0.01f) << w.what << ": on its spot from the first frame";
    EXPECT_NEAR(v.cam().position().y, c.chaseView.height, 0.01f) << w.what;
    w.toggle(v);
    v.game.seconds(2.0);
    EXPECT_TRUE(c.isFarView()) << w.what;
    EXPECT_NEAR(horizontal(), c.farView.distance, 0.2f) << w.what;
    EXPECT_NEAR(v.cam().position().y, c.farView.height, 0.2f) << w.what;
    EXPECT_LT(offAxis(v.cam(), {0, 0.8f, 0}), 1.0f) << w.what << ": still looking at the jeep";
    w.toggle(v);
    v.game.seconds(2.0);
    EXPECT_FALSE(c.isFarView()) << w.what;
    EXPECT_NEAR(horizontal(), c.chaseView.distance, 0.2f) << w.what;
  }
}

TEST(FollowCamera, NeverLooksThroughWhatIsBehindTheJeep) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> build;
    glm::vec3 at;
    glm::quat facing;
  };
  const float down = 30.0f * kPi / 180.0f;
  const Case cases[] = {
      {"a wall 3 m behind",
       [](Scene& s) {
         slab(s, "Ground", {0, -1, 0}, {400, 2, 400});
         slab(s, "Wall", {0, 5, -3.5f}, {20, 10, 1});
       },
       {0, 0, 0}, glm::quat(1, 0, 0, 0)},
      {"pointing down a 30 degree slope, the track rising behind",
       [](Scene& s) { slope(s, -30.0f); }, {0, 0, 0}, glm::angleAxis(down, glm::vec3(1, 0, 0))},
  };
  for (const Case& c : cases) {
    Scenery v(c.build, c.at, c.facing);
    v.game.seconds(1.0);
    auto& world = v.game.engine().scenes().activeScene()->extension<engine::physics::PhysicsWorld>();
    const glm::vec3 look = c.at + glm::vec3(0, v.camera->chaseView.lookHeight, 0);
    const glm::vec3 cam = v.cam().position();
    EXPECT_FALSE(world.raycast(look, cam)) << c.what << ": something solid between the jeep and the camera";
    EXPECT_FALSE(world.raycast(cam + glm::vec3(0, 0.3f, 0), cam - glm::vec3(0, 0.3f, 0)))
        << c.what << ": the camera is inside the scenery";
    // Straight down from the camera there is the track below it, not above it.
    auto below = world.raycast(cam + glm::vec3(0, 50, 0), cam - glm::vec3(0, 50, 0));
    ASSERT_TRUE(below) << c.what;
    EXPECT_LT(below->point.y, cam.y) << c.what;
    EXPECT_LT(offAxis(v.cam(), look), 1.0f) << c.what;
  }
}
