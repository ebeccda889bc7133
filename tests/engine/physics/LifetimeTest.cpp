// Parts coming and going: scenes unloading with bodies in contact, a body
// losing a part or its Rigidbody, colliders moved between bodies and scenery,
// and a body that survives a scene load. The sanitizers watch for anything
// left pointing at what is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace physics_support;

namespace {

// What a straight-down ray at (x, z) meets first.
std::optional<engine::physics::RaycastHit> downAt(Sim& sim, float x, float z) {
  return sim.world().raycast({x, 200, z}, {x, -200, z});
}

// The object of the collider a straight-down ray at (x, z) meets first, or null.
const GameObject* below(Sim& sim, float x, float z) {
  const auto hit = downAt(sim, x, z);
  return hit ? &hit->collider->gameObject() : nullptr;
}

// A two-part jeep resting on the ground inside a zone: Jeep (body) with Tail and Nose.
void jeepOnGround(Scene& s, Journal& j) {
  box(s, "Ground", {0, -0.5f, 0}, {40, 1, 40});
  GameObject& zone = trigger(s, "Zone", {0, 0.5f, 0}, {6, 2, 6});
  zone.setTag("Zone");
  zone.addComponent<Witness>(j);
  GameObject& jeep = s.createObject("Jeep");
  jeep.transform().setLocalPosition({0, 0.5f, 0});
  jeep.setTag("Player");
  jeep.addComponent<Rigidbody>();
  box(s, "Tail", {-1, 0, 0}, {1, 1, 1}, &jeep).setTag("Tail");
  box(s, "Nose", {1, 0, 0}, {1, 1, 1}, &jeep).setTag("Nose");
}

}  // namespace

// Loading another scene while bodies rest on the ground inside a trigger, then
// loading the first again: the old world goes after its objects, the new one
// works as the first did.
TEST(Lifetime, UnloadingAndReloadingTheSceneWithBodiesInContactIsClean) {
  Journal j;
  Sim sim([&j](Scene& s) {
    jeepOnGround(s, j);
    ball(s, "Ball", {5, 3, 5});
  });
  sim.game.seconds(1.0);
  // Each part is a pair of its own with the zone.
  std::sort(j.begin(), j.end());
  EXPECT_EQ(j, (Journal{"Zone<-Nose", "Zone<-Tail"}));

  sim.game.engine().scenes().registerScene(1, "Empty", engine::SimpleSceneBuilder([](Scene&) {}));
  sim.game.engine().scenes().loadScene(1);
  sim.game.frames(2);
  sim.game.engine().scenes().loadScene(0);
  sim.game.frames(2);
  sim.game.seconds(1.0);
  std::sort(j.begin(), j.end());
  EXPECT_EQ(j, (Journal{"Zone<-Nose", "Zone<-Nose", "Zone<-Tail", "Zone<-Tail"}));
  EXPECT_EQ(below(sim, 1, 0), sim.game.find("Jeep/Nose"));
}

// Destroying one part of a floating body leaves the rest where it was;
// destroying the Rigidbody alone leaves its parts as scenery.
TEST(Lifetime, BodyLosingAPartOrItsRigidbodyKeepsWhatIsLeft) {
  Journal j;
  Sim sim([&j](Scene& s) { jeepOnGround(s, j); });
  sim.world().setGravity({0, 0, 0});
  sim.game.seconds(1.0);
  sim.game.engine().destroy(*sim.game.find("Jeep/Nose"));
  sim.game.seconds(1.0);
  EXPECT_EQ(below(sim, 1, 0), sim.game.find("Ground"));
  EXPECT_EQ(below(sim, -1, 0), sim.game.find("Jeep/Tail"));

  sim.game.engine().destroy(sim.body("Jeep"));
  sim.game.frames(1);
  glm::vec3 up = sim.at("Jeep").transform().localPosition();
  up.y = 5.0f;
  sim.at("Jeep").transform().setLocalPosition(up);  // scenery goes where it is put and stays
  sim.game.seconds(1.0);
  EXPECT_EQ(below(sim, -1, 0), sim.game.find("Jeep/Tail"));
  EXPECT_NEAR(sim.world().raycast({-1, 20, 0}, {-1, -20, 0})->point.y, 5.5f, 1e-3f);
  EXPECT_NEAR(sim.at("Jeep").transform().position().y, 5.0f, 1e-6f);
}

