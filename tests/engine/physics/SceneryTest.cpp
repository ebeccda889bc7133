// A world full of fixed scenery simulates its bodies exactly as a world
// without it: the scenery's number and its place among the bodies (created
// before, between or after them, some of it removed while they move) change
// no body's path by a bit, bodies still land on and rest against scenery,
// and scenery game code moves is met where it now is.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/internal/BulletAccess.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace physics_support;

namespace {

struct SceneryCase {
  const char* name;
  int before;       // pieces of far-off scenery created before the bodies
  int between;      // after the first stack, before the second
  int after;        // after every body
  bool removeSome;  // every other piece goes after a few frames, while the bodies fall
};

void PrintTo(const SceneryCase& c, std::ostream* os) { *os << c.name; }

void scenery(Scene& s, const std::string& prefix, int count) {
  for (int i = 0; i < count; ++i) {
    // Far from everything, each a piece of deck or a trigger zone as a level has them.
    GameObject& g = box(s, prefix + std::to_string(i), {500.0f + 3.0f * static_cast<float>(i), 0, 0}, {2, 1, 2});
    if (i % 5 == 4) g.getComponent<BoxCollider>()->isTrigger = true;
  }
}

GameObject& crate(Scene& s, std::string name, glm::vec3 pos) {
  GameObject& g = box(s, std::move(name), pos, {1, 1, 1});
  g.addComponent<Rigidbody>();
  return g;
}

// Two stacks of two crates dropped onto their own floors, a ball dropped onto
// the second, and a zone off to the side; scenery where the case puts it.
struct Stacks {
  Journal journal;
  Sim sim;
  explicit Stacks(const SceneryCase& c)
      : sim([this, &c](Scene& s) {
          scenery(s, "Before", c.before);
          box(s, "FloorA", {0, -0.5f, 0}, {6, 1, 6});
          crate(s, "A1", {0.1f, 1.0f, 0});
          crate(s, "A2", {-0.1f, 2.4f, 0.05f});
          scenery(s, "Between", c.between);
          box(s, "FloorB", {20, -0.5f, 0}, {6, 1, 6});
          crate(s, "B1", {20, 0.8f, 0});
          crate(s, "B2", {20.2f, 2.2f, 0});
          ball(s, "Ball", {19.8f, 5.0f, 0.1f}, 0.3f).setTag("Ball");
          GameObject& zone = trigger(s, "Zone", {-20, 1, 0}, {2, 6, 2});
          zone.addComponent<Witness>(journal);
          scenery(s, "After", c.after);
        }) {
    sim.game.frames(5);
    if (c.removeSome) {
      for (const char* prefix : {"Before", "Between", "After"})
        for (int i = 0; i < 1000; i += 2)
          if (GameObject* g = sim.game.find(prefix + std::to_string(i))) sim.game.engine().destroy(*g);
    }
  }
  glm::vec3 at(const char* name) { return sim.at(name).transform().position(); }
};

// Where every body is after each of the first 90 frames: the path to compare.
std::vector<glm::vec3> path(Stacks& w) {
  std::vector<glm::vec3> out;
  for (int f = 0; f < 90; ++f) {
    w.sim.game.frames(1);
    for (const char* b : {"A1", "A2", "B1", "B2", "Ball"}) out.push_back(w.at(b));
  }
  return out;
}

class AmongScenery : public ::testing::TestWithParam<SceneryCase> {};

}  // namespace

TEST_P(AmongScenery, BodiesMoveAsWithoutItToTheBit) {
  Stacks bare({"Bare", 0, 0, 0, false});
  Stacks full(GetParam());
  const std::vector<glm::vec3> want = path(bare), got = path(full);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    ASSERT_EQ(got[i], want[i]) << "frame " << 5 + 1 + i / 5 << ", body " << i % 5;
}

TEST_P(AmongScenery, StacksComeToRestOnTheirFloorsAndAMovedZoneFindsThem) {
  Stacks w(GetParam());
  w.sim.game.seconds(4.0);
  const struct {
    const char* body;
    float y;
  } rest[] = {{"A1", 0.5f}, {"A2", 1.5f}, {"B1", 0.5f}, {"B2", 1.5f}, {"Ball", 2.3f}};
  for (const auto& r : rest) EXPECT_NEAR(w.at(r.body).y, r.y, 0.02f) << r.body;
  EXPECT_NEAR(w.at("A1").x, 0.1f, 0.3f);
  EXPECT_NEAR(w.at("B2").x, 20.2f, 0.3f);
  for (const char* b : {"A1", "A2", "B1", "B2"})
    EXPECT_FALSE(engine::physics::bullet::bodyOf(w.sim.body(b))->isActive()) << b << " should be asleep";
  EXPECT_TRUE(w.journal.empty());

  // Game code puts the zone over the second stack, ball and all: the bodies
  // asleep there are found where the zone now is.
  w.sim.at("Zone").transform().setLocalPosition({20, 1.5f, 0});
  w.sim.game.frames(2);
  std::sort(w.journal.begin(), w.journal.end());
  EXPECT_EQ(w.journal, (Journal{"Zone<-Ball", "Zone<-Untagged", "Zone<-Untagged"}))
      << "the zone should meet B1, B2 and the ball";
}

INSTANTIATE_TEST_SUITE_P(
    Scenery, AmongScenery,
    ::testing::Values(SceneryCase{"OnlyBefore", 300, 0, 0, false}, SceneryCase{"Interleaved", 40, 120, 40, false},
                      SceneryCase{"OnlyAfter", 0, 0, 300, false}, SceneryCase{"SomeRemovedWhileFalling", 90, 90, 90, true}),
    [](const auto& info) { return std::string(info.param.name); });
