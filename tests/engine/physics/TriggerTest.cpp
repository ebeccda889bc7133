// Trigger volumes: one enter per overlap to both sides, nothing from a trigger
// that is switched off, and reports that survive handlers hiding or
// destroying what they touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/internal/BulletAccess.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace physics_support;

namespace {

Journal sorted(Journal j) {
  std::sort(j.begin(), j.end());
  return j;
}

}  // namespace

// Driven through a gate and back at 5 m/s: one enter each way, to the gate and
// to the jeep, each naming the other by its tag.
TEST(Trigger, BodyPassingThroughReportsOneEnterToEachSideAndAnotherOnReturn) {
  Journal j;
  Sim sim([&j](Scene& s) {
    GameObject& gate = trigger(s, "Gate", {0, 0, 0}, {2, 2, 1});
    gate.setTag("Finish");
    gate.addComponent<Witness>(j);
    GameObject& jeep = ball(s, "Jeep", {0, 0, -5});
    jeep.setTag("Player");
    jeep.addComponent<Witness>(j);
  });
  sim.world().setGravity({0, 0, 0});
  sim.body("Jeep").setLinearVelocity({0, 0, 5});
  sim.game.seconds(2.0);
  EXPECT_EQ(j, (Journal{"Gate<-Player", "Jeep<-Finish"}));

  sim.body("Jeep").setLinearVelocity({0, 0, -5});
  sim.game.seconds(2.0);
  EXPECT_EQ(j, (Journal{"Gate<-Player", "Jeep<-Finish", "Gate<-Player", "Jeep<-Finish"}));
}

// Only the nose of a two-part body goes through: the gate is told about the
// nose (not the body's first part), and the nose and the body's root both hear of the gate.
TEST(Trigger, PartOfABodyReportsItselfAndItsBodyOnce) {
  Journal j;
  Sim sim([&j](Scene& s) {
    GameObject& gate = trigger(s, "Gate", {1, 0, 0}, {1, 2, 1});
    gate.setTag("Finish");
    gate.addComponent<Witness>(j);
    GameObject& jeep = s.createObject("Jeep");
    jeep.transform().setLocalPosition({0, 0, -5});
    jeep.setTag("Player");
    jeep.addComponent<Rigidbody>();
    jeep.addComponent<Witness>(j);
    box(s, "Tail", {-1, 0, 0}, {1, 1, 1}, &jeep).setTag("Tail");
    GameObject& nose = box(s, "Nose", {1, 0, 0}, {1, 1, 1}, &jeep);
    nose.setTag("Nose");
    nose.addComponent<Witness>(j);
  });
  sim.world().setGravity({0, 0, 0});
  sim.body("Jeep").setLinearVelocity({0, 0, 5});
  sim.game.seconds(2.0);
  EXPECT_EQ(j, (Journal{"Gate<-Nose", "Nose<-Finish", "Jeep<-Finish"}));
}

// A sensor riding on a body goes where the simulation takes the body, not
// only where game code put it: it meets the wall the body drifts into.
TEST(Trigger, SensorOnABodyFollowsWhereTheSimulationTakesIt) {
  Journal j;
  Sim sim([&j](Scene& s) {
    box(s, "Wall", {0, 0, 10}, {4, 4, 1}).setTag("Wall");
    GameObject& jeep = ball(s, "Jeep", {0, 0, 0});
    GameObject& sensor = trigger(s, "Sensor", {0, 0, 1}, {0.5f, 0.5f, 0.5f}, &jeep);
    sensor.addComponent<Witness>(j);
  });
  sim.world().setGravity({0, 0, 0});
  sim.body("Jeep").setLinearVelocity({0, 0, 4});
  sim.game.seconds(1.0);
  EXPECT_TRUE(j.empty()) << "still short of the wall";
  sim.game.seconds(2.0);
  EXPECT_EQ(j, (Journal{"Sensor<-Wall"}));
}

