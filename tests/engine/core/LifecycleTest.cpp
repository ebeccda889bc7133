// Lifecycle order of components, activation, deferred destroy and copies.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/engine/core/Recorder.h"
#include "tests/kit/TestGame.h"

using engine::GameObject;
using engine::Scene;
using testing_support::Journal;
using testing_support::only;
using testing_support::Recorder;

namespace {

// Loads a one-off scene built by the function and runs the frame that activates it.
template <class Build>
void loadScene(kit::TestGame& game, Build build) {
  // Index 0 is free because each test builds its own game, so every caller can register its single
  // scene there.
  game.engine().scenes().registerScene(0, "Test", engine::SimpleSceneBuilder(build));
  game.engine().scenes().loadScene(0);
  // A load takes effect at the end of a frame, so on return the objects have had Awake and
  // OnEnable, while Start and the per-frame hooks wait for the next frame. The tests count their
  // frames from this state.
  game.frames(1);
}

// Records the engine's module hooks into the same journal, to check frame order.
class ModuleRecorder : public engine::EngineModule {
 public:
  explicit ModuleRecorder(Journal& j) : j_(j) {}
  void pollEvents(engine::Engine&) override { j_.push_back("module.pollEvents"); }
  void routePointers(engine::Engine&) override { j_.push_back("module.routePointers"); }
  void fixedStep(engine::Engine&, float) override { j_.push_back("module.fixedStep"); }
  void render(engine::Engine&) override { j_.push_back("module.render"); }
  void endFrame(engine::Engine&) override { j_.push_back("module.endFrame"); }

 private:
  Journal& j_;
};

// Puts one routine step and one repeating call into every frame after its first, which shows where
// the scheduler's work falls between the component hooks.
class Waiter : public engine::Behaviour<Waiter> {
 public:
  explicit Waiter(Journal& j) : j_(&j) {}
  void Start() override {
    startRoutine(Loop());
    // The interval equals one frame of the test game, which runs at 60 frames a second, so the
    // call comes due once per frame.
    invokeRepeating(&Waiter::Tick, 0.0f, 1.0f / 60.0f);
  }
  engine::Routine Loop() {
    while (true) {
      // Starting a routine runs it up to its first wait. Waiting before the note means the
      // starting frame logs no "routine", and each later frame logs one.
      co_await engine::NextFrame{};
      j_->push_back("routine");
    }
  }
  void Tick() { j_->push_back("call"); }

 private:
  Journal* j_;
};

// Frame hooks declared on an abstract base the concrete class leaves alone.
class Pulsing : public engine::Component {
 public:
  void Update() override { j_->push_back("pulse.Update"); }

 protected:
  // Null until the derived constructor sets it; Update writes through it without a check, so a
  // subclass has to fill it in before its first frame.
  Journal* j_ = nullptr;
};
// Naming Pulsing as the second argument puts it between Behaviour and Component, so Beacon
// inherits Update and declares only LateUpdate. The engine has to find both hooks.
class Beacon : public engine::Behaviour<Beacon, Pulsing> {
 public:
  explicit Beacon(Journal& j) { j_ = &j; }
  void LateUpdate() override { j_->push_back("beacon.LateUpdate"); }
};
// Only Start of its own: it still starts, once.
class Starter : public engine::Behaviour<Starter> {
 public:
  explicit Starter(Journal& j) : j_(&j) {}
  void Start() override { j_->push_back("starter.Start"); }

 private:
  Journal* j_;
};

}  // namespace

TEST(Lifecycle, EveryHookAClassHasRunsWhereverItIsDeclared) {
  Journal j;
  kit::TestGame game;
  loadScene(game, [&](Scene& s) {
    GameObject& g = s.createObject("g");
    g.addComponent<Beacon>(j);
    g.addComponent<Starter>(j);
  });
  game.frames(2);
  // The loading frame logs nothing. The first of the two frames gives Start, Update and
  // LateUpdate, the second only the last two. Starter was added after Beacon, yet its Start still
  // comes ahead of Beacon's Update.
  EXPECT_EQ(j, (Journal{"starter.Start", "pulse.Update", "beacon.LateUpdate", "pulse.Update", "beacon.LateUpdate"}));
}

