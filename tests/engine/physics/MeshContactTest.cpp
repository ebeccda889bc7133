// A body's box or ball against a triangle-mesh deck: the check in front of
// Bullet's contact pass must never cost a contact Bullet would have made,
// and the body must still land and rest on the deck, on its roof too.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/internal/MeshContacts.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace physics_support;
using engine::physics::detail::boxClearOfTriangle;
using engine::physics::detail::checkMeshContactsFirst;

namespace {

constexpr float kPi = 3.14159265f;

// A stretch of deck as the track builds one: a closed slab 10 m wide and
// 0.8 m thick along z, climbing at `pitch` and banked at `bank` (radians),
// in rings every 2 m, its top through the origin's height at z = 0.
struct Deck {
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;
  explicit Deck(float pitch, float bank, int rings = 12) {
    for (int i = 0; i < rings; ++i) {
      const float z = -11.0f + 2.0f * static_cast<float>(i);
      const glm::vec3 centre(0.0f, z * std::tan(pitch), z);
      const glm::vec3 right(std::cos(bank), std::sin(bank), 0.0f), up(-std::sin(bank), std::cos(bank), 0.0f);
      for (const auto& [side, height] : {std::pair{-5.0f, 0.0f}, {5.0f, 0.0f}, {5.0f, -0.8f}, {-5.0f, -0.8f}})
        vertices.push_back(centre + right * side + up * height);
    }
    indices = physics_support::closedSlabIndices(rings);
  }
};

// A bare Bullet collision world holding the deck and a chassis (a compound of
// one box, as a body's colliders make it) or a ball, with or without the check.
struct Pair {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  std::vector<btScalar> v;
  std::vector<int> idx;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> mesh;
  btBoxShape box{btVector3(0.9f, 0.45f, 2.0f)};
  btCompoundShape chassis;
  btSphereShape sphere{0.5f};
  btCollisionObject deck, body;

  Pair(const Deck& d, bool checked, bool ball) {
    if (checked) checkMeshContactsFirst(dispatcher);
    for (const glm::vec3& p : d.vertices) v.insert(v.end(), {p.x, p.y, p.z});
    for (std::uint32_t i : d.indices) idx.push_back(static_cast<int>(i));
    array = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(idx.size() / 3), idx.data(), 3 * sizeof(int),
                                                         static_cast<int>(v.size() / 3), v.data(), 3 * sizeof(btScalar));
    mesh = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
    deck.setCollisionShape(mesh.get());
    world.addCollisionObject(&deck, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    chassis.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.3f, 0)), &box);
    body.setCollisionShape(ball ? static_cast<btCollisionShape*>(&sphere) : &chassis);
    world.addCollisionObject(&body);
  }

  // Every contact point found with the body at the pose, as text to compare.
  std::string contactsAt(const btTransform& pose) {
    body.setWorldTransform(pose);
    world.updateAabbs();
    world.performDiscreteCollisionDetection();
    std::string out;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      const btPersistentManifold* pm = dispatcher.getManifoldByIndexInternal(m);
      for (int c = 0; c < pm->getNumContacts(); ++c) {
        const btManifoldPoint& p = pm->getContactPoint(c);
        const btVector3 a = p.getPositionWorldOnA(), n = p.m_normalWorldOnB;
        char line[160];
        std::snprintf(line, sizeof line, "%a %a %a | %a %a %a | %a\n", a.x(), a.y(), a.z(), n.x(), n.y(), n.z(),
                      p.getDistance());
        out += line;
      }
    }
    return out;
  }
};

btTransform pose(float x, float height, float z, float roll, float pitch, float deckPitch, float bank) {
  // On the deck's top at (x, z), `height` above it along its up, tipped by roll and pitch.
  const glm::vec3 right(std::cos(bank), std::sin(bank), 0.0f), up(-std::sin(bank), std::cos(bank), 0.0f);
  const glm::vec3 onTop = glm::vec3(0.0f, z * std::tan(deckPitch), z) + right * x + up * height;
  btQuaternion q(btVector3(0, 0, 1), bank + roll);
  q *= btQuaternion(btVector3(1, 0, 0), -deckPitch + pitch);
  return btTransform(q, btVector3(onTop.x, onTop.y, onTop.z));
}

}  // namespace

