// Finding a component by its type and a scene's extension by its type: the
// same answers as a dynamic_cast on every asking, whichever classes were
// asked about before (answers are remembered per class), for exact classes,
// shared bases, interfaces mixed in beside Component, and unrelated classes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "tests/kit/TestGame.h"

using engine::GameObject;
using engine::Scene;

namespace {

// A base several components share, itself a component.
class Gauge : public engine::Component {
 public:
  int reading = 0;
};
class Speedo : public engine::Behaviour<Speedo, Gauge> {};
class Clock : public engine::Behaviour<Clock, Gauge> {};
class Plain : public engine::Behaviour<Plain> {
 public:
  int value = 7;
};

// An interface that is no component, listed first: a component that is one
// starts elsewhere in the object than its Component part does.
class Labelled {
 public:
  virtual ~Labelled() = default;
  std::string label = "none";
};
class Badge : public Labelled, public engine::Behaviour<Badge> {
 public:
  int number = 0;
};

template <class Build>
void loadScene(kit::TestGame& game, Build build) {
  game.engine().scenes().registerScene(0, "Test", engine::SimpleSceneBuilder(build));
  game.engine().scenes().loadScene(0);
  game.frames(1);
}

struct Objects {
  GameObject* dash = nullptr;   // Plain, Speedo, Badge, Clock
  GameObject* bare = nullptr;   // Plain only
  GameObject* badge = nullptr;  // Badge only, with a child holding a Speedo and a Badge
};

Objects build(Scene& s) {
  Objects o;
  o.dash = &s.createObject("Dash");
  o.dash->addComponent<Plain>().value = 1;
  o.dash->addComponent<Speedo>().reading = 120;
  Badge& b = o.dash->addComponent<Badge>();
  b.label = "dash";
  b.number = 3;
  o.dash->addComponent<Clock>().reading = 12;
  o.bare = &s.createObject("Bare");
  o.bare->addComponent<Plain>().value = 2;
  o.badge = &s.createObject("Badge");
  Badge& top = o.badge->addComponent<Badge>();
  top.label = "top";
  top.number = 5;
  GameObject& child = s.createObject("Child", o.badge);
  child.addComponent<Speedo>().reading = 60;
  child.addComponent<Badge>().label = "child";
  return o;
}

}  // namespace

TEST(ComponentLookup, EachTypeFindsWhatADynamicCastFindsAskedInAnyOrder) {
  // The orders differ in which class each type is first asked about, so a
  // remembered answer from one class handed to another would show.
  const std::vector<std::vector<int>> orders = {{0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {2, 0, 4, 1, 3}};
  for (const auto& order : orders) {
    kit::TestGame game;
    Objects o;
    loadScene(game, [&](Scene& s) { o = build(s); });
    for (int round = 0; round < 3; ++round) {
      for (int which : order) {
        SCOPED_TRACE("round " + std::to_string(round) + ", check " + std::to_string(which));
        switch (which) {
          case 0:  // the exact class, first of several on the object
            ASSERT_NE(o.dash->getComponent<Plain>(), nullptr);
            EXPECT_EQ(o.dash->getComponent<Plain>()->value, 1);
            EXPECT_EQ(o.bare->getComponent<Plain>()->value, 2);
            EXPECT_EQ(o.badge->getComponent<Plain>(), nullptr);
            break;
          case 1:  // a shared base: the first component that is one
            ASSERT_NE(o.dash->getComponent<Gauge>(), nullptr);
            EXPECT_EQ(o.dash->getComponent<Gauge>()->reading, 120);
            EXPECT_EQ(o.dash->getComponent<Clock>()->reading, 12);
            EXPECT_EQ(o.bare->getComponent<Gauge>(), nullptr);
            break;
          case 2:  // a component whose Component part is not at its start
            ASSERT_NE(o.dash->getComponent<Badge>(), nullptr);
            EXPECT_EQ(o.dash->getComponent<Badge>()->number, 3);
            EXPECT_EQ(o.dash->getComponent<Badge>()->label, "dash");
            EXPECT_EQ(o.badge->getComponent<Badge>()->number, 5);
            EXPECT_EQ(o.bare->getComponent<Badge>(), nullptr);
            break;
          case 3:  // an interface beside Component: a cross-cast
            ASSERT_NE(o.dash->getComponent<Labelled>(), nullptr);
            EXPECT_EQ(o.dash->getComponent<Labelled>()->label, "dash");
            EXPECT_EQ(o.badge->getComponent<Labelled>()->label, "top");
            EXPECT_EQ(o.bare->getComponent<Labelled>(), nullptr);
            break;
          case 4: {  // everything below, in order
            std::vector<std::string> labels;
            for (Labelled* l : o.badge->getComponentsInChildren<Labelled>()) labels.push_back(l->label);
            EXPECT_EQ(labels, (std::vector<std::string>{"top", "child"}));
            std::vector<int> readings;
            for (Gauge* g : o.dash->getComponentsInChildren<Gauge>()) readings.push_back(g->reading);
            EXPECT_EQ(readings, (std::vector<int>{120, 12}));
            EXPECT_EQ(o.badge->getComponentInChildren<Speedo>()->reading, 60);
            EXPECT_TRUE(o.bare->getComponentsInChildren<Gauge>().empty());
            break;
          }
        }
      }
    }
  }
}

TEST(ComponentLookup, ADestroyedComponentIsPassedOverForTheNextOfItsKind) {
  kit::TestGame game;
  Objects o;
  loadScene(game, [&](Scene& s) { o = build(s); });
  ASSERT_EQ(o.dash->getComponent<Gauge>()->reading, 120);  // remembered: Speedo is a Gauge
  game.engine().destroy(*o.dash->getComponent<Speedo>());
  game.frames(1);  // a destroy waits for the end of the frame
  EXPECT_EQ(o.dash->getComponent<Speedo>(), nullptr);
  ASSERT_NE(o.dash->getComponent<Gauge>(), nullptr);
  EXPECT_EQ(o.dash->getComponent<Gauge>()->reading, 12) << "the clock is the first gauge left";
}

namespace {

struct Weather : engine::SceneExtension {
  explicit Weather(Scene&) {}
  int rain = 0;
};
struct Traffic : engine::SceneExtension {
  explicit Traffic(Scene&) {}
  int cars = 0;
};

}  // namespace

TEST(ComponentLookup, EachSceneExtensionIsMadeOnceAndFoundByItsOwnType) {
  kit::TestGame game;
  loadScene(game, [](Scene&) {});
  Scene* scene = game.engine().scenes().activeScene();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->findExtension<Weather>(), nullptr);
  scene->extension<Traffic>().cars = 4;
  EXPECT_EQ(scene->findExtension<Weather>(), nullptr) << "another type's extension is not this one";
  scene->extension<Weather>().rain = 9;
  EXPECT_EQ(&scene->extension<Weather>(), scene->findExtension<Weather>()) << "made once";
  EXPECT_EQ(scene->findExtension<Weather>()->rain, 9);
  EXPECT_EQ(scene->findExtension<Traffic>()->cars, 4);
}
