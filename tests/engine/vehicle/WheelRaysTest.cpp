// The wheels' rays on a long mesh track: the triangles they keep from one step
// to the next must give the answers a fresh look at the world gives, on a far
// stretch, and after game code moves, hides or adds a piece under the jeep;
// a ray beyond what they keep still finds the deck.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/internal/BulletAccess.h"
#include "engine/vehicle/internal/WheelRaycaster.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace physics_support;
using engine::vehicle::WheelRaycaster;
namespace bullet = engine::physics::bullet;

namespace {

constexpr int kPieces = 60;
constexpr float kPieceLength = 40.0f;  // 2.4 km of track along +x
constexpr float kStep = 1.0f / 60.0f;
constexpr float kReach = 1.8f;  // as the controller asks for a jeep on 0.4 m springs and wheels

// The deck's top at x: it climbs and falls a little, piece by piece.
float topAt(float x) { return 3.0f * std::sin(x / 150.0f); }

// A piece of deck as the track builds one: a closed slab 10 m wide, 0.8 m
// thick, in rings every 2 m, following the top's height. Held hidden while it
// is filled: a collider reads its triangles when it joins the world.
void piece(Scene& s, const std::string& name, int i, float lift = 0.0f) {
  GameObject& g = s.createObject(name);
  g.setActive(false);
  auto& m = g.addComponent<MeshCollider>();
  const int rings = static_cast<int>(kPieceLength / 2.0f) + 1;
  for (int k = 0; k < rings; ++k) {
    const float x = kPieceLength * static_cast<float>(i) + 2.0f * static_cast<float>(k), y = topAt(x) + lift;
    for (const auto& [z, h] : {std::pair{-5.0f, 0.0f}, {5.0f, 0.0f}, {5.0f, -0.8f}, {-5.0f, -0.8f}})
      m.vertices.push_back({x, y + h, z});
  }
  m.indices = physics_support::closedSlabIndices(rings);
  g.setActive(true);
}

struct Hit {
  const void* object = nullptr;
  btScalar fraction = 0;
  btVector3 normal{0, 0, 0};
  bool operator==(const Hit&) const = default;
};

// The track and a jeep's chassis on it, in the physics tests' own world.
void buildTrack(Scene& s) {
  for (int i = 0; i < kPieces; ++i) piece(s, "Piece" + std::to_string(i), i);
  GameObject& jeep = s.createObject("Jeep");
  jeep.transform().setLocalPosition({10, 5, 0});
  jeep.addComponent<BoxCollider>().size = {1.8f, 0.9f, 4.0f};
  jeep.addComponent<Rigidbody>().mass = 1500.0f;
}

struct Track : physics_support::Sim {
  Rigidbody* rb;
  std::unique_ptr<WheelRaycaster> rays;

  Track() : Sim(buildTrack), rb(&body("Jeep")), rays(std::make_unique<WheelRaycaster>(world(), *bullet::bodyOf(*rb))) {}
  PhysicsWorld& physicsWorld() { return Sim::world(); }
  btDiscreteDynamicsWorld& world() { return bullet::worldOf(physicsWorld()); }

  // The jeep's chassis 0.9 m over the deck at x, nose along +x, moving at `speed` m/s.
  void placeAt(float x, float speed) {
    rb->teleport({x, topAt(x) + 0.9f, 0.0f}, glm::angleAxis(1.5707963f, glm::vec3(0, 1, 0)));
    rb->setLinearVelocity({speed, 0, 0});
  }

  static std::optional<Hit> cast(WheelRaycaster& r, const btVector3& from, const btVector3& to) {
    btVehicleRaycaster::btVehicleRaycasterResult out;
    void* object = r.castRay(from, to, out);
    if (!object) return std::nullopt;
    return Hit{object, out.m_distFraction, out.m_hitNormalInWorld};
  }