// The same contact points, to the bit, whether the check runs or not: resting
// on its springs above the deck (nothing), dipping into it, sitting right at
// Bullet's contact reach, tipped onto a side, over the deck's edge and its
// end, on flat, climbing and banked decks, for the chassis and for a ball.
TEST(MeshContacts, TheCheckChangesNoContactBulletWouldMake) {
  struct Slope {
    float pitch, bank;
  };
  int touching = 0, poses = 0;
  for (const Slope s : {Slope{0, 0}, Slope{0.15f, 0}, Slope{0, 0.35f}, Slope{-0.2f, -0.5f}}) {
    const Deck d(s.pitch, s.bank);
    for (const bool ball : {false, true}) {
      Pair plain(d, false, ball), checked(d, true, ball);
      for (const float height : {0.8f, 0.45f, 0.31f, 0.2f, 0.15f, 0.12f, 0.1f, 0.07f, 0.05f, 0.03f, 0.0f, -0.05f, -0.3f})
        for (const float x : {0.0f, 3.9f, 4.6f, 5.4f})
          for (const float z : {0.0f, 9.5f, 11.3f})
            for (const float roll : {0.0f, 0.12f, kPi / 2, kPi})
              for (const float pitch : {0.0f, -0.3f}) {
                const btTransform at = pose(x, height, z, roll, pitch, s.pitch, s.bank);
                const std::string want = plain.contactsAt(at), got = checked.contactsAt(at);
                ASSERT_EQ(got, want) << "pitch " << s.pitch << " bank " << s.bank << (ball ? " ball" : " chassis")
                                     << " at height " << height << " x " << x << " z " << z << " roll " << roll
                                     << " pitch " << pitch;
                ++poses;
                touching += want.empty() ? 0 : 1;
              }
    }
  }
  // Both kinds of pose were there to compare.
  EXPECT_GT(touching, poses / 10);
  EXPECT_LT(touching, poses - poses / 10);
}

TEST(MeshContacts, ABoxIsClearOfATriangleOnlyWhenAnAxisSeparatesThem) {
  const btVector3 tri[3] = {btVector3(-5, 0, -1), btVector3(5, 0, -1), btVector3(0, 0, 3)};
  const btVector3 half(1, 0.5f, 2);
  const btMatrix3x3 level = btMatrix3x3::getIdentity();
  const btMatrix3x3 tipped(btQuaternion(btVector3(0, 0, 1), 0.5f));
  struct Case {
    const char* what;
    btVector3 centre;
    const btMatrix3x3* axes;
    btScalar gap;
    bool clear;
  };
  const Case cases[] = {
      {"riding 0.3 m above it", {0, 0.8f, 0}, &level, 0.1f, true},
      {"within the gap above it", {0, 0.55f, 0}, &level, 0.1f, false},
      {"resting on it", {0, 0.5f, 0}, &level, 0.0f, false},
      {"through it", {0, 0, 0}, &level, 0.0f, false},
      {"hanging 0.3 m under it", {0, -0.8f, 0}, &level, 0.1f, true},
      {"beside it, level with it", {0, 0, 5.2f}, &level, 0.1f, true},
      {"tipped until a corner reaches down to it", {0, 0.85f, 0}, &tipped, 0.1f, false},
      {"tipped, high enough to clear it", {0, 1.3f, 0}, &tipped, 0.1f, true},
  };
  for (const Case& c : cases) EXPECT_EQ(boxClearOfTriangle(c.centre, *c.axes, half, tri, c.gap), c.clear) << c.what;
}

// Through the engine: a box body dropped right way up, and one dropped on its
// roof, onto a banked mesh deck, each comes to rest on the deck's top.
TEST(MeshContacts, ABoxDroppedOnABankedMeshDeckRestsOnItOnItsWheelsOrItsRoof) {
  const float bank = 0.3f;
  const Deck d(0.0f, bank, 20);
  for (const bool onItsRoof : {false, true}) {
    SCOPED_TRACE(onItsRoof ? "on its roof" : "on its wheels");
    Sim sim([&](Scene& s) {
      auto& m = s.createObject("Deck").addComponent<MeshCollider>();
      m.vertices = d.vertices;
      m.indices = d.indices;
      GameObject& g = s.createObject("Box");
      const glm::vec3 up(-std::sin(bank), std::cos(bank), 0.0f);
      g.transform().setLocalPosition(up * 1.5f);
      g.transform().setLocalRotation(glm::angleAxis(bank + (onItsRoof ? kPi : 0.0f), glm::vec3(0, 0, 1)));
      g.addComponent<BoxCollider>().size = {1.8f, 0.9f, 4.0f};
      auto& rb = g.addComponent<Rigidbody>();
      rb.mass = 1500.0f;
      rb.continuousCollision = true;
    });
    sim.game.seconds(3.0);
    const GameObject& g = sim.at("Box");
    const glm::vec3 up(-std::sin(bank), std::cos(bank), 0.0f);
    // Its centre half its height above the deck's top, its own up along the deck's (or against it).
    EXPECT_NEAR(glm::dot(g.transform().position(), up), 0.45f, 0.05f);
    EXPECT_NEAR(glm::dot(g.transform().up(), up), onItsRoof ? -1.0f : 1.0f, 0.02f);
    EXPECT_LT(glm::length(sim.body("Box").linearVelocity()), 0.05f);
  }
}