TEST(Lifecycle, SceneStartRunsAwakeEnableThenStartBeforeTheFirstUpdate) {
  Journal j;  // before the game: the engine's shutdown still writes to it
  kit::TestGame game;
  loadScene(game, [&](Scene& s) {
    s.createObject("a").addComponent<Recorder>(j, "a");
    s.createObject("b").addComponent<Recorder>(j, "b");
  });
  // Each object finishes Awake and OnEnable before the next one begins, in creation order. No
  // Start appears yet.
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));

  j.clear();
  game.frames(1);
  // From here the order goes phase by phase, not object by object: both Starts, then both
  // FixedUpdates, and so on. At normal time scale a test frame owes exactly one fixed step, hence
  // one FixedUpdate each.
  EXPECT_EQ(j, (Journal{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                        "a.LateUpdate", "b.LateUpdate"}));
  j.clear();
  game.frames(1);
  // The second frame has no Start. Filtering on "a." leaves out the entries of "b", which
  // interleave with these.
  EXPECT_EQ(only(j, "a."), (Journal{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, FrameRunsItsPhasesInTheDocumentedOrder) {
  Journal j;  // before the game: the engine's shutdown still writes to it
  kit::TestGame game;
  ModuleRecorder module(j);
  loadScene(game, [&](Scene& s) {
    s.createObject("a").addComponent<Recorder>(j, "a");
    s.createObject("w").addComponent<Waiter>(j);
  });
  game.engine().addModule(module);
  game.frames(2);  // the first frame starts the waiter's routine and call
  j.clear();
  game.frames(1);
  // The module's fixedStep follows the components' FixedUpdate, so it works on what they changed
  // in the same step. Routines and delayed calls run after Update and before LateUpdate, so
  // LateUpdate sees their results.
  EXPECT_EQ(j, (Journal{"module.pollEvents", "module.routePointers", "a.FixedUpdate", "module.fixedStep", "a.Update",
                        "routine", "call", "a.LateUpdate", "module.render", "module.endFrame"}));
}

TEST(Lifecycle, ComponentOnInactiveObjectWaitsForActivation) {
  Journal j;  // before the game: the engine's shutdown still writes to it
  kit::TestGame game;
  GameObject* obj = nullptr;
  loadScene(game, [&](Scene& s) {
    GameObject& parent = s.createObject("parent");
    obj = &s.createObject("child", &parent);
    // The parent goes inactive before the recorder is added, so the component never sees an active
    // hierarchy during the build.
    parent.setActive(false);
    obj->addComponent<Recorder>(j, "c");
  });
  game.frames(3);
  EXPECT_TRUE(j.empty());
  // The child's own flag is still true; it is inactive only through its parent. That is why
  // switching the parent on is enough to wake it.
  EXPECT_FALSE(obj->activeInHierarchy());
  EXPECT_TRUE(obj->activeSelf());

  // Waking happens inside this call: the next check passes without a frame in between. Start still
  // waits for the following frame.
  obj->parent()->setActive(true);
  EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable"}));
  j.clear();
  game.frames(1);
  // Only the first entry is checked, since this recorder also logs the frame hooks that follow
  // Start.
  EXPECT_EQ(j.front(), "c.Start");
}

TEST(Lifecycle, HidingAndShowingRunsDisableAndEnableButAwakeAndStartOnce) {
  Journal j;  // before the game: the engine's shutdown still writes to it
  kit::TestGame game;
  GameObject* obj = nullptr;
  loadScene(game, [&](Scene& s) {
    obj = &s.createObject("o");
    // The false leaves out FixedUpdate, Update and LateUpdate, so the expected journal does not
    // depend on how many frames run.
    obj->addComponent<Recorder>(j, "o", false);
  });
  game.frames(1);
  obj->setActive(false);
  game.frames(2);
  obj->setActive(true);
  game.frames(1);
  EXPECT_EQ(j, (Journal{"o.Awake", "o.OnEnable", "o.Start", "o.OnDisable", "o.OnEnable"}));
}

TEST(Lifecycle, DisabledComponentGetsAwakeButNoEnableStartOrUpdate) {
  Journal j;  // before the game: the engine's shutdown still writes to it
  kit::TestGame game;
  Recorder* r = nullptr;
  loadScene(game, [&](Scene& s) {
    r = &s.createObject("o").addComponent<Recorder>(j, "o");
    // Disabled while the scene is still being built, before anything wakes. Awake depends on the
    // object being active, OnEnable and Start also on the component being enabled.
    r->setEnabled(false);
  });
  game.frames(2);
  EXPECT_EQ(j, (Journal{"o.Awake"}));
  r->setEnabled(true);
  game.frames(1);
  // The journal was not cleared, so the Awake at the front is the one from loading; enabling adds
  // no second one.
  EXPECT_EQ(j, (Journal{"o.Awake", "o.OnEnable", "o.Start", "o.FixedUpdate", "o.Update", "o.LateUpdate"}));
}

TEST(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndEndsReferences) {
  Journal j;  // before the game: the engine's shutdown still writes to it
  kit::TestGame game;
  GameObject* victim = nullptr;
  struct Killer : engine::Behaviour<Killer> {
    // A Ref reads as null once its object is gone, so Update can run in later frames without
    // touching a destroyed target.
    engine::Ref<GameObject> target;
    Journal* j = nullptr;
    void Update() override {
      if (GameObject* t = target.get()) {
        engine().destroy(*t);
        // Still there for the rest of this frame.
        j->push_back(t->name() + " still here");
      }
    }
  };
  loadScene(game, [&](Scene& s) {
    auto& k = s.createObject("killer").addComponent<Killer>();
    victim = &s.createObject("victim");
    // The recorder sits two levels below the victim, so its OnDisable and OnDestroy show that the
    // destroy reaches the whole subtree.
    s.createObject("grandchild", &s.createObject("child", victim)).addComponent<Recorder>(j, "g", false);
    k.target = victim;
    k.j = &j;
  });
  engine::Ref<GameObject> ref(victim);
  j.clear();
  game.frames(1);
  // Start runs ahead of the killer's Update, and the teardown comes after it at the end of the
  // same frame.
  EXPECT_EQ(j, (Journal{"g.Start", "victim still here", "g.OnDisable", "g.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(game.find("victim"), nullptr);
  EXPECT_NE(game.find("killer"), nullptr);
}

TEST(Lifecycle, TimedDestroyFollowsTheGameClock) {
  kit::TestGame game;
  GameObject* obj = nullptr;
  loadScene(game, [&](Scene& s) { obj = &s.createObject("o"); });
  engine::Ref<GameObject> ref(obj);
  game.engine().destroy(*obj, 1.0f);
  game.engine().clock().setTimeScale(0.0f);
  // Two real seconds pass with the game clock stopped, twice the delay, and the object stays.
  game.frames(120);
  EXPECT_TRUE(ref);
  game.engine().clock().setTimeScale(1.0f);
  // 59 frames are 59/60 of a game second, just short of the delay. The two frames after that reach
  // 61/60, which leaves room for rounding at the 60th.
  game.frames(59);
  EXPECT_TRUE(ref);
  game.frames(2);
  EXPECT_FALSE(ref);
}

TEST(Lifecycle, InstantiateCopiesTheSubtreeAndStartsOnlyTheCopy) {
  Journal j;  // before the game: the engine's shutdown still writes to it
  kit::TestGame game;
  GameObject* tmpl = nullptr;
  loadScene(game, [&](Scene& s) {
    tmpl = &s.createObject("coin");
    tmpl->setTag("coin");
    tmpl->transform().setLocalPosition({1, 2, 3});
    GameObject& hidden = s.createObject("sparkle", tmpl);
    hidden.setActive(false);
    hidden.addComponent<Recorder>(j, "sparkle", false);
    tmpl->addComponent<Recorder>(j, "coin", false);
  });
  // Drops the template's own Awake and OnEnable, so what follows can come only from the copy,
  // whose recorders write to the same journal.
  j.clear();
  GameObject& copy = game.engine().instantiate(*tmpl);
  EXPECT_EQ(j, (Journal{"coin.Awake", "coin.OnEnable"}));  // the hidden child is not woken
  EXPECT_EQ(copy.tag(), "coin");
  EXPECT_EQ(copy.transform().localPosition(), glm::vec3(1, 2, 3));
  ASSERT_EQ(copy.childCount(), 1u);
  EXPECT_FALSE(copy.child(0)->activeSelf());
  // The copy has a component of its own; sharing the template's would tie the two objects
  // together.
  EXPECT_NE(copy.child(0)->getComponent<Recorder>(), tmpl->child(0)->getComponent<Recorder>());
  // The template is a live object in the scene and counts too, so the total is two.
  EXPECT_EQ(game.engine().findAllWithTag("coin").size(), 2u);
}

TEST(Lifecycle, FindByTagAndNameSeeOnlyActiveObjectsInHierarchyOrder) {
  kit::TestGame game;
  loadScene(game, [&](Scene& s) {
    GameObject& levels = s.createObject("levels");
    for (int i = 0; i < 3; ++i) {
      GameObject& track = s.createObject("track" + std::to_string(i), &levels);
      s.createObject("Start", &track).setTag("Carpos");
      // Only track1 stays active. The three "Start" objects share a name and a tag and are active
      // themselves, so their parent's state alone decides which one a search may return.
      track.setActive(i == 1);
    }
  });
  GameObject* pos = game.engine().findWithTag("Carpos");
  ASSERT_NE(pos, nullptr);
  EXPECT_EQ(pos->parent()->name(), "track1");
  EXPECT_EQ(game.engine().find("track1"), pos->parent());
  EXPECT_EQ(game.engine().find("track0"), nullptr);  // inactive
  EXPECT_NE(game.find("levels/track0/Start"), nullptr);  // the kit's path lookup sees inactive objects
  EXPECT_EQ(game.engine().find("levels/track1/Start"), pos);
}

TEST(Lifecycle, ReparentingKeepsTheWorldPositionAndRefusesCycles) {
  kit::TestGame game;
  GameObject *a = nullptr, *b = nullptr;
  loadScene(game, [&](Scene& s) {
    a = &s.createObject("a");
    b = &s.createObject("b", a);
  });
  a->transform().setLocalPosition({10, 0, 0});
  b->transform().setLocalPosition({1, 0, 0});
  // The world position is kept by default: b stood at 10 + 1 = 11, and without a parent that
  // becomes its local position. Going back under a gives 11 - 10 = 1.
  b->setParent(nullptr);
  EXPECT_NEAR(b->transform().localPosition().x, 11.0f, 1e-5f);
  b->setParent(a);
  EXPECT_NEAR(b->transform().localPosition().x, 1.0f, 1e-5f);
  a->setParent(b);  // a cycle: refused
  // The refused call changes nothing: a is still a root, and the reason goes to the log instead of
  // being thrown.
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_TRUE(game.logged("cannot go under its own descendant"));
}
