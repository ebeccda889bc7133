// Delayed calls, waiting routines and fixed steps under each time scale the
// game uses: 1 (playing), 0 (paused, help, consent) and 0.0001 (failure panels).
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Scene.h"
#include "tests/kit/TestGame.h"

using engine::GameObject;
using engine::Scene;

namespace {

// Notes the frame in which its delayed call or each step of its routine ran.
class Timed : public engine::Behaviour<Timed> {
 public:
  std::optional<std::uint64_t> calledAt;
  std::vector<std::uint64_t> steps;
  int repeats = 0;

  void Fire() { calledAt = engine().clock().frameCount(); }
  void Repeat() { ++repeats; }

  engine::Routine WaitGame(float s) {
    co_await engine::Seconds{s};
    steps.push_back(engine().clock().frameCount());
  }
  engine::Routine WaitReal(float s) {
    co_await engine::RealSeconds{s};
    steps.push_back(engine().clock().frameCount());
  }
  // Types one character per frame: the tiny real-time wait still lasts a frame.
  engine::Routine Typewriter(int chars) {
    for (int i = 0; i < chars; ++i) {
      steps.push_back(engine().clock().frameCount());
      co_await engine::RealSeconds{0.00001f};
    }
  }
};

struct Fixture {
  kit::TestGame game;
  Timed* timed = nullptr;
  Fixture() {
    game.engine().scenes().registerScene(0, "T", engine::SimpleSceneBuilder([this](Scene& s) {
      timed = &s.createObject("timed").addComponent<Timed>();
    }));
    game.engine().scenes().loadScene(0);
    game.frames(1);
  }
  std::uint64_t frame() { return game.engine().clock().frameCount(); }
};

struct ScaleCase {
  float scale;
  bool fires;  // within the frames a test can afford
};

class TimeScale : public ::testing::TestWithParam<ScaleCase> {};

}  // namespace

// 4 s on the game clock at 60 frames a second: the call lands in frame 240
// after scheduling at 1, the routine too; stopped or near-frozen clocks never
// get there (the near-frozen one would need 2.4 million frames).
TEST_P(TimeScale, DelayedCallAndRoutineWaitOnTheGameClock) {
  Fixture f;
  f.game.engine().clock().setTimeScale(GetParam().scale);
  const std::uint64_t start = f.frame();
  f.timed->invoke(&Timed::Fire, 4.0f);
  f.timed->startRoutine(f.timed->WaitGame(4.0f));
  f.game.frames(600);
  if (GetParam().fires) {
    ASSERT_TRUE(f.timed->calledAt.has_value());
    EXPECT_EQ(*f.timed->calledAt, start + 240);
    ASSERT_EQ(f.timed->steps.size(), 1u);
    EXPECT_EQ(f.timed->steps[0], start + 240);
  } else {
    EXPECT_FALSE(f.timed->calledAt.has_value());
    EXPECT_TRUE(f.timed->steps.empty());
    EXPECT_TRUE(f.timed->isInvoking(&Timed::Fire));
  }
}

TEST_P(TimeScale, RealTimeWaitsIgnoreTheScale) {
  Fixture f;
  f.game.engine().clock().setTimeScale(GetParam().scale);
  const std::uint64_t start = f.frame();
  f.timed->startRoutine(f.timed->WaitReal(1.0f));
  f.game.frames(120);
  ASSERT_EQ(f.timed->steps.size(), 1u);
  EXPECT_EQ(f.timed->steps[0], start + 60);
}

