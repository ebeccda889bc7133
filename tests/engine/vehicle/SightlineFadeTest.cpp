// Markers that come between the chase camera and the jeep fade out of the
// way and come back once the view is clear; one beside the line of sight, or
// one the jeep itself drives over, stays as it is.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/FollowCamera.h"
#include "engine/vehicle/SightlineFade.h"
#include "tests/engine/vehicle/VehicleTestSupport.h"

using engine::render::MeshRenderer;
using engine::vehicle::Bounds;
using engine::vehicle::FollowCamera;
using engine::vehicle::SightlineFade;
using namespace vehicle_support;

namespace {

// A marker: a fading object with two parts, a post and a banner of its own alpha.
struct Marker {
  GameObject* root = nullptr;
  MeshRenderer* post = nullptr;
  MeshRenderer* banner = nullptr;
  SightlineFade* fade = nullptr;
};

Marker marker(Scene& s, const std::string& name, glm::vec3 at, GameObject* holder = nullptr) {
  Marker m;
  m.root = &s.createObject(name, holder);
  m.root->transform().setLocalPosition(at);
  GameObject& post = s.createObject("Post", m.root);
  m.post = &post.addComponent<MeshRenderer>(engine::render::makeBox({0.2f, 3.0f, 0.2f}, glm::vec4(1)));
  GameObject& banner = s.createObject("Banner", m.root);
  banner.transform().setLocalPosition({0, 1.5f, 0});
  m.banner = &banner.addComponent<MeshRenderer>(engine::render::makeBox({2.0f, 0.6f, 0.1f}, glm::vec4(1)),
                                                engine::render::Material{glm::vec4(1, 1, 1, 0.8f)});
  m.fade = &m.root->addComponent<SightlineFade>();
  return m;
}

}  // namespace

TEST(SightlineFade, AMarkerOnTheLineOfSightFadesAndOneBesideItDoesNot) {
  engine::physics::PhysicsModule physics;
  kit::TestGame game;
  game.engine().addModule(physics);
  GameObject* target = nullptr;
  FollowCamera* camera = nullptr;
  Marker between, beside, under, behind;
  game.engine().scenes().registerScene(0, "View", engine::SimpleSceneBuilder([&](Scene& s) {
    slab(s, "Ground", {0, -1, 0}, {400, 2, 400});
    target = &s.createObject("Target");
    GameObject& cam = s.createObject("Camera");
    cam.addComponent<engine::render::Camera>();
    camera = &cam.addComponent<FollowCamera>();
    camera->setTarget(target->transform());
    // The camera sits 12.5 m behind (-Z) and 5.2 m above, looking at 1.3 m.
    between = marker(s, "Between", {0, 2.0f, -6.0f});
    beside = marker(s, "Beside", {7.0f, 2.0f, -6.0f});
    under = marker(s, "Under", {0, -1.2f, 0.5f});     // a pad the jeep stands on
    behind = marker(s, "Behind", {0, 2.0f, -16.0f});  // behind the camera's back
  }));
  game.engine().scenes().loadScene(0);
  game.seconds(0.5);

  EXPECT_TRUE(between.fade->inTheWay());
  EXPECT_FALSE(between.fade->atTheCamera());
  EXPECT_TRUE(between.post->enabled()) << "a ghost of it is still drawn";
  EXPECT_NEAR(between.post->material.color.a, between.fade->fadedAlpha, 0.01f);
  EXPECT_NEAR(between.banner->material.color.a, 0.8f * between.fade->fadedAlpha, 0.01f) << "relative to its own";
  for (const Marker* m : {&beside, &under, &behind}) {
    EXPECT_FALSE(m->fade->inTheWay()) << m->root->name();
    EXPECT_EQ(m->post->material.color.a, 1.0f) << m->root->name();
    EXPECT_EQ(m->banner->material.color.a, 0.8f) << m->root->name();
  }

  // The jeep drives on past the marker: the view is clear, the marker back as it was.
  target->transform().setLocalPosition({0, 0, 30.0f});
  game.seconds(2.0);
  EXPECT_FALSE(between.fade->inTheWay());
  EXPECT_EQ(between.post->material.color.a, 1.0f);
  EXPECT_EQ(between.banner->material.color.a, 0.8f);
  // And now the camera itself comes through the banner of the one that was
  // beside the way, while the jeep it looks at is clear below it.
  beside.root->transform().setLocalPosition({7.0f, camera->chaseView.height - 1.5f, -6.0f});
  target->transform().setLocalPosition({7.0f, 0.0f, -6.0f + camera->chaseView.distance});
  camera->snap();
  game.frames(2);
  EXPECT_TRUE(beside.fade->atTheCamera()) << "the camera is at its banner";
  game.seconds(0.3);
  EXPECT_EQ(beside.fade->fade(), 0.0f) << "faded out altogether, not veiling the screen";
  EXPECT_FALSE(beside.post->enabled()) << "and not drawn";
  EXPECT_FALSE(beside.banner->enabled());
  EXPECT_TRUE(between.post->enabled());
  // Once the camera has gone on, it is drawn again as it was.
  target->transform().setLocalPosition({7.0f, 0.0f, 60.0f});
  camera->snap();
  game.seconds(2.0);
  EXPECT_TRUE(beside.post->enabled());
  EXPECT_EQ(beside.banner->material.color.a, 0.8f);
  game.engine().scenes().shutdown();
  game.engine().removeModule(physics);
}

