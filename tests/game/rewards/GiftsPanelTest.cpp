// The free-gifts panel's two parts: a toggle opens a closed part by playing
// "gifts" forward from its start and closes an open one by playing it
// backward from its end, flipping the part's state at once.
#include <gtest/gtest.h>

#include "tests/game/rewards/MenuGiftsFixture.h"

namespace {

using giftsfixture::kPanelSeconds;
using giftsfixture::MenuGifts;

// One panel part as the tests drive it.
struct Part {
  const char* name;
  std::function<void()> toggle;
  std::function<float()> state;  // the part's normalizedTime field
  engine::anim::Animator* animator;
  int layer;  // the layer its "gifts" is on
  float closedY, openY;
  engine::GameObject* object;
  float y() const { return object->getComponent<engine::ui::RectTransform>()->anchoredPosition.y; }
  float played() const { return animator->normalizedTime(layer); }
};

std::vector<Part> parts(MenuGifts& m) {
  auto& a = *game::GiftsAnimation::instance;
  auto& b = *game::GiftsAnimation1::instance;
  return {
      {"GiftsAnimation", [&a] { a.OpenCloseGifts(); }, [&a] { return a.normalizedTime; }, a.animator.get(), 0,
       -200.0f, 200.0f, m.top},
      {"GiftsAnimation1", [&b] { b.OpenCloseGifts(); }, [&b] { return b.normalizedTime; }, b.animator.get(), 1,
       200.0f, -150.0f, m.bottom},
  };
}

TEST(GiftsPanel, EachPartTakesItsOwnAnimatorAtSceneStart) {
  MenuGifts m;
  ASSERT_TRUE(game::GiftsAnimation::instance && game::GiftsAnimation1::instance);
  EXPECT_EQ(game::GiftsAnimation::instance->animator.get(), m.top->getComponent<engine::anim::Animator>());
  EXPECT_EQ(game::GiftsAnimation1::instance->animator.get(), m.bottom->getComponent<engine::anim::Animator>());
  EXPECT_EQ(game::GiftsAnimation::instance->normalizedTime, 0.0f);
  EXPECT_EQ(game::GiftsAnimation1::instance->normalizedTime, 0.0f);
}

TEST(GiftsPanel, TogglesPlayGiftsForwardFromItsStartOrBackwardFromItsEnd) {
  struct Step {
    double runBefore;   // game seconds since the previous toggle
    float playedAfter;  // where "gifts" stands right after the toggle
    float multiplier;
    float state;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    double runAfter;
    float playedAtEnd;
    bool openAtEnd;
  };
  const Case cases[] = {
      {"open, then close once it is open", {{0.0, 0.0f, 1.0f, 1.0f}, {0.6, 1.0f, -1.0f, 0.0f}}, 0.6, 0.0f, false},
      // Mid-way, a toggle starts over from the recorded end: the part jumps
      // to fully open before it closes, and to closed before it reopens.
      {"close and reopen mid-way",
       {{0.0, 0.0f, 1.0f, 1.0f}, {0.25, 1.0f, -1.0f, 0.0f}, {0.1, 0.0f, 1.0f, 1.0f}},
       0.6,
       1.0f,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuGifts m;
    for (Part& p : parts(m)) {
      SCOPED_TRACE(p.name);
      for (const Step& s : c.steps) {
        m.game.seconds(s.runBefore);
        p.toggle();
        EXPECT_EQ(p.animator->current(p.layer), p.animator->state("gifts"));
        EXPECT_FLOAT_EQ(p.played(), s.playedAfter);
        EXPECT_FLOAT_EQ(p.y(), s.playedAfter == 0.0f ? p.closedY : p.openY);  // posed at once
        EXPECT_FLOAT_EQ(p.animator->getFloat("Multiplier"), s.multiplier);
        EXPECT_FLOAT_EQ(p.state(), s.state);
        m.game.frames(1);
        // It moves from the next frame on, at the speed of the parameter.
        const float step = engine::HeadlessRunner::kDefaultDelta / kPanelSeconds * s.multiplier;
        EXPECT_NEAR(p.played(), s.playedAfter + step, 1e-4f);
      }
      m.game.seconds(c.runAfter);
      EXPECT_FLOAT_EQ(p.played(), c.playedAtEnd);
      EXPECT_FLOAT_EQ(p.y(), c.openAtEnd ? p.openY : p.closedY);
      EXPECT_FLOAT_EQ(p.state(), c.openAtEnd ? 1.0f : 0.0f);
    }
  }
}

TEST(GiftsPanel, APartMovesOnlyItselfAndOnlyTheLayerThatHoldsGifts) {
  MenuGifts m;
  std::vector<Part> ps = parts(m);
  ps[1].toggle();
  m.game.seconds(0.2);
  EXPECT_GT(ps[1].played(), 0.0f);
  EXPECT_EQ(ps[1].animator->current(0), nullptr);  // its resting layer is left alone
  EXPECT_EQ(ps[0].animator->current(0), nullptr);  // the other part was not played
  EXPECT_FLOAT_EQ(ps[0].y(), ps[0].closedY);
  EXPECT_FLOAT_EQ(ps[0].state(), 0.0f);
}

TEST(GiftsPanel, TheSlideAndFadeRunOnTheGameClock) {
  MenuGifts m;
  Part p = parts(m)[0];
  p.toggle();
  m.game.seconds(0.25);
  const float halfway = p.played();
  EXPECT_NEAR(m.topImage->color.a, halfway, 1e-4f);  // fades in as it slides
  m.engine().clock().setTimeScale(0.0f);
  m.game.seconds(1.0);
  EXPECT_FLOAT_EQ(p.played(), halfway);
  m.engine().clock().setTimeScale(1.0f);
  m.game.seconds(0.5);
  EXPECT_FLOAT_EQ(p.played(), 1.0f);
  EXPECT_FLOAT_EQ(m.topImage->color.a, 1.0f);
}

}  // namespace
