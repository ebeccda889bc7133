// Transforms: world placement through parents, and Euler angles both ways.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/core/Scene.h"
#include "tests/kit/TestGame.h"

namespace {
void expectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// top > mid > leaf, with a root of its own beside them.
struct Family {
  engine::Engine e;
  engine::Scene s{e, 0, "t"};
  engine::GameObject& top = s.createObject("top");
  engine::GameObject& mid = s.createObject("mid", &top);
  engine::GameObject& leaf = s.createObject("leaf", &mid);
  engine::GameObject& other = s.createObject("other");
};
}  // namespace

TEST(Transform, EulerAnglesRoundTrip) {
  const glm::vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 0, 0}, {0, 0, -45}, {10, 170, 20}, {-60, -120, 5}};
  for (const glm::vec3& e : cases) {
    const glm::vec3 back = engine::eulerFromQuat(engine::quatFromEuler(e));
    // Compare rotations, not numbers: equal rotations may have other angle triples.
    const glm::quat a = engine::quatFromEuler(e), b = engine::quatFromEuler(back);
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(Transform, PositiveYawTurnsForwardToTheRight) {
  const glm::vec3 f = engine::quatFromEuler({0, 90, 0}) * glm::vec3(0, 0, 1);
  expectNear(f, {1, 0, 0});
}

TEST(Transform, WorldPlacementComposesThroughParents) {
  engine::Engine e;
  engine::Scene s(e, 0, "t");
  engine::GameObject& parent = s.createObject("p");
  engine::GameObject& child = s.createObject("c", &parent);
  parent.transform().setLocalPosition({10, 0, 0});
  parent.transform().setLocalEulerAngles({0, 90, 0});
  parent.transform().setLocalScale(glm::vec3(2.0f));
  child.transform().setLocalPosition({0, 0, 1});
  expectNear(child.transform().position(), {12, 0, 0});
  expectNear(child.transform().forward(), {1, 0, 0});

  child.transform().setPosition({10, 5, 0});
  expectNear(child.transform().localPosition(), {0, 2.5f, 0});
  child.transform().setRotation(engine::quatFromEuler({0, 0, 0}));
  expectNear(child.transform().forward(), {0, 0, 1});
}

// The local matrix is kept between changes: a change after it was read shows at once.
TEST(Transform, LocalMatrixFollowsEveryChange) {
  engine::Engine e;
  engine::Scene s(e, 0, "t");
  engine::Transform& t = s.createObject("g").transform();
  EXPECT_EQ(t.localMatrix(), glm::mat4(1.0f));
  t.setLocalPosition({1, 2, 3});
  expectNear(glm::vec3(t.localMatrix()[3]), {1, 2, 3});
  t.setLocalScale({2, 2, 2});
  expectNear(glm::vec3(t.localMatrix() * glm::vec4(1, 0, 0, 1)), {3, 2, 3});
  t.setLocalEulerAngles({0, 90, 0});
  expectNear(glm::vec3(t.localMatrix() * glm::vec4(0, 0, 1, 1)), {3, 2, 3});
  expectNear(glm::vec3(t.localMatrix() * glm::vec4(0, 0, 1, 0)), {2, 0, 0});
}

// World placements are kept too: a change anywhere above, a new parent or the
// physics putting a parent where its body is shows in every one below.
TEST(Transform, WorldPlacementFollowsChangesAbove) {
  Family f;
  engine::GameObject &top = f.top, &mid = f.mid, &leaf = f.leaf, &other = f.other;
  leaf.transform().setLocalPosition({0, 0, 1});
  other.transform().setLocalPosition({0, 10, 0});
  expectNear(leaf.transform().position(), {0, 0, 1});  // read: now kept

  top.transform().setLocalPosition({5, 0, 0});
  expectNear(leaf.transform().position(), {5, 0, 1});
  top.transform().setLocalEulerAngles({0, 90, 0});
  expectNear(leaf.transform().position(), {6, 0, 0});
  expectNear(leaf.transform().forward(), {1, 0, 0});
  expectNear(glm::vec3(leaf.transform().worldMatrix()[3]), {6, 0, 0});

  mid.setParent(&other, false);
  expectNear(leaf.transform().position(), {0, 10, 1});
  expectNear(leaf.transform().forward(), {0, 0, 1});

  other.transform().followBody({0, 20, 0}, engine::quatFromEuler({0, -90, 0}));
  expectNear(leaf.transform().position(), {-1, 20, 0});
  expectNear(glm::vec3(leaf.transform().worldMatrix()[3]), {-1, 20, 0});
}

// What is worked out from a world placement can be kept while the count it
// was worked out at still reads the same: every change that moves the
// placement moves the count on, and nothing else does.
TEST(Transform, TheWorldVersionMovesOnWithEveryChangeThatMovesThePlacement) {
  Family f;
  engine::GameObject &top = f.top, &mid = f.mid, &leaf = f.leaf, &other = f.other;
  engine::GameObject& beside = f.s.createObject("beside", &top);
  const engine::Transform& t = leaf.transform();
  struct Step {
    const char* what;
    std::function<void()> change;
    bool moves;
  };
  const Step steps[] = {
      {"its own place", [&] { leaf.transform().setLocalPosition({0, 0, 1}); }, true},
      {"the same place again", [&] { leaf.transform().setLocalPosition({0, 0, 1}); }, false},
      {"a sibling of its parent", [&] { beside.transform().setLocalPosition({3, 0, 0}); }, false},
      {"an unrelated root", [&] { other.transform().setLocalPosition({0, 10, 0}); }, false},
      {"the top turned, twice before anyone looks",
       [&] {
         top.transform().setLocalEulerAngles({0, 90, 0});
         (void)mid.transform().worldMatrix();  // the parent read in between, the leaf not
         top.transform().setLocalEulerAngles({0, 45, 0});
       },
       true},
      {"its parent scaled", [&] { mid.transform().setLocalScale(glm::vec3(2.0f)); }, true},
      {"its parent under another", [&] { mid.setParent(&other, false); }, true},
      {"that one put where its body is", [&] { other.transform().followBody({0, 20, 0}, glm::quat(1, 0, 0, 0)); }, true},
      {"its old top moved", [&] { top.transform().setLocalPosition({-4, 0, 0}); }, false},
  };
  for (const Step& step : steps) {
    (void)t.worldMatrix();
    const std::uint32_t before = t.worldVersion();
    step.change();
    EXPECT_EQ(t.worldVersion() != before, step.moves) << step.what;
  }
}
