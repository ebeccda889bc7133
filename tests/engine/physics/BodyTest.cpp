// Rigid bodies as game code drives them: moving the transform, reading and
// setting velocity, pushing with forces, and kinematic bodies that follow
// their transform.
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace physics_support;

namespace {

struct PlaceCase {
  const char* name;
  bool underRotatedParent;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class MovedByGameCode : public ::testing::TestWithParam<PlaceCase> {};

glm::vec3 near(const glm::vec3& v) { return glm::round(v * 100.0f) / 100.0f; }

}  // namespace

// A ball falls for half a second, then game code puts its transform
// somewhere else (a revival): the next step starts there, at the same speed.
// Under a turned and shifted parent the fall and the move are both in world
// space.
TEST_P(MovedByGameCode, TeleportsAndKeepsItsVelocity) {
  Sim sim([](Scene& s) {
    GameObject* parent = nullptr;
    if (GetParam().underRotatedParent) {
      parent = &s.createObject("Rig");
      parent->transform().setLocalPosition({10, 0, 0});
      parent->transform().setLocalRotation(engine::quatFromEuler({0, 90, 0}));
    }
    GameObject& g = s.createObject("Jeep", parent);
    g.transform().setPosition({10, 50, 0});
    g.addComponent<SphereCollider>();
    g.addComponent<Rigidbody>();
  });
  GameObject& jeep = *sim.game.find(GetParam().underRotatedParent ? "Rig/Jeep" : "Jeep");
  Rigidbody& rb = *jeep.getComponent<Rigidbody>();
  sim.game.seconds(0.5);
  EXPECT_EQ(near(jeep.transform().position() * glm::vec3(1, 0, 1)), glm::vec3(10, 0, 0));
  const float vy = rb.linearVelocity().y;
  EXPECT_NEAR(vy, -9.81f * 0.5f, 1e-3f);

  jeep.transform().setPosition({3, 80, -4});
  sim.game.frames(1);
  const glm::vec3 p = jeep.transform().position();
  EXPECT_EQ(near(p * glm::vec3(1, 0, 1)), glm::vec3(3, 0, -4));
  EXPECT_NEAR(p.y, 80.0f + (vy - 9.81f / 60.0f) / 60.0f, 0.01f);
  EXPECT_NEAR(rb.linearVelocity().y, vy - 9.81f / 60.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Places, MovedByGameCode,
                         ::testing::Values(PlaceCase{"Root", false}, PlaceCase{"UnderRotatedParent", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// teleport() puts the body there at once: a query right after finds it there,
// before any step has run.
TEST(Body, TeleportMovesTheBodyNow) {
  Sim sim([](Scene& s) { ball(s, "Jeep", {0, 0, 0}); });
  sim.world().setGravity({0, 0, 0});
  sim.body("Jeep").teleport({20, 0, 0}, glm::quat(1, 0, 0, 0));
  const auto hit = sim.world().raycast({20, 5, 0}, {20, -5, 0});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(&hit->collider->gameObject(), &sim.at("Jeep"));
  EXPECT_FALSE(sim.world().raycast({0, 5, 0}, {0, -5, 0}).has_value());
}

namespace {

struct VelocityCase {
  const char* name;
  bool setBeforeItEnters;
};

void PrintTo(const VelocityCase& c, std::ostream* os) { *os << c.name; }

class Velocity : public ::testing::TestWithParam<VelocityCase> {};

}  // namespace

// What is set is what is read back, and what the body then does, whether it
// was set in the world or on a body still switched off.
TEST_P(Velocity, RoundTripsAndMovesTheBody) {
  Sim sim([](Scene& s) {
    ball(s, "Jeep", {0, 0, 0});
    if (GetParam().setBeforeItEnters) s.find("Jeep")->getComponent<Rigidbody>()->setEnabled(false);
  });
  sim.world().setGravity({0, 0, 0});
  Rigidbody& rb = sim.body("Jeep");
  const glm::vec3 v{1.5f, -2.0f, 3.0f}, w{0.25f, -0.5f, 0.75f};
  rb.setLinearVelocity(v);
  rb.setAngularVelocity(w);
  EXPECT_EQ(rb.linearVelocity(), v);
  EXPECT_EQ(rb.angularVelocity(), w);
  rb.setEnabled(true);
  EXPECT_EQ(rb.linearVelocity(), v);
  EXPECT_EQ(rb.angularVelocity(), w);

  sim.game.seconds(1.0);
  EXPECT_EQ(near(sim.at("Jeep").transform().position()), v);
}

INSTANTIATE_TEST_SUITE_P(When, Velocity,
                         ::testing::Values(VelocityCase{"InTheWorld", false}, VelocityCase{"BeforeItEnters", true}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// Pushes its body with a steady force every fixed step.
class Thruster : public engine::Behaviour<Thruster> {
 public:
  glm::vec3 force{0.0f};
  void FixedUpdate() override { gameObject().getComponent<Rigidbody>()->addForce(force); }
};

}  // namespace

// 10 N on 2 kg for one game second is 5 m/s, however the step is cut into
// substeps; a 4 N·s impulse on 2 kg is 2 m/s at once.
TEST(Body, ForceActsOverTheWholeStepAndImpulseAtOnce) {
  Sim sim([](Scene& s) {
    ball(s, "Pushed", {0, 0, 0}).getComponent<Rigidbody>()->mass = 2.0f;
    ball(s, "Kicked", {0, 0, 5}).getComponent<Rigidbody>()->mass = 2.0f;
  });
  sim.world().setGravity({0, 0, 0});
  sim.body("Pushed").rebuildShape();  // the mass is read when the body enters; re-read it
  sim.body("Kicked").rebuildShape();
  sim.at("Pushed").addComponent<Thruster>().force = {10, 0, 0};
  sim.body("Kicked").addImpulse({4, 0, 0});
  EXPECT_NEAR(sim.body("Kicked").linearVelocity().x, 2.0f, 1e-5f);
  sim.game.seconds(1.0);
  EXPECT_NEAR(sim.body("Pushed").linearVelocity().x, 5.0f, 1e-3f);
  EXPECT_NEAR(sim.body("Kicked").linearVelocity().x, 2.0f, 1e-5f);
}

namespace {

// Slides its object along +X at a steady speed, on the game clock.
class Slider : public engine::Behaviour<Slider> {
 public:
  void FixedUpdate() override {
    transform().setLocalPosition(transform().localPosition() + glm::vec3(2.0f * engine().clock().deltaTime(), 0, 0));
  }
};

}  // namespace

// A kinematic paddle goes where its transform says, ignores gravity, and
// shoves a resting ball ahead of it.
TEST(Body, KinematicBodyFollowsItsTransformAndPushesOthers) {
  Sim sim([](Scene& s) {
    box(s, "Ground", {0, -0.5f, 0}, {40, 1, 40});
    GameObject& paddle = box(s, "Paddle", {-2, 0.5f, 0}, {0.5f, 1, 2});
    paddle.addComponent<Rigidbody>().isKinematic = true;
    paddle.addComponent<Slider>();
    ball(s, "Ball", {0, 0.5f, 0});
  });
  sim.game.seconds(3.0);
  const glm::vec3 paddle = sim.at("Paddle").transform().position();
  EXPECT_NEAR(paddle.x, -2.0f + 2.0f * (3.0f + 1.0f / 60.0f), 0.05f);
  EXPECT_NEAR(paddle.y, 0.5f, 1e-6f);
  EXPECT_GT(sim.at("Ball").transform().position().x, paddle.x + 0.7f);
}