TEST(SightlineFade, TheSegmentTestMeetsOnlyTheBoxesItPassesThrough) {
  const Bounds box{{-1, -1, -1}, {1, 1, 1}};
  struct Case {
    const char* what;
    glm::vec3 a, b;
    bool hits;
  };
  const Case cases[] = {
      {"straight through", {-5, 0, 0}, {5, 0, 0}, true},
      {"diagonally through", {-3, -3, -3}, {3, 3, 3}, true},
      {"ending inside", {-5, 0.5f, 0}, {0, 0.5f, 0}, true},
      {"wholly inside", {-0.5f, 0, 0}, {0.5f, 0, 0}, true},
      {"stopping short", {-5, 0, 0}, {-1.5f, 0, 0}, false},
      {"passing above", {-5, 1.5f, 0}, {5, 1.5f, 0}, false},
      {"along a face, outside it", {-5, 0, 1.01f}, {5, 0, 1.01f}, false},
      {"past a corner", {-1, 0, 3.5f}, {3.5f, 0, -1}, false},
      {"across a corner", {-1, 0, 2.5f}, {2.5f, 0, -1}, true},
      {"a point outside", {2, 2, 2}, {2, 2, 2}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::vehicle::segmentHitsBox(c.a, c.b, box), c.hits) << c.what;
    EXPECT_EQ(engine::vehicle::segmentHitsBox(c.b, c.a, box), c.hits) << c.what << ", the other way";
  }
}

TEST(SightlineFade, AMarkerInTheCamerasPathIsGoneBeforeTheCameraGetsThere) {
  for (float speed : {10.0f, 25.0f, 40.0f}) {  // m/s
    engine::physics::PhysicsModule physics;
    kit::TestGame game;
    game.engine().addModule(physics);
    GameObject* target = nullptr;
    FollowCamera* camera = nullptr;
    Marker arch;
    game.engine().scenes().registerScene(0, "View", engine::SimpleSceneBuilder([&](Scene& s) {
      slab(s, "Ground", {0, -1, 0}, {400, 2, 4000});
      target = &s.createObject("Target");
      GameObject& cam = s.createObject("Camera");
      cam.addComponent<engine::render::Camera>();
      camera = &cam.addComponent<FollowCamera>();
      camera->setTarget(target->transform());
      // Its banner across the camera's path, 40 m ahead of it.
      arch = marker(s, "Arch", {0, camera->chaseView.height - 1.5f, 40.0f - camera->chaseView.distance});
    }));
    game.engine().scenes().loadScene(0);
    game.frames(2);
    const glm::vec3 banner = arch.banner->transform().position();
    bool reached = false;
    for (int f = 0; f < 10 * 60 && !reached; ++f) {
      target->transform().setLocalPosition(target->transform().localPosition() + glm::vec3(0, 0, speed / 60.0f));
      game.frames(1);
      // The camera within a metre of the banner's face: by then not drawn at all.
      if (std::fabs(camera->transform().position().z - banner.z) < 1.0f) {
        reached = true;
        EXPECT_FALSE(arch.fade->drawn()) << speed << " m/s: fade " << arch.fade->fade();
      }
    }
    EXPECT_TRUE(reached) << speed << " m/s";
    game.engine().scenes().shutdown();
    game.engine().removeModule(physics);
  }
}

