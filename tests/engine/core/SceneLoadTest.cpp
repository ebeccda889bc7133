// Loading scenes: immediate and asynchronous loads, held activation, what
// survives a load, and what goes with the old scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Scene.h"
#include "tests/engine/core/Recorder.h"
#include "tests/kit/TestGame.h"

using engine::BuildSteps;
using engine::GameObject;
using engine::Scene;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// A scene built in three parts, so an asynchronous load takes three frames.
BuildSteps buildInThreeParts(Scene& s, Journal* j) {
  s.createObject("part1");
  // Each yield ends one frame's share of an asynchronous build and reports the fraction built so
  // far. The load shows it scaled to 0.9, so 1/3 reads as 0.3 and 2/3 as 0.6.
  co_yield 1.0f / 3.0f;
  s.createObject("part2");
  co_yield 2.0f / 3.0f;
  // The recorder comes in the last part, so its Awake can be logged only after the whole scene is
  // built.
  s.createObject("part3").addComponent<Recorder>(*j, "level", false);
}

// Each test begins on the menu after its loading frame: the menu is awake but its Start is still
// to come. The builders hold a pointer to the fixture, so it must stay where it was constructed.
struct Fixture {
  Journal j;  // before the game: the engine's shutdown still writes to it
  kit::TestGame game;
  Fixture() {
    auto& scenes = game.engine().scenes();
    scenes.registerScene(1, "MainMenu", engine::SimpleSceneBuilder([this](Scene& s) {
      s.createObject("menu").addComponent<Recorder>(j, "menu", false);
    }));
    // The coroutine is a plain function that keeps its arguments in its own frame, so its later
    // steps do not rely on this lambda's captures.
    scenes.registerScene(2, "Gameplay", engine::SceneBuilder([this](Scene& s) { return buildInThreeParts(s, &j); }));
    scenes.loadScene(1);
    game.frames(1);
  }
  engine::SceneManager& scenes() { return game.engine().scenes(); }
};

}  // namespace

TEST(SceneLoad, ImmediateLoadSwapsScenesAtTheEndOfTheFrame) {
  Fixture f;
  EXPECT_EQ(f.scenes().activeSceneIndex(), 1);
  EXPECT_EQ(f.scenes().activeSceneName(), "MainMenu");
  f.scenes().loadScene("Gameplay");
  EXPECT_EQ(f.scenes().activeSceneIndex(), 1);  // not before the frame ends
  f.game.frames(1);
  EXPECT_EQ(f.scenes().activeSceneIndex(), 2);
  EXPECT_EQ(f.scenes().activeSceneName(), "Gameplay");
  EXPECT_NE(f.game.find("part3"), nullptr);
  EXPECT_EQ(f.game.find("menu"), nullptr);
  // The menu still gets its Start in the frame that asked for the load. It is then torn down
  // completely before the new scene wakes, and all three build parts run within that one frame.
  EXPECT_EQ(f.j, (Journal{"menu.Awake", "menu.OnEnable", "menu.Start", "menu.OnDisable", "menu.OnDestroy",
                          "level.Awake", "level.OnEnable"}));
}

TEST(SceneLoad, HeldAsyncLoadStopsAtNinetyPercentUntilActivationIsAllowed) {
  Fixture f;
  auto op = f.scenes().loadSceneAsync(2);
  ASSERT_TRUE(op);
  op->setAllowSceneActivation(false);
  std::vector<float> seen;
  for (int i = 0; i < 6; ++i) {
    // Read before the frame runs, so seen[i] is the progress after i frames.
    seen.push_back(op->progress());
    f.game.frames(1);
  }
  // Nothing is built at first, then the two yields give 0.3 and 0.6. The third frame finishes the
  // build, and progress stays at 0.9 while activation is held.
  const std::vector<float> expected{0.0f, 0.3f, 0.6f, 0.9f, 0.9f, 0.9f};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-6f) << "frame " << i;
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(f.scenes().activeSceneIndex(), 1);
  EXPECT_NE(f.game.find("menu"), nullptr);
  EXPECT_EQ(std::count(f.j.begin(), f.j.end(), "level.Awake"), 0);  // nothing of the new scene has woken

  op->setAllowSceneActivation(true);
  // The scene is already built, so a single frame is enough to swap it in.
  f.game.frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(f.scenes().activeSceneIndex(), 2);
  EXPECT_EQ(f.game.find("menu"), nullptr);
}

