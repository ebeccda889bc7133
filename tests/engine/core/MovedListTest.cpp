// The moved list: every change of a transform puts the object and its subtree
// on its scene's list once, what the physics reads instead of looking at
// every collider. Objects destroyed or gone to another scene leave it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "tests/kit/TestGame.h"

using engine::GameObject;
using engine::MovedObject;
using engine::Scene;
using engine::Transform;

namespace {

// Root/Mid/Leaf with a Sibling beside Mid, in a scene that keeps a moved list.
struct Tree {
  kit::TestGame game;
  Scene* scene = nullptr;
  Tree() {
    game.engine().scenes().registerScene(0, "T", engine::SimpleSceneBuilder([this](Scene& s) {
      scene = &s;
      GameObject& root = s.createObject("Root");
      GameObject& mid = s.createObject("Mid", &root);
      s.createObject("Leaf", &mid);
      s.createObject("Sibling", &root);
      root.transform().setLocalPosition({1, 2, 3});
      s.trackMoves();
    }));
    game.engine().scenes().loadScene(0);
    game.frames(1);
    taken();  // whatever the build listed
  }
  GameObject& at(const std::string& path) { return *game.find(path); }
  // The names on the list, in order, and whether each was re-parented.
  std::vector<std::string> taken(std::vector<bool>* reparented = nullptr) {
    std::vector<MovedObject> list;
    scene->takeMoved(list);
    std::vector<std::string> names;
    for (const MovedObject& m : list) {
      names.push_back(m.object->name());
      if (reparented) reparented->push_back(m.reparented);
    }
    return names;
  }
};

using Names = std::vector<std::string>;

struct SetterCase {
  const char* name;
  std::function<void(Transform&)> change;
  bool moves;
};

class EverySetter : public ::testing::TestWithParam<SetterCase> {};

}  // namespace

TEST_P(EverySetter, ListsTheSubtreeOnceAndNothingElse) {
  Tree t;
  GetParam().change(t.at("Root/Mid").transform());
  GetParam().change(t.at("Root/Mid").transform());  // a second change before the list is read
  t.at("Root/Mid/Leaf").transform().rotate({0, 5, 0});
  const Names expected = GetParam().moves ? Names{"Mid", "Leaf"} : Names{"Leaf"};
  EXPECT_EQ(t.taken(), expected);
  // Read lists are cleared: the next change lists the object again.
  t.at("Root/Mid").transform().setLocalPosition({9, 9, 9});
  EXPECT_EQ(t.taken(), (Names{"Mid", "Leaf"}));
  EXPECT_TRUE(t.taken().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Setters, EverySetter,
    ::testing::Values(
        SetterCase{"LocalPosition", [](Transform& tr) { tr.setLocalPosition({0, 1, 0}); }, true},
        SetterCase{"LocalRotation", [](Transform& tr) { tr.setLocalRotation(engine::quatFromEuler({0, 30, 0})); }, true},
        SetterCase{"LocalScale", [](Transform& tr) { tr.setLocalScale({2, 2, 2}); }, true},
        SetterCase{"WorldPosition", [](Transform& tr) { tr.setPosition({4, 4, 4}); }, true},
        SetterCase{"WorldRotation", [](Transform& tr) { tr.setRotation(engine::quatFromEuler({10, 0, 0})); }, true},
        SetterCase{"EulerAngles", [](Transform& tr) { tr.setEulerAngles({0, 0, 45}); }, true},
        SetterCase{"LocalEulerAngles", [](Transform& tr) { tr.setLocalEulerAngles({0, 0, 45}); }, true},
        SetterCase{"Rotate", [](Transform& tr) { tr.rotate({0, 90, 0}); }, true},
        SetterCase{"SameValueAgain", [](Transform& tr) { tr.setLocalPosition(tr.localPosition()); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MovedList, FollowingABodyListsWhatRidesOnItNotTheObject) {
  Tree t;
  Transform& mid = t.at("Root/Mid").transform();
  mid.followBody({5, 0, 0}, engine::quatFromEuler({0, 90, 0}));
  EXPECT_EQ(t.taken(), (Names{"Leaf"}));
  EXPECT_NEAR(glm::length(mid.position() - glm::vec3(5, 0, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(std::abs(glm::dot(mid.rotation(), engine::quatFromEuler({0, 90, 0}))), 1.0f, 1e-6f);
}

TEST(MovedList, ReparentingListsTheSubtreeAsReparented) {
  Tree t;
  t.at("Root/Sibling").transform().setLocalPosition({0, 3, 0});
  for (bool keepWorld : {true, false}) {
    GameObject& mid = *t.game.find(keepWorld ? "Root/Mid" : "Root/Sibling/Mid");
    mid.setParent(keepWorld ? &t.at("Root/Sibling") : &t.at("Root"), keepWorld);
    std::vector<bool> reparented;
    const Names names = t.taken(&reparented);
    EXPECT_EQ(names, keepWorld ? (Names{"Sibling", "Mid", "Leaf"}) : (Names{"Mid", "Leaf"}));
    EXPECT_EQ(reparented, keepWorld ? (std::vector<bool>{false, true, true}) : (std::vector<bool>{true, true}));
  }
}

// A listed object destroyed before the list is read is not on it (ASan would
// catch a dangling entry), and the rest of the list keeps its order.
TEST(MovedList, DestroyedObjectsLeaveTheList) {
  Tree t;
  t.at("Root/Sibling").transform().setLocalPosition({0, 1, 0});
  t.at("Root/Mid").transform().setLocalPosition({0, 2, 0});
  t.game.engine().destroy(t.at("Root/Sibling"));
  t.game.engine().destroy(t.at("Root/Mid/Leaf"));
  t.game.frames(1);
  EXPECT_EQ(t.taken(), (Names{"Mid"}));
}

TEST(MovedList, ObjectsGoneToAnotherSceneLeaveTheList) {
  Tree t;
  t.at("Root/Mid").transform().setLocalPosition({0, 2, 0});
  t.at("Root/Sibling").transform().setLocalPosition({0, 1, 0});
  GameObject& mid = t.at("Root/Mid");
  mid.setParent(nullptr);
  t.game.engine().scenes().dontDestroyOnLoad(mid);
  EXPECT_EQ(t.taken(), (Names{"Sibling"}));
  // The survivors' scene keeps no list of its own until something reads one.
  mid.transform().setLocalPosition({7, 7, 7});
  std::vector<MovedObject> survivors;
  t.game.engine().scenes().persistentScene().takeMoved(survivors);
  EXPECT_TRUE(survivors.empty());
}

TEST(MovedList, AnUnwatchedSceneKeepsNoList) {
  engine::Engine e;
  Scene s(e, 0, "t");
  GameObject& g = s.createObject("g");
  g.transform().setLocalPosition({1, 0, 0});
  std::vector<MovedObject> list;
  s.takeMoved(list);
  EXPECT_TRUE(list.empty());
  s.trackMoves();
  g.transform().setLocalPosition({2, 0, 0});
  s.takeMoved(list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].object, &g);
}
