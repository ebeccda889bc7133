// The chase camera: it keeps the jeep in frame through a curve and off a
// ledge without rolling or jerking, goes round the far and the bumper views
// on the C key or the settings, and never looks through a wall or from inside the
// track behind the jeep.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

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

TEST(FollowCamera, GoesRoundTheChaseFarAndBumperViews) {
  struct Way {
    const char* what;
    std::function<void(Scenery&)> next;
  };
  const Way ways[] = {
      {"key C", [](Scenery& v) { v.game.press(Key::C); }},
      {"the settings", [](Scenery& v) { v.camera->cycleView(); }},
  };
  using View = FollowCamera::View;
  for (const Way& w : ways) {
    // The target faces +X, so "ahead" and "behind" are not the world's axes.
    const glm::quat facing = glm::angleAxis(kPi / 2, glm::vec3(0, 1, 0));
    Scenery v([](Scene& s) { slab(s, "Ground", {0, -1, 0}, {400, 2, 400}); }, {0, 0, 0}, facing);
    auto horizontal = [&] { return glm::length(glm::vec2(v.cam().position().x, v.cam().position().z)); };
    const FollowCamera& c = *v.camera;
    EXPECT_NEAR(horizontal(), c.chaseView.distance, 0.01f) << w.what << ": on its spot from the first frame";
    EXPECT_NEAR(v.cam().position().y, c.chaseView.height, 0.01f) << w.what;
    EXPECT_LT(v.cam().position().x, 0.0f) << w.what << ": behind";

    w.next(v);
    v.game.seconds(2.0);
    EXPECT_EQ(c.view(), View::Far) << w.what;
    EXPECT_NEAR(horizontal(), c.farView.distance, 0.2f) << w.what;
    EXPECT_NEAR(v.cam().position().y, c.farView.height, 0.2f) << w.what;
    EXPECT_LT(offAxis(v.cam(), {0, 0.8f, 0}), 1.0f) << w.what << ": still looking at the jeep";

    // The bumper view is on the bonnet at once (a cut, no swing through the
    // jeep), low, and looks the way the jeep faces, the horizon level.
    w.next(v);
    v.game.frames(2);
    EXPECT_EQ(c.view(), View::Bumper) << w.what;
    const glm::vec3 eye = facing * c.bumperEye;
    EXPECT_NEAR(glm::length(v.cam().position() - eye), 0.0f, 0.01f) << w.what;
    EXPECT_LT(v.cam().position().y, c.chaseView.height / 2) << w.what << ": low, on the bonnet";
    EXPECT_GT(glm::dot(v.cam().forward(), glm::vec3(1, 0, 0)), 0.99f) << w.what << ": looking ahead";
    EXPECT_NEAR(v.cam().right().y, 0.0f, 1e-4f) << w.what;

    w.next(v);
    v.game.frames(2);
    EXPECT_EQ(c.view(), View::Chase) << w.what;
    EXPECT_NEAR(horizontal(), c.chaseView.distance, 0.01f) << w.what << ": back on its spot at once";
    EXPECT_LT(v.cam().position().x, 0.0f) << w.what << ": behind again";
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
      {"a pillar 3 m behind, far out along a long level",
       [](Scene& s) {
         slab(s, "Deck", {3000, 39, -2500}, {20, 2, 400});
         slab(s, "Pillar", {3000, 45, -2503.5f}, {2, 10, 1});
       },
       {3000, 40, -2500}, glm::quat(1, 0, 0, 0)},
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

// Down a hill steeper than the camera rides high, the deck behind the jeep
// rises over the camera's spot: the camera rises over it, staying well behind
// the jeep, rather than come in onto its roof (where it hid the road ahead).
TEST(FollowCamera, RisesOverTheDeckBehindAJeepGoingDownASteepHill) {
  for (float deg : {30.0f, 40.0f}) {
    const float down = deg * kPi / 180.0f;
    Scenery v([&](Scene& s) { slope(s, -deg); }, {0, 0, 0}, glm::angleAxis(down, glm::vec3(1, 0, 0)));
    v.game.seconds(1.0);
    auto& world = v.game.engine().scenes().activeScene()->extension<engine::physics::PhysicsWorld>();
    const glm::vec3 look(0.0f, v.camera->chaseView.lookHeight, 0.0f);
    const glm::vec3 cam = v.cam().position();
    EXPECT_GT(glm::length(cam - look), 0.8f * v.camera->chaseView.distance) << deg << " degrees: came in onto the jeep";
    EXPECT_FALSE(world.raycast(look, cam)) << deg << " degrees: something solid between the jeep and the camera";
    EXPECT_LT(offAxis(v.cam(), look), 1.0f) << deg << " degrees";
  }
}

namespace {

// Where the camera's line of sight meets the level at this height.
glm::vec3 aimAtHeight(const engine::Transform& cam, float y) {
  const glm::vec3 f = cam.forward();
  return cam.position() + f * ((y - cam.position().y) / f.y);
}

// A marker target carried along +Z at a steady speed, the camera following it.
struct Moving {
  Scenery view{[](Scene& s) { slab(s, "Ground", {0, -1, 0}, {400, 2, 4000}); }, {0, 0, 0}, glm::quat(1, 0, 0, 0)};
  void run(float metresPerSecond, double seconds) {
    for (int f = 0; f < static_cast<int>(seconds * 60.0); ++f) {
      engine::Transform& t = view.target->transform();
      t.setLocalPosition(t.localPosition() + glm::vec3(0, 0, metresPerSecond / 60.0f));
      view.game.frames(1);
    }
  }
};

}  // namespace

TEST(FollowCamera, RidesHighBehindAndLooksAheadOfTheJeepAsFarAsItsSpeedCarriesIt) {
  struct Case {
    float speed;  // m/s
    float ahead;  // metres the line of sight passes ahead of the jeep, at the look height
  };
  // 0.35 s of travel, at most 9 m.
  const Case cases[] = {{0.0f, 0.0f}, {10.0f, 3.5f}, {20.0f, 7.0f}, {40.0f, 9.0f}};
  for (const Case& c : cases) {
    Moving m;
    m.run(c.speed, 2.0);
    const FollowCamera& cam = *m.view.camera;
    const glm::vec3 jeep = m.view.target->transform().position();
    const glm::vec3 at = m.view.cam().position();
    EXPECT_NEAR(jeep.z - at.z, cam.chaseView.distance, 0.05f) << c.speed << " m/s";
    EXPECT_NEAR(at.y - jeep.y, cam.chaseView.height, 0.05f) << c.speed << " m/s";
    EXPECT_NEAR(at.x, 0.0f, 1e-3f) << c.speed << " m/s";
    const glm::vec3 aim = aimAtHeight(m.view.cam(), jeep.y + cam.chaseView.lookHeight);
    EXPECT_NEAR(aim.z - jeep.z, c.ahead, 0.1f) << c.speed << " m/s";
    EXPECT_NEAR(aim.x, 0.0f, 1e-3f) << c.speed << " m/s: a straight line is looked along, not beside";
  }
}

TEST(FollowCamera, LooksIntoTheCurveTheJeepDrives) {
  for (float steer : {0.4f, -0.4f}) {
    FollowCamera* camera = nullptr;
    Drive d([&](Scene& s) {
      slab(s, "Ground", {0, -1, 0}, {1000, 2, 1000});
      camera = &addCamera(s);
    });
    camera->setTarget(engine::Ref<GameObject>(d.root));
    d.launch(50.0f);
    d.input({.throttle = 0.3f, .steer = steer});
    d.seconds(3.0);
    const float spin = d.body().angularVelocity().y;
    ASSERT_GT(std::fabs(spin), 0.2f) << "steer " << steer << ": the jeep was meant to be turning";
    const engine::Transform& cam = camera->transform();
    const glm::vec3 jeep = d.position();
    const glm::vec3 aim = aimAtHeight(cam, jeep.y + camera->chaseView.lookHeight);
    const glm::vec3 travel = d.body().linearVelocity();
    // Which side of the jeep's travel the camera looks at: the inside of the turn.
    const glm::vec3 toAim = aim - jeep;
    const float side = travel.z * toAim.x - travel.x * toAim.z;
    EXPECT_GT(side * spin, 0.0f) << "steer " << steer << ": looking out of the curve";
    const float lead = std::asin(std::clamp(std::fabs(side) / (glm::length(glm::vec2(travel.x, travel.z)) *
                                                                glm::length(glm::vec2(toAim.x, toAim.z))),
                                            0.0f, 1.0f));
    EXPECT_GT(lead, 0.1f) << "steer " << steer << ": hardly into the curve";
    EXPECT_LE(lead, camera->maxTurnLead + 0.05f) << "steer " << steer;
    EXPECT_NEAR(camera->turnRate(), spin, 0.15f) << "steer " << steer;
  }
}

TEST(FollowCamera, TheLensWidensWithSpeedAndEasesThere) {
  struct Case {
    float speed;  // m/s; a marker target's top speed is 130 km/h
    float fov;
  };
  const Case cases[] = {{0.0f, 60.0f}, {130.0f / 3.6f / 2.0f, 66.0f}, {130.0f / 3.6f, 72.0f}, {70.0f, 72.0f}};
  for (const Case& c : cases) {
    Moving m;
    const Camera& lens = *m.view.camera->gameObject().getComponent<Camera>();
    EXPECT_FLOAT_EQ(lens.fieldOfView, 60.0f);
    m.run(c.speed, 0.1);
    if (c.speed > 0.0f) {
      EXPECT_GT(lens.fieldOfView, 60.0f) << c.speed << " m/s: it starts to widen at once";
      EXPECT_LT(lens.fieldOfView, 60.0f + 0.5f * (c.fov - 60.0f)) << c.speed << " m/s: and does not jump";
    }
    m.run(c.speed, 3.0);
    EXPECT_NEAR(lens.fieldOfView, c.fov, 0.1f) << c.speed << " m/s";
  }
  // A jeep's own top speed is the widest.
  FollowCamera* camera = nullptr;
  Drive d([&](Scene& s) {
    straight(s);
    camera = &addCamera(s);
  });
  camera->setTarget(engine::Ref<GameObject>(d.root));
  EXPECT_FLOAT_EQ(camera->fieldOfViewFor(d.car->tuning.topSpeedKmh, d.car->tuning.topSpeedKmh), 72.0f);
  EXPECT_FLOAT_EQ(camera->fieldOfViewFor(d.car->tuning.topSpeedKmh / 4.0f, d.car->tuning.topSpeedKmh), 63.0f);
}

TEST(FollowCamera, AHardLandingShakesTheViewBrieflyAndASoftOneNot) {
  struct Run {
    std::vector<glm::vec3> camera;  // per frame from the drop
    float strongest = 0.0f;
    int lastShaking = -1;  // the last frame with any shake
    int touchdown = -1;    // the first frame with a wheel on the ground
  };
  auto drop = [](float height, float shakeStrength) {
    FollowCamera* camera = nullptr;
    Drive d(
        [&](Scene& s) {
          slab(s, "Ground", {0, -1, 0}, {400, 2, 400});
          camera = &addCamera(s);
        },
        {.position = {0.0f, height, 0.0f}}, 0.0f);
    camera->shake.maxAmplitude = shakeStrength;
    camera->setTarget(engine::Ref<GameObject>(d.root));
    Run r;
    for (int f = 0; f < 4 * 60; ++f) {
      d.game.frames(1);
      if (r.touchdown < 0 && d.car->wheelsOnGround() > 0) r.touchdown = f;
      r.camera.push_back(camera->transform().position());
      r.strongest = std::max(r.strongest, camera->shake.amplitude());
      if (camera->shake.amplitude() > 0.0f) r.lastShaking = f;
    }
    return r;
  };
  // Soft: a step down, a kerb. Hard: a jump gone long.
  for (float soft : {0.3f, 0.9f}) {
    const Run r = drop(soft, 0.25f);
    EXPECT_EQ(r.strongest, 0.0f) << "a drop of " << soft << " m";
  }
  const Run hard = drop(8.0f, 0.25f);
  const Run again = drop(8.0f, 0.25f);
  const Run still = drop(8.0f, 0.0f);
  ASSERT_GT(hard.touchdown, 0);
  EXPECT_GT(hard.strongest, 0.1f);
  EXPECT_LE(hard.strongest, 0.25f);
  // Over within about 0.3 s of the touchdown (a bounce may shake it once more, softly).
  EXPECT_LE(hard.lastShaking - hard.touchdown, 18 + 24);
  float moved = 0.0f;
  for (std::size_t f = 0; f < hard.camera.size(); ++f) {
    ASSERT_EQ(hard.camera[f], again.camera[f]) << "frame " << f << ": the same drop shakes the same way";
    moved = std::max(moved, glm::length(hard.camera[f] - still.camera[f]));
    if (static_cast<int>(f) > hard.lastShaking) {
      ASSERT_EQ(hard.camera[f], still.camera[f]) << "frame " << f << ": the shake leaves the camera where it was";
    }
  }
  EXPECT_GT(moved, 0.05f) << "the shake moved the camera";
}

TEST(FollowCamera, TheShakeGrowsWithTheFallAndDiesAwayInAFewTenths) {
  struct Case {
    float fallSpeed;
    float strength;
  };
  engine::vehicle::LandingShake probe;
  const Case cases[] = {{0.0f, 0.0f}, {probe.softSpeed, 0.0f}, {(probe.softSpeed + probe.hardSpeed) / 2, 0.125f},
                        {probe.hardSpeed, 0.25f}, {40.0f, 0.25f}};
  for (const Case& c : cases) {
    engine::vehicle::LandingShake s;
    s.land(c.fallSpeed);
    EXPECT_NEAR(s.amplitude(), c.strength, 1e-4f) << c.fallSpeed << " m/s";
    float last = s.amplitude();
    for (int f = 1; f <= 18; ++f) {
      s.advance(1.0f / 60.0f);
      EXPECT_LE(s.amplitude(), last) << c.fallSpeed << " m/s, frame " << f;
      EXPECT_LE(glm::length(s.offset()), s.amplitude() * 1.01f + 1e-6f);
      last = s.amplitude();
    }
    EXPECT_NEAR(s.amplitude(), 0.0f, 1e-5f) << c.fallSpeed << " m/s: still after 0.3 s";
    // A weaker touchdown does not cut a strong shake short.
    engine::vehicle::LandingShake t;
    t.land(c.fallSpeed);
    t.advance(0.05f);
    const float before = t.amplitude();
    t.land(probe.softSpeed + 0.5f);
    EXPECT_GE(t.amplitude(), before) << c.fallSpeed << " m/s";
  }
}