TEST_P(TimeScale, FixedStepsFollowScaledTime) {
  Fixture f;
  struct Counter : engine::Behaviour<Counter> {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  auto& c = f.game.find("timed")->addComponent<Counter>();
  f.game.engine().clock().setTimeScale(GetParam().scale);
  f.game.frames(600);
  EXPECT_EQ(c.steps, GetParam().scale == 1.0f ? 600 : 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, TimeScale,
                         ::testing::Values(ScaleCase{1.0f, true}, ScaleCase{0.0f, false}, ScaleCase{0.0001f, false}),
                         [](const auto& info) {
                           return info.param.scale == 1.0f   ? std::string("Playing")
                                  : info.param.scale == 0.0f ? std::string("Stopped")
                                                             : std::string("NearFrozen");
                         });

TEST(Timing, NearFrozenClockStillCreepsForward) {
  Fixture f;
  f.game.engine().clock().setTimeScale(0.0001f);
  const double before = f.game.engine().clock().time();
  f.game.frames(600);  // ten real seconds are a thousandth of a game second
  EXPECT_NEAR(f.game.engine().clock().time() - before, 0.001, 1e-6);
}

TEST(Timing, RealTimeWaitLastsAtLeastOneFrame) {
  Fixture f;
  f.game.engine().clock().setTimeScale(0.0f);
  const std::uint64_t start = f.frame();
  f.timed->startRoutine(f.timed->Typewriter(5));
  f.game.frames(10);
  EXPECT_EQ(f.timed->steps, (std::vector<std::uint64_t>{start, start + 1, start + 2, start + 3, start + 4}));
}

TEST(Timing, RoutineOfAComponentOnNoObjectIsRefused) {
  Timed loose;  // never added to an object
  EXPECT_EQ(loose.startRoutine(loose.Typewriter(3)), 0u);
  EXPECT_TRUE(loose.steps.empty()) << "the routine must not run up to its first wait";
}

TEST(Timing, RepeatingCallRunsOncePerIntervalAndStopsWhenCancelled) {
  Fixture f;
  f.timed->invokeRepeating(&Timed::Repeat, 0.5f, 0.25f);
  f.game.seconds(1.0);  // at 0.5 and 0.75 and 1.0
  EXPECT_EQ(f.timed->repeats, 3);
  f.timed->cancelInvoke(&Timed::Repeat);
  f.game.seconds(1.0);
  EXPECT_EQ(f.timed->repeats, 3);
  EXPECT_FALSE(f.timed->isInvoking(&Timed::Repeat));
}

TEST(Timing, CancelTakesOnlyTheNamedMethod) {
  Fixture f;
  f.timed->invoke(&Timed::Fire, 0.1f);
  f.timed->invokeRepeating(&Timed::Repeat, 0.1f, 0.1f);
  f.timed->cancelInvoke(&Timed::Repeat);
  f.game.seconds(0.5);
  EXPECT_TRUE(f.timed->calledAt.has_value());
  EXPECT_EQ(f.timed->repeats, 0);
}

TEST(Timing, HidingTheObjectStopsRoutinesButNotDelayedCalls) {
  Fixture f;
  f.timed->invoke(&Timed::Fire, 0.5f);
  f.timed->startRoutine(f.timed->WaitGame(0.5f));
  f.game.frames(10);
  f.timed->gameObject().setActive(false);
  f.game.seconds(1.0);
  EXPECT_TRUE(f.timed->calledAt.has_value());
  EXPECT_TRUE(f.timed->steps.empty());
  EXPECT_EQ(f.game.engine().scheduler().routineCount(), 0u);
  // Nor does showing it again revive the routine.
  f.timed->gameObject().setActive(true);
  f.game.seconds(1.0);
  EXPECT_TRUE(f.timed->steps.empty());
}

TEST(Timing, DestroyingTheObjectEndsItsCallsAndRoutines) {
  Fixture f;
  f.timed->invoke(&Timed::Fire, 0.5f);
  f.timed->startRoutine(f.timed->WaitGame(0.5f));
  f.game.engine().destroy(f.timed->gameObject());
  f.game.seconds(1.0);  // would crash under the sanitizer if either outlived the component
  EXPECT_EQ(f.game.engine().scheduler().routineCount(), 0u);
  EXPECT_EQ(f.game.engine().scheduler().callCount(), 0u);
}

TEST(Timing, RoutineThatHidesItsOwnObjectEndsSafely) {
  Fixture f;
  struct SelfHider : engine::Behaviour<SelfHider> {
    int after = 0;
    engine::Routine Run() {
      co_await engine::NextFrame{};
      gameObject().setActive(false);
      ++after;  // the routine finishes this resume, then is gone
      co_await engine::NextFrame{};
      ++after;
    }
  };
  auto& h = f.game.find("timed")->addComponent<SelfHider>();
  h.startRoutine(h.Run());
  f.game.frames(5);
  EXPECT_EQ(h.after, 1);
  EXPECT_EQ(f.game.engine().scheduler().routineCount(), 0u);
}

TEST(Timing, RoutineOnInactiveObjectDoesNotStart) {
  Fixture f;
  f.timed->gameObject().setActive(false);
  EXPECT_EQ(f.timed->startRoutine(f.timed->WaitGame(0.1f)), 0u);
  EXPECT_TRUE(f.game.logged("is not active"));
}

TEST(Timing, OneSlowFrameIsCappedAndItsFixedStepsAreNotLost) {
  engine::EngineConfig config;
  config.clock.fixedDelta = 1.0f / 64.0f;  // exact in binary, so the counts below are exact
  engine::Engine e(config);
  e.frame(0.2);  // a hitch below the cap: every step it owes runs, the rest carries over
  EXPECT_EQ(e.clock().fixedStepsDue(), 12);
  EXPECT_NEAR(e.clock().fixedAccumulator(), 0.2 - 12.0 / 64.0, 1e-9);
  e.frame(5.0);  // the app was suspended: the frame counts as the cap only
  EXPECT_NEAR(e.clock().time(), 0.2 + 0.25, 1e-9);
  EXPECT_EQ(e.clock().fixedStepsDue(), 16);
  EXPECT_NEAR(e.clock().unscaledTime(), 0.45, 1e-9);
}