namespace {

struct MoveCase {
  const char* name;
  bool intoTheBody;  // a piece of scenery put under the body, or a part taken out of it
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class Reparented : public ::testing::TestWithParam<MoveCase> {};

}  // namespace

// A body falls freely; a box is put under it (and becomes part of the body),
// or taken out of it (and stays in the air as scenery of its own).
TEST_P(Reparented, ColliderGoesWithItsNewParent) {
  Sim sim([](Scene& s) {
    GameObject& jeep = s.createObject("Jeep");
    jeep.transform().setLocalPosition({0, 50, 0});
    jeep.addComponent<Rigidbody>();
    box(s, "Part", {0, 0, 0}, {1, 1, 1}, &jeep);
    if (GetParam().intoTheBody)
      box(s, "Crate", {3, 50, 0}, {1, 1, 1});
    else
      box(s, "Crate", {3, 0, 0}, {1, 1, 1}, &jeep);
  });
  GameObject& jeep = sim.at("Jeep");
  GameObject& crate = *sim.game.find(GetParam().intoTheBody ? "Crate" : "Jeep/Crate");
  crate.setParent(GetParam().intoTheBody ? &jeep : nullptr);
  sim.game.seconds(1.0);
  const float jeepDrop = 50.0f - jeep.transform().position().y;
  const float crateDrop = 50.0f - crate.transform().position().y;
  EXPECT_GT(jeepDrop, 4.0f);
  EXPECT_NEAR(crateDrop, GetParam().intoTheBody ? jeepDrop : 0.0f, 1e-3f);
  // Bullet has it where its transform is, in the body or on its own.
  const auto hit = downAt(sim, 3, 0);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(&hit->collider->gameObject(), &crate);
  EXPECT_NEAR(hit->point.y, crate.transform().position().y + 0.5f, 1e-3f);
  EXPECT_EQ(hit->body == &sim.body("Jeep"), GetParam().intoTheBody);
}

INSTANTIATE_TEST_SUITE_P(Ways, Reparented,
                         ::testing::Values(MoveCase{"IntoTheBody", true}, MoveCase{"OutOfTheBody", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A falling ball marked to survive scene loads keeps falling in the
// survivors' world after the level it came from is gone.
TEST(Lifetime, SurvivingBodyCarriesOnInTheSurvivorsWorld) {
  Sim sim([](Scene& s) { ball(s, "Ball", {0, 100, 0}); });
  sim.game.engine().scenes().dontDestroyOnLoad(sim.at("Ball"));
  sim.game.engine().scenes().registerScene(1, "Empty", engine::SimpleSceneBuilder([](Scene&) {}));
  sim.game.engine().scenes().loadScene(1);
  sim.game.frames(1);
  GameObject& ball = *sim.game.find("Ball");
  const float v0 = ball.getComponent<Rigidbody>()->linearVelocity().y;
  sim.game.seconds(1.0);
  EXPECT_NEAR(ball.getComponent<Rigidbody>()->linearVelocity().y, v0 - 9.81f, 1e-3f);
}

namespace {

struct CrossingCase {
  const char* name;
  void (*send)(Sim& sim, GameObject& crate);  // puts the crate in the survivors' scene
};

void PrintTo(const CrossingCase& c, std::ostream* os) { *os << c.name; }

class ToTheSurvivors : public ::testing::TestWithParam<CrossingCase> {};

}  // namespace

// A piece of scenery that goes to the survivors' scene while its level stays
// loaded is found in the survivors' world from the next step on, and no
// longer in the level's.
TEST_P(ToTheSurvivors, SceneryGoesToTheWorldOfItsNewScene) {
  Sim sim([](Scene& s) {
    box(s, "Crate", {3, 0, 0}, {1, 1, 1});
    s.createObject("Holder");
  });
  GameObject& holder = sim.at("Holder");
  sim.game.engine().scenes().dontDestroyOnLoad(holder);
  Scene& survivors = sim.game.engine().scenes().persistentScene();
  box(survivors, "Floor", {0, -5, 0}, {40, 1, 40}, &holder);  // the survivors' world exists
  sim.game.frames(2);
  GameObject& crate = *sim.game.find("Crate");
  GetParam().send(sim, crate);
  sim.game.frames(2);
  ASSERT_EQ(&crate.scene(), &survivors);
  const auto there = survivors.extension<PhysicsWorld>().raycast({3, 200, 0}, {3, -200, 0});
  ASSERT_TRUE(there.has_value());
  EXPECT_EQ(&there->collider->gameObject(), &crate);
  EXPECT_FALSE(downAt(sim, 3, 0).has_value()) << "the level's world still holds it";
}

INSTANTIATE_TEST_SUITE_P(Ways, ToTheSurvivors,
                         ::testing::Values(CrossingCase{"UnderASurvivor",
                                                        [](Sim& sim, GameObject& crate) {
                                                          crate.setParent(&sim.at("Holder"));
                                                        }},
                                           CrossingCase{"MarkedToSurvive",
                                                        [](Sim& sim, GameObject& crate) {
                                                          sim.game.engine().scenes().dontDestroyOnLoad(crate);
                                                        }}),
                         [](const auto& info) { return std::string(info.param.name); });