namespace {

struct SwitchCase {
  const char* name;
  void (*set)(GameObject& zone, bool on);
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class SwitchedTrigger : public ::testing::TestWithParam<SwitchCase> {};

}  // namespace

// The jeep sits in the zone, long enough for Bullet to put it to sleep, while
// the zone is switched off: nothing. Switched on around it: one enter; off and
// on again: one more.
TEST_P(SwitchedTrigger, ReportsNothingWhileOffAndEntersWhenSwitchedOnAroundABody) {
  Journal j;
  Sim sim([&j](Scene& s) {
    GameObject& group = s.createObject("Group");
    GameObject& zone = trigger(s, "Zone", {0, 0, 0}, {3, 3, 3}, &group);
    zone.setTag("Checkpoint");
    zone.addComponent<Witness>(j);
    GameObject& jeep = ball(s, "Jeep", {0, 0, 0});
    jeep.setTag("Player");
    jeep.addComponent<Witness>(j);
    GetParam().set(zone, false);
  });
  sim.world().setGravity({0, 0, 0});
  sim.game.seconds(3.0);
  EXPECT_TRUE(j.empty());
  ASSERT_FALSE(engine::physics::bullet::bodyOf(sim.body("Jeep"))->isActive());

  GameObject& zone = *sim.game.find("Group/Zone");
  GetParam().set(zone, true);
  sim.game.frames(2);
  EXPECT_EQ(j, (Journal{"Zone<-Player", "Jeep<-Checkpoint"}));

  // Off and on again within one frame, as a pickup reset does: a fresh enter all the same.
  GetParam().set(zone, false);
  GetParam().set(zone, true);
  sim.game.frames(2);
  EXPECT_EQ(j.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SwitchedTrigger,
    ::testing::Values(
        SwitchCase{"DisabledCollider", [](GameObject& z, bool on) { z.getComponent<BoxCollider>()->setEnabled(on); }},
        SwitchCase{"HiddenObject", [](GameObject& z, bool on) { z.setActive(on); }},
        SwitchCase{"HiddenParent", [](GameObject& z, bool on) { z.parent()->setActive(on); }}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

enum class Grab { Nothing, HideJeep, DestroyJeep, HideCoin, DestroyCoin, DisableCoinCollider };

// A pickup's handler: runs before the coin's Witness and does what the case says.
class Grabber : public engine::Behaviour<Grabber> {
 public:
  Grabber(Grab what, int& count) : what_(what), count_(&count) {}
  void OnTriggerEnter(GameObject& other) override {
    ++*count_;
    switch (what_) {
      case Grab::Nothing: break;
      case Grab::HideJeep: other.setActive(false); break;
      case Grab::DestroyJeep: engine().destroy(other); break;
      case Grab::HideCoin: gameObject().setActive(false); break;
      case Grab::DestroyCoin: engine().destroy(gameObject()); break;
      case Grab::DisableCoinCollider: gameObject().getComponent<BoxCollider>()->setEnabled(false); break;
    }
  }

 private:
  Grab what_;
  int* count_;
};

struct GrabCase {
  const char* name;
  Grab what;
  int grabs;        // handler runs, over both coins
  Journal journal;  // what the witnesses heard, sorted
};

void PrintTo(const GrabCase& c, std::ostream* os) { *os << c.name; }

class GrabDuringReport : public ::testing::TestWithParam<GrabCase> {};

}  // namespace

// Two coins side by side are entered in the same step. Whatever the first
// handler does to the jeep or its coin, the rest of that report and the other
// coin's report skip what has vanished, and nothing is touched after it is gone.
TEST_P(GrabDuringReport, LaterCallsSkipWhatTheHandlerHidOrDestroyed) {
  const GrabCase& c = GetParam();
  Journal j;
  int grabs = 0;
  Sim sim([&](Scene& s) {
    for (const char* name : {"CoinA", "CoinB"}) {
      GameObject& coin = trigger(s, name, {name[4] == 'A' ? -0.2f : 0.2f, 0, 0}, {0.3f, 0.3f, 0.3f});
      coin.setTag("Pickup");
      coin.addComponent<Grabber>(c.what, grabs);
      coin.addComponent<Witness>(j);
    }
    GameObject& jeep = ball(s, "Jeep", {0, 0, -3});
    jeep.setTag("Player");
    jeep.addComponent<Witness>(j);
  });
  sim.world().setGravity({0, 0, 0});
  sim.body("Jeep").setLinearVelocity({0, 0, 5});
  sim.game.seconds(1.5);
  EXPECT_EQ(grabs, c.grabs);
  EXPECT_EQ(sorted(j), c.journal);
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, GrabDuringReport,
    ::testing::Values(
        GrabCase{"Nothing", Grab::Nothing, 2,
                 {"CoinA<-Player", "CoinB<-Player", "Jeep<-Pickup", "Jeep<-Pickup"}},
        GrabCase{"HideJeep", Grab::HideJeep, 1, {}},
        GrabCase{"DestroyJeep", Grab::DestroyJeep, 1, {}},
        GrabCase{"HideCoin", Grab::HideCoin, 2, {}},
        GrabCase{"DestroyCoin", Grab::DestroyCoin, 2, {}},
        // The coin stops sensing, but both objects are still there to hear of it.
        GrabCase{"DisableCoinCollider", Grab::DisableCoinCollider, 2,
                 {"CoinA<-Player", "CoinB<-Player", "Jeep<-Pickup", "Jeep<-Pickup"}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// Turns its object a little every frame, as the pickups do.
class Spinner : public engine::Behaviour<Spinner> {
 public:
  void Update() override { transform().rotate({0, 3, 0}); }
};

}  // namespace

// Game code moves a zone onto a jeep asleep on the ground: found where it now
// is, once; spinning it there afterwards reports nothing more.
TEST(Trigger, ZoneMovedOntoASleepingBodyEntersOnceAndSpinningDoesNotRepeat) {
  Journal j;
  Sim sim([&j](Scene& s) {
    box(s, "Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& zone = s.createObject("Zone");
    zone.transform().setLocalPosition({8, 1, 0});
    zone.setTag("Checkpoint");
    zone.addComponent<SphereCollider>().isTrigger = true;
    zone.getComponent<SphereCollider>()->radius = 1.0f;
    zone.addComponent<Witness>(j);
    GameObject& jeep = ball(s, "Jeep", {0, 0.5f, 0});
    jeep.setTag("Player");
    jeep.addComponent<Witness>(j);
  });
  sim.game.seconds(3.0);
  ASSERT_FALSE(engine::physics::bullet::bodyOf(sim.body("Jeep"))->isActive());
  EXPECT_TRUE(j.empty());

  sim.at("Zone").transform().setLocalPosition({0, 1, 0});
  sim.game.frames(2);
  EXPECT_EQ(j, (Journal{"Zone<-Player", "Jeep<-Checkpoint"}));

  sim.at("Zone").addComponent<Spinner>();
  sim.game.seconds(2.0);
  EXPECT_EQ(j.size(), 2u);
}
