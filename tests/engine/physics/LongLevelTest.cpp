// A long level's worth of resting scenery: hundreds of deck pieces in a row
// kilometres long, some of them trigger zones, the lot arriving at the start
// and a second lot later. The broadphase keeps its resting objects in a tree
// it rebuilds when that has grown; whatever the tree looks like, every piece
// is still met by rays, bodies still land on the farthest one, zones still
// report, and a piece game code moves is met where it went.
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace physics_support;

namespace {

constexpr int kFirst = 600;   // pieces built with the level
constexpr int kSecond = 300;  // pieces added once it runs
constexpr float kPitch = 4.0f;

// Piece i: a 3 m deck box whose top stands at a height of its own.
glm::vec3 pieceAt(int i) { return {kPitch * static_cast<float>(i), static_cast<float>(i % 7) - 0.25f, 0.0f}; }
float topOf(int i) { return pieceAt(i).y + 0.25f; }

// Held hidden while it is filled, as a level's parts are: a collider reads
// its size when it joins the world.
void addPieces(Scene& s, int from, int to) {
  GameObject& lot = s.createObject("Lot" + std::to_string(from));
  lot.setActive(false);
  for (int i = from; i < to; ++i) box(s, "Piece" + std::to_string(i), pieceAt(i), {3, 0.5f, 3}, &lot);
  lot.setActive(true);
}

struct LongLevel {
  Journal journal;
  Sim sim;
  LongLevel()
      : sim([this](Scene& s) {
          addPieces(s, 0, kFirst);
          // A zone over the far end of the first lot, where only a faraway body goes.
          trigger(s, "FarZone", pieceAt(kFirst - 10) + glm::vec3(0, 3, 0), {3, 2, 3}).addComponent<Witness>(journal);
        }) {
    sim.game.frames(3);
  }
  // The piece a ray straight down onto piece i meets, or "" for none.
  std::string downOnto(int i, glm::vec3 offset = {}) {
    const glm::vec3 p = pieceAt(i) + offset;
    const auto hit = sim.world().raycast(p + glm::vec3(0, 20, 0), p - glm::vec3(0, 20, 0));
    return hit ? hit->collider->gameObject().name() : "";
  }
};

}  // namespace

TEST(LongLevel, EveryPieceOfBothLotsIsMetByARayAtItsTop) {
  LongLevel w;
  w.sim.game.frames(2);
  addPieces(w.sim.scene(), kFirst, kFirst + kSecond);
  w.sim.game.frames(3);
  for (int i = 0; i < kFirst + kSecond; ++i) {
    const glm::vec3 p = pieceAt(i);
    const auto hit = w.sim.world().raycast(p + glm::vec3(0.4f, 20, 0.3f), p + glm::vec3(0.4f, -20, 0.3f));
    ASSERT_TRUE(hit.has_value()) << "piece " << i;
    EXPECT_EQ(hit->collider->gameObject().name(), "Piece" + std::to_string(i));
    EXPECT_NEAR(hit->point.y, topOf(i), 1e-3f) << "piece " << i;
  }
  // Between two pieces there is nothing.
  EXPECT_EQ(w.downOnto(kFirst / 2, {kPitch / 2, 0, 0}), "");
}

TEST(LongLevel, ABodyComesToRestOnTheFarthestPieceOfEachLot) {
  LongLevel w;
  ball(w.sim.scene(), "FarBall", pieceAt(kFirst - 1) + glm::vec3(0, 3, 0), 0.5f);
  w.sim.game.frames(1);
  addPieces(w.sim.scene(), kFirst, kFirst + kSecond);
  ball(w.sim.scene(), "LaterBall", pieceAt(kFirst + kSecond - 1) + glm::vec3(0, 3, 0), 0.5f);
  w.sim.game.seconds(3.0);
  EXPECT_NEAR(w.sim.at("FarBall").transform().position().y, topOf(kFirst - 1) + 0.5f, 0.02f);
  EXPECT_NEAR(w.sim.at("FarBall").transform().position().x, pieceAt(kFirst - 1).x, 0.05f);
  EXPECT_NEAR(w.sim.at("LaterBall").transform().position().y, topOf(kFirst + kSecond - 1) + 0.5f, 0.02f);
}

TEST(LongLevel, AFarZoneReportsTheBodyThatFallsThroughItOnce) {
  LongLevel w;
  ball(w.sim.scene(), "Faller", pieceAt(kFirst - 10) + glm::vec3(0, 8, 0), 0.5f).setTag("Faller");
  w.sim.game.seconds(3.0);
  EXPECT_EQ(w.journal, (Journal{"FarZone<-Faller"}));
  EXPECT_NEAR(w.sim.at("Faller").transform().position().y, topOf(kFirst - 10) + 0.5f, 0.02f) << "on the deck below";
}

TEST(LongLevel, APieceGameCodeMovesIsMetWhereItWentAndNotWhereItWas) {
  LongLevel w;
  ASSERT_EQ(w.downOnto(100), "Piece100");
  // Across the gap to between pieces 300 and 301, and up.
  w.sim.at("Lot0/Piece100").transform().setLocalPosition(pieceAt(300) + glm::vec3(kPitch / 2, 10, 0));
  w.sim.game.frames(2);
  EXPECT_EQ(w.downOnto(100), "") << "nothing is left where it was";
  EXPECT_EQ(w.downOnto(300, {kPitch / 2, 0, 0}), "Piece100");
  // A body dropped there lands on it.
  ball(w.sim.scene(), "Lander", pieceAt(300) + glm::vec3(kPitch / 2, 14, 0), 0.5f);
  w.sim.game.seconds(2.0);
  EXPECT_NEAR(w.sim.at("Lander").transform().position().y, pieceAt(300).y + 10 + 0.25f + 0.5f, 0.02f);
}
