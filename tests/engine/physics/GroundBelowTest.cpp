// The ground straight below a point, asked frame after frame along a drive
// (a shadow's question): the same surface a plain ray down finds, on a deck
// far out on a long level, over a gap in it, over a block lying on it and a beam under it,
// and where game code has since moved or switched off a piece of deck.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace physics_support;

namespace {

constexpr float kFarX = 2400.0f, kFarZ = -1800.0f;  // where the deck lies: far from the origin
constexpr float kLength = 300.0f;
constexpr float kGapFrom = 150.0f, kGapTo = 180.0f;  // no deck here: a jump

// The deck's height a metres along it: rolling, so neighbouring triangles differ.
float deckHeight(float a) { return 40.0f + 2.0f * std::sin(a / 9.0f); }

// A 10 m wide deck along +X in 1.5 m pieces, each piece its own mesh (as the
// track builder makes them), with the gap left out.
void buildDeck(Scene& s) {
  GameObject& deck = s.createObject("Deck");
  int n = 0;
  for (float a = 0.0f; a < kLength; a += 1.5f) {
    if (a + 1.5f > kGapFrom && a < kGapTo) continue;
    GameObject& piece = s.createObject("Piece" + std::to_string(n++), &deck);
    auto& m = piece.addComponent<MeshCollider>();
    const float b = a + 1.5f;
    m.vertices = {{kFarX + a, deckHeight(a), kFarZ - 5}, {kFarX + b, deckHeight(b), kFarZ - 5},
                  {kFarX + b, deckHeight(b), kFarZ + 5}, {kFarX + a, deckHeight(a), kFarZ + 5}};
    m.indices = {0, 2, 1, 0, 3, 2};
  }
  // A low block across the deck, its top half a metre over it.
  box(s, "Block", {kFarX + 100.0f, deckHeight(100.0f) + 0.2f, kFarZ}, {3.0f, 0.6f, 10.0f});
  // A beam under the deck, near enough below to be within a short look down.
  box(s, "Beam", {kFarX + 50.0f, deckHeight(50.0f) - 2.6f, kFarZ}, {20.0f, 0.4f, 10.0f});
  box(s, "Ground", {kFarX + kLength / 2, 5.0f, kFarZ}, {kLength + 40, 1, 60});
}

// Where a point runs along the deck, at a step a frame.
struct Drive {
  const char* name;
  float step;                                  // metres a frame
  std::function<glm::vec3(float along)> path;  // the point, `along` metres on
};
void PrintTo(const Drive& d, std::ostream* os) { *os << d.name; }
class GroundAlongADrive : public ::testing::TestWithParam<Drive> {};

void expectSameAsPlainRay(PhysicsWorld& world, glm::vec3 p, const std::string& where) {
  const auto plain = world.raycast(p, p - glm::vec3(0, 60, 0));
  const auto found = world.groundBelow(p, 60.0f);
  ASSERT_EQ(plain.has_value(), found.has_value()) << where;
  if (!plain) return;
  EXPECT_EQ(found->collider, plain->collider) << where;
  EXPECT_NEAR(found->point.y, plain->point.y, 1e-3f) << where;
  EXPECT_NEAR(found->distance, plain->distance, 1e-3f) << where;
  EXPECT_NEAR(glm::length(found->normal - plain->normal), 0.0f, 1e-3f) << where;
  EXPECT_NEAR(found->point.x, p.x, 1e-3f) << where;
  EXPECT_NEAR(found->point.z, p.z, 1e-3f) << where;
}

}  // namespace

TEST_P(GroundAlongADrive, IsWhatARayStraightDownMeets) {
  Sim sim(buildDeck);
  PhysicsWorld& world = sim.world();
  const Drive& d = GetParam();
  int onDeck = 0, onGround = 0, onBlock = 0;
  // Off the seams between pieces, where either of two meshes is as right.
  for (float along = 0.37f; along < kLength; along += d.step) {
    const glm::vec3 p = d.path(along);
    expectSameAsPlainRay(world, p, std::string(d.name) + " at " + std::to_string(along));
    if (auto hit = world.groundBelow(p, 60.0f)) {
      const std::string name = hit->collider->gameObject().name();
      onDeck += name.rfind("Piece", 0) == 0;
      onGround += name == "Ground";
      onBlock += name == "Block";
    }
    if (HasFailure()) return;
  }
  // The drive met all three: the deck, the ground below the gap, the block.
  EXPECT_GT(onDeck, 0);
  EXPECT_GT(onGround, 0);
  EXPECT_GT(onBlock, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ground, GroundAlongADrive,
    ::testing::Values(
        Drive{"Straight", 0.5f, [](float a) { return glm::vec3(kFarX + a, deckHeight(a) + 1.2f, kFarZ + 2.0f); }},
        // Fast: well over a metre a frame.
        Drive{"Fast", 1.7f, [](float a) { return glm::vec3(kFarX + a, deckHeight(a) + 1.2f, kFarZ + 2.0f); }},
        // Weaving across the deck: the way ahead keeps turning aside.
        Drive{"Weaving", 0.6f,
              [](float a) { return glm::vec3(kFarX + a, deckHeight(a) + 1.0f, kFarZ + 2.0f + 4.0f * std::sin(a / 3.0f)); }},
        // High over the deck, then down onto it: the short look finds nothing at first.
        Drive{"FallingOntoIt", 0.5f,
              [](float a) { return glm::vec3(kFarX + a, deckHeight(a) + std::max(0.8f, 12.0f - a / 6.0f), kFarZ + 2.0f); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Asked about one place frame after frame, then game code lowers a piece of
// deck there, or switches it off, or takes it away: after the next step the
// same question finds it where it now is, or the ground below it.
TEST(GroundBelow, FollowsADeckPieceGameCodeMovedOrSwitchedOff) {
  struct Case {
    const char* what;
    std::function<void(Sim&, GameObject&)> change;
    float drop;  // how far below the piece's old surface the answer is now
  };
  const float a = 30.0f + 0.75f;  // the middle of piece 20 (30 m to 31.5 m along)
  const Case cases[] = {
      {"lowered 2 m", [](Sim&, GameObject& g) { g.transform().setLocalPosition({0, -2, 0}); }, 2.0f},
      {"switched off", [](Sim&, GameObject& g) { g.getComponent<MeshCollider>()->setEnabled(false); },
       deckHeight(a) - 5.5f},
      {"taken away", [](Sim& sim, GameObject& g) { sim.game.engine().destroy(g); }, deckHeight(a) - 5.5f},
  };
  for (const Case& c : cases) {
    Sim sim(buildDeck);
    const glm::vec3 p(kFarX + a, deckHeight(a) + 1.0f, kFarZ);
    for (int f = 0; f < 3; ++f) {
      const auto before = sim.world().groundBelow(p, 60.0f);
      ASSERT_TRUE(before.has_value()) << c.what;
      EXPECT_NEAR(before->point.y, deckHeight(a), 0.02f) << c.what;
      sim.game.frames(1);
    }
    c.change(sim, sim.at("Deck/Piece20"));
    sim.game.frames(2);
    const auto hit = sim.world().groundBelow(p, 60.0f);
    ASSERT_TRUE(hit.has_value()) << c.what;
    EXPECT_NEAR(hit->point.y, deckHeight(a) - c.drop, 0.02f) << c.what;
  }
}