// A marker met where it is now, not where it was first seen: one moved (by a
// part of it, as a whole, or by what holds it), given a bigger mesh, or with
// its parts hidden or gone, fades or stays as it would have from the start.
TEST(SightlineFade, AMarkerIsMetWhereItIsNowAfterAnyChange) {
  struct Case {
    const char* what;
    glm::vec3 holderAt;  // the marker stands 2 m up and 6 m in front of the jeep, over this
    std::function<void(Marker&, GameObject& holder)> change;
    bool inTheWayBefore, inTheWayAfter;
  };
  const Case cases[] = {
      {"its banner alone moved over the way", {7.0f, 0, 0},
       [](Marker& m, GameObject&) { m.banner->transform().setLocalPosition({-7.0f, 1.5f, 0}); }, false, true},
      {"given a bigger mesh", {-7.0f, 0, 0},
       [](Marker& m, GameObject&) { m.banner->mesh = engine::render::makeBox({16.0f, 0.6f, 0.1f}, glm::vec4(1)); },
       false, true},
      {"moved off the way as a whole", {0, 0, 0},
       [](Marker& m, GameObject&) { m.root->transform().setLocalPosition({7.0f, 2.0f, -6.0f}); }, true, false},
      {"carried over the way by what holds it", {7.0f, 0, 0},
       [](Marker&, GameObject& holder) { holder.transform().setLocalPosition({0, 0, 0}); }, false, true},
      {"carried off the way by what holds it", {0, 0, 0},
       [](Marker&, GameObject& holder) { holder.transform().setLocalEulerAngles({0, 90, 0}); }, true, false},
      {"its parts hidden", {0, 0, 0},
       [](Marker& m, GameObject&) {
         m.post->gameObject().setActive(false);
         m.banner->gameObject().setActive(false);
       },
       true, false},
      {"its parts taken away", {0, 0, 0},
       [](Marker& m, GameObject&) {
         m.post->engine().destroy(m.post->gameObject());
         m.banner->engine().destroy(m.banner->gameObject());
       },
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::physics::PhysicsModule physics;
    kit::TestGame game;
    game.engine().addModule(physics);
    Marker m;
    GameObject* holder = nullptr;
    game.engine().scenes().registerScene(0, "View", engine::SimpleSceneBuilder([&](Scene& s) {
      slab(s, "Ground", {0, -1, 0}, {400, 2, 400});
      GameObject& target = s.createObject("Target");
      GameObject& cam = s.createObject("Camera");
      cam.addComponent<engine::render::Camera>();
      cam.addComponent<FollowCamera>().setTarget(target.transform());
      holder = &s.createObject("Holder");
      holder->transform().setLocalPosition(c.holderAt);
      m = marker(s, "Marker", {0, 2.0f, -6.0f}, holder);
    }));
    game.engine().scenes().loadScene(0);
    game.seconds(0.5);
    ASSERT_EQ(m.fade->inTheWay(), c.inTheWayBefore);
    c.change(m, *holder);
    game.seconds(2.0);  // back in gently, out at once
    EXPECT_EQ(m.fade->inTheWay(), c.inTheWayAfter);
    EXPECT_EQ(m.fade->fade(), c.inTheWayAfter ? m.fade->fadedAlpha : 1.0f);
    game.engine().scenes().shutdown();
    game.engine().removeModule(physics);
  }
}