TEST(SceneLoad, UnheldAsyncLoadActivatesOnceBuilt) {
  Fixture f;
  auto op = f.scenes().loadSceneAsync("Gameplay");
  f.game.frames(2);
  EXPECT_EQ(f.scenes().activeSceneIndex(), 1);
  // The third frame both finishes the build and activates the scene; no extra frame lies between
  // them.
  f.game.frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(f.scenes().activeSceneIndex(), 2);
}

TEST(SceneLoad, SurvivorsKeepTheirStateAcrossLoads) {
  Fixture f;
  GameObject& ads = f.scenes().activeScene()->createObject("AdsManager");
  ads.addComponent<Recorder>(f.j, "ads", false);
  f.scenes().dontDestroyOnLoad(ads);
  engine::Ref<GameObject> ref(ads);
  f.scenes().loadScene(2);
  f.game.frames(1);
  f.scenes().loadScene(1);
  f.game.frames(1);
  ASSERT_TRUE(ref);
  EXPECT_EQ(f.game.find("AdsManager"), ref.get());
  // Two loads add no OnDisable, OnDestroy or second Start: the object moved out of the menu scene
  // before that scene was torn down.
  EXPECT_EQ(testing_support::only(f.j, "ads."), (Journal{"ads.Awake", "ads.OnEnable", "ads.Start"}));
}

TEST(SceneLoad, RoutinesOfTheOldSceneEndWithIt) {
  Fixture f;
  struct Looper : engine::Behaviour<Looper> {
    int* ticks = nullptr;
    engine::Routine Run() {
      while (true) {
        ++*ticks;
        co_await engine::NextFrame{};
      }
    }
  };
  int ticks = 0;
  auto& l = f.game.find("menu")->addComponent<Looper>();
  // Must be set before the routine starts, because startRoutine runs it at once up to its first
  // wait, and that part already increments through the pointer.
  l.ticks = &ticks;
  l.startRoutine(l.Run());
  f.scenes().loadScene(2);
  f.game.frames(1);
  // Taken after the swap, because the old scene still runs during the frame that replaces it and
  // may tick there.
  const int atSwitch = ticks;
  f.game.frames(5);
  EXPECT_EQ(ticks, atSwitch);
  EXPECT_EQ(f.game.engine().scheduler().routineCount(), 0u);
}

TEST(SceneLoad, UnknownScenesAreLoggedAndIgnored) {
  Fixture f;
  EXPECT_EQ(f.scenes().loadSceneAsync(9), nullptr);
  f.scenes().loadScene("Nowhere");
  // Gives a wrongly queued load the chance to happen before the active scene is checked.
  f.game.frames(1);
  EXPECT_EQ(f.scenes().activeSceneIndex(), 1);
  EXPECT_TRUE(f.game.logged("no scene with build index 9"));
  EXPECT_TRUE(f.game.logged("no scene named \"Nowhere\""));
}

TEST(SceneLoad, ReloadingTheActiveSceneBuildsItAfresh) {
  Fixture f;
  GameObject* before = f.game.find("menu");
  // The new name marks the old instance. After the reload this pointer refers to a destroyed
  // object, so the checks look objects up by name.
  before->setName("renamed");
  f.scenes().loadScene(f.scenes().activeSceneName());
  f.game.frames(1);
  EXPECT_NE(f.game.find("menu"), nullptr);
  EXPECT_EQ(f.game.find("renamed"), nullptr);
}

TEST(SceneLoad, ARootThatMovesToTheSurvivorsWhileWakingLeavesNoOtherRootAsleep) {
  Journal j;
  kit::TestGame game;
  struct Survivor : engine::Behaviour<Survivor> {
    // Takes this root out of the scene while the scene is still going through its roots to wake
    // them.
    void Awake() override { engine().scenes().dontDestroyOnLoad(gameObject()); }
  };
  game.engine().scenes().registerScene(3, "Wake", engine::SimpleSceneBuilder([&](Scene& s) {
    // The order matters: "ads" must wake first, because its departure shifts the roots behind it,
    // and a pass that simply moved on to the next position would skip "next".
    s.createObject("ads").addComponent<Survivor>();
    s.createObject("next").addComponent<Recorder>(j, "next", false);
  }));
  game.engine().scenes().loadScene(3);
  game.frames(1);
  EXPECT_EQ(j, (Journal{"next.Awake", "next.OnEnable"}));
  EXPECT_EQ(&game.find("ads")->scene(), &game.engine().scenes().persistentScene());
}