  // One step's sixteen rays, four substeps of four wheels, as the jeep moves
  // from x at `speed`: each the same as a fresh look gives, and on the deck
  // (or, where `expectDeck` is false, nothing at all).
  void step(float& x, float speed, bool expectDeck = true, float deckLift = 0.0f) {
    rays->newStep(kReach, kStep);
    for (int sub = 0; sub < 4; ++sub) {
      placeAt(x, speed);
      for (const auto& [dx, dz] : {std::pair{1.35f, -0.8f}, {1.35f, 0.8f}, {-1.35f, -0.8f}, {-1.35f, 0.8f}}) {
        const btVector3 from(x + dx, topAt(x + dx) + 0.8f, dz), to = from - btVector3(0, 0.9f, 0);
        WheelRaycaster fresh(world(), *bullet::bodyOf(*rb));
        fresh.newStep(kReach, kStep);
        const std::optional<Hit> kept = cast(*rays, from, to), looked = cast(fresh, from, to);
        ASSERT_EQ(kept, looked) << "at x " << x << ", wheel at " << dx << ", " << dz;
        ASSERT_EQ(kept.has_value(), expectDeck) << "at x " << x;
        if (kept) {
          EXPECT_NEAR(from.y() - 0.9f * kept->fraction, topAt(x + dx) + deckLift, 2e-3f) << "at x " << x;
        }
      }
      x += speed * kStep / 4.0f;
    }
  }
};

}  // namespace

TEST(WheelRays, EveryWheelFindsTheDeckAllAlongAFarStretch) {
  Track t;
  float x = kPieceLength * (kPieces - 6);  // 2.2 km out
  for (int s = 0; s < 240; ++s) t.step(x, 40.0f);  // across the seams of five pieces
  EXPECT_GT(x, kPieceLength * (kPieces - 6) + 150.0f);
}

TEST(WheelRays, SeeAPieceWhereGameCodeMovedIt) {
  Track t;
  float x = 1005.0f;
  for (int s = 0; s < 20; ++s) t.step(x, 5.0f);
  // Piece 25, under the jeep, goes up by 15 cm, within reach of what was kept.
  t.scene().find("Piece25")->transform().setLocalPosition({0, 0.15f, 0});
  t.game.frames(1);
  for (int s = 0; s < 20; ++s) t.step(x, 5.0f, true, 0.15f);
}

TEST(WheelRays, FindNothingWhereAPieceWasSwitchedOffAndTheOneSwitchedOnInItsPlace) {
  Track t;
  float x = 1010.0f;
  for (int s = 0; s < 10; ++s) t.step(x, 5.0f);
  t.scene().find("Piece25")->setActive(false);
  t.game.frames(1);
  for (int s = 0; s < 10; ++s) t.step(x, 5.0f, false);
  // A new piece in its place, 10 cm higher.
  piece(t.scene(), "Replacement", 25, 0.1f);
  t.game.frames(1);
  for (int s = 0; s < 10; ++s) t.step(x, 5.0f, true, 0.1f);
}

TEST(WheelRays, ARayBeyondWhatIsKeptStillFindsTheDeck) {
  Track t;
  float x = 600.0f;
  for (int s = 0; s < 5; ++s) t.step(x, 20.0f);
  // From over the jeep to under the deck 30 m ahead: out of any box kept around it.
  const btVector3 from(x, topAt(x) + 3.0f, 2.0f), to(x + 30.0f, topAt(x + 30.0f) - 1.0f, 2.0f);
  const std::optional<Hit> hit = Track::cast(*t.rays, from, to);
  const auto bullets = t.physicsWorld().raycast(bullet::toGlm(from), bullet::toGlm(to), t.rb);
  ASSERT_TRUE(hit.has_value());
  ASSERT_TRUE(bullets.has_value());
  EXPECT_NEAR(glm::distance(bullet::toGlm(from.lerp(to, hit->fraction)), bullets->point), 0.0f, 0.01f);
  EXPECT_GT(bullets->point.x, x + 15.0f) << "well beyond the jeep";
  // Put down on another stretch (a revival), it finds the deck there from the first step.
  x = 1900.0f;
  for (int s = 0; s < 5; ++s) t.step(x, 0.0f);
}
