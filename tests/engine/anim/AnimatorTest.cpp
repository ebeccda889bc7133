// The animator: states played forward or backward from a normalized time at
// the speed of their parameter, on the game clock, stopping at either end.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/kit/TestGame.h"

using engine::GameObject;
using engine::Scene;
using namespace engine::anim;
using namespace engine::ui;

namespace {

// A panel part that slides 120 canvas units right and 60 up while it fades in
// and grows, over "gifts" (one second at speed 1, speed from "Multiplier").
struct Panel {
  kit::TestGame game;
  GameObject *part = nullptr, *icon = nullptr;
  Animator* animator = nullptr;
  Image* backdrop = nullptr;  // half clear of its own
  Text* label = nullptr;

  Panel(Ease ease = Ease::Linear) {
    game.engine().scenes().registerScene(0, "Menu", engine::SimpleSceneBuilder([this, ease](Scene& s) {
      GameObject& canvas = s.createObject("Canvas");
      canvas.addComponent<Canvas>();
      canvas.addComponent<RectTransform>().fillParent();
      part = &s.createObject("Gifts", &canvas);
      part->addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {300, 200});
      backdrop = &part->addComponent<Image>();
      backdrop->color.a = 0.5f;
      icon = &s.createObject("Icon", part);
      icon->addComponent<RectTransform>();
      label = &icon->addComponent<Text>();
      animator = &part->addComponent<Animator>();
      AnimState& gifts = animator->addState("gifts", 1.0f);
      gifts.speedParameter = "Multiplier";
      gifts.track("", Property::AnchoredPosition, {{0.0f, {0, 0, 0}}, {1.0f, {120, -60, 0}}}, ease);
      gifts.track("", Property::Alpha, {{0.0f, glm::vec3(0.0f)}, {1.0f, glm::vec3(1.0f)}}, ease);
      gifts.track("Icon", Property::LocalScale, {{0.0f, glm::vec3(0.5f)}, {0.5f, glm::vec3(1.5f)}, {1.0f, glm::vec3(1.0f)}});
      animator->addState("spin", 2.0f, 1).track("Icon", Property::LocalPosition, {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 8}}});
    }));
    game.engine().scenes().loadScene(0);
    game.frames(1);
  }
  float x() const { return part->getComponent<RectTransform>()->anchoredPosition.x; }
  float y() const { return part->getComponent<RectTransform>()->anchoredPosition.y; }
};

}  // namespace

TEST(Animator, PlaysFromTheGivenPointAtTheParametersSpeedAndStopsAtEitherEnd) {
  struct Case {
    float from, speed;
    int frames;  // at 1/60 s
    float time;  // normalized, where it then stands
  } cases[] = {
      {0.0f, 1.0f, 0, 0.0f},     // shown at once at its start
      {0.25f, 1.0f, 0, 0.25f},   // or wherever it was played from
      {0.0f, 1.0f, 30, 0.5f},
      {0.0f, 2.0f, 15, 0.5f},
      {0.0f, 0.5f, 30, 0.25f},
      {0.0f, 1.0f, 90, 1.0f},    // held at its end
      {1.0f, -1.0f, 30, 0.5f},   // backward from its end
      {1.0f, -1.0f, 90, 0.0f},   // clamped at its start
      {0.5f, 0.0f, 30, 0.5f},    // speed 0 stands still
      {-3.0f, 1.0f, 0, 0.0f},    // a start before 0 is its start
      {7.0f, -1.0f, 0, 1.0f},    // one past 1 its end
  };
  for (const Case& c : cases) {
    Panel p;
    p.animator->setFloat("Multiplier", c.speed);
    ASSERT_TRUE(p.animator->play("gifts", -1, c.from));
    p.game.frames(c.frames);
    SCOPED_TRACE(testing::Message() << "from " << c.from << " speed " << c.speed << " frames " << c.frames);
    EXPECT_NEAR(p.animator->normalizedTime(), c.time, 1e-4f);
    EXPECT_NEAR(p.x(), 120.0f * c.time, 1e-2f);
    EXPECT_NEAR(p.y(), -60.0f * c.time, 1e-2f);
    // The backdrop keeps its own half opacity as the track's full one.
    EXPECT_NEAR(p.backdrop->color.a, 0.5f * c.time, 1e-4f);
    EXPECT_NEAR(p.label->color.a, c.time, 1e-4f);
    EXPECT_EQ(p.animator->current()->name, "gifts");
  }
}

TEST(Animator, TracksOfSeveralKeysAndEasedOnesSampleBetweenTheirKeys) {
  struct Case {
    Ease ease;
    int frames;
    float x, iconScale;
  } cases[] = {
      {Ease::Linear, 15, 30.0f, 1.0f},          // a quarter: halfway to the middle key
      {Ease::Linear, 45, 90.0f, 1.25f},         // three quarters: halfway back down
      {Ease::InOut, 15, 120.0f * 0.15625f, 1.0f},  // smoothstep(0.25) of the way; the scale track is linear
      {Ease::InOut, 30, 60.0f, 1.5f},
  };
  for (const Case& c : cases) {
    Panel p(c.ease);
    p.animator->setFloat("Multiplier", 1.0f);
    p.animator->play("gifts");
    p.game.frames(c.frames);
    SCOPED_TRACE(testing::Message() << "frames " << c.frames);
    EXPECT_NEAR(p.x(), c.x, 1e-2f);
    EXPECT_NEAR(p.icon->transform().localScale().x, c.iconScale, 1e-4f);
  }
}

TEST(Animator, ToggledMidwayItRestartsFromTheOtherEndInTheOtherDirection) {
  Panel p;
  p.animator->setFloat("Multiplier", 1.0f);
  p.animator->play("gifts", -1, 0.0f);
  p.game.frames(20);
  EXPECT_NEAR(p.x(), 40.0f, 1e-2f);
  // Closing while it opens: played backward from the recorded end point.
  p.animator->setFloat("Multiplier", -1.0f);
  p.animator->play("gifts", -1, 1.0f);
  EXPECT_NEAR(p.x(), 120.0f, 1e-2f);
  p.game.frames(15);
  EXPECT_NEAR(p.x(), 90.0f, 1e-2f);
  p.game.frames(60);
  EXPECT_NEAR(p.x(), 0.0f, 1e-2f);
  EXPECT_NEAR(p.label->color.a, 0.0f, 1e-4f);
}

// Plays "gifts" from the start in its Update of the given frame.
class Opener : public engine::Behaviour<Opener> {
 public:
  Opener(Animator& a, std::uint64_t frame) : animator_(&a), frame_(frame) {}
  void Update() override {
    if (engine().clock().frameCount() == frame_) animator_->play("gifts");
  }

 private:
  Animator* animator_;
  std::uint64_t frame_;
};

TEST(Animator, APlayInAnyUpdateTakesItsFirstStepInTheNextFrame) {
  // Whether the component that plays updates before the animator or after it.
  for (bool before : {true, false}) {
    Panel p;
    p.animator->setFloat("Multiplier", 1.0f);
    const std::uint64_t at = p.game.engine().clock().frameCount() + 1;
    GameObject& host = before ? *p.part->parent() : *p.icon;
    host.addComponent<Opener>(*p.animator, at);
    p.game.frames(1);
    EXPECT_EQ(p.animator->normalizedTime(), 0.0f) << (before ? "before" : "after");
    p.game.frames(6);
    EXPECT_NEAR(p.animator->normalizedTime(), 0.1f, 1e-4f) << (before ? "before" : "after");
  }
}

TEST(Animator, RunsOnTheScaledGameClock) {
  struct Case {
    float timeScale;
    float time;  // after 30 frames
  } cases[] = {{1.0f, 0.5f}, {0.5f, 0.25f}, {0.0f, 0.0f}};
  for (const Case& c : cases) {
    Panel p;
    p.game.engine().clock().setTimeScale(c.timeScale);
    p.animator->setFloat("Multiplier", 1.0f);
    p.animator->play("gifts");
    p.game.frames(30);
    EXPECT_NEAR(p.animator->normalizedTime(), c.time, 1e-4f) << "time scale " << c.timeScale;
  }
}

TEST(Animator, AHeldStateLeavesWhatOthersSetAlone) {
  Panel p;
  p.animator->setFloat("Multiplier", 1.0f);
  p.animator->play("gifts");
  p.game.frames(70);
  ASSERT_NEAR(p.x(), 120.0f, 1e-2f);
  // Once it stands at its end, nothing is written: a layout that moves the part stays.
  p.part->getComponent<RectTransform>()->anchoredPosition.x = 10.0f;
  p.game.frames(5);
  EXPECT_EQ(p.x(), 10.0f);
}

TEST(Animator, LayersPlayTheirStatesSideBySide) {
  Panel p;
  p.animator->setFloat("Multiplier", 1.0f);
  p.animator->play("gifts");
  ASSERT_TRUE(p.animator->play("spin", -1, 0.0f));  // no parameter: speed 1, over two seconds
  p.game.frames(60);
  EXPECT_EQ(p.animator->current(0)->name, "gifts");
  EXPECT_EQ(p.animator->current(1)->name, "spin");
  EXPECT_NEAR(p.animator->normalizedTime(0), 1.0f, 1e-4f);
  EXPECT_NEAR(p.animator->normalizedTime(1), 0.5f, 1e-4f);
  EXPECT_NEAR(p.icon->transform().localPosition().z, 4.0f, 1e-3f);
}

TEST(Animator, AnUnknownStateOrAWrongLayerPlaysNothingAndSaysSo) {
  Panel p;
  EXPECT_FALSE(p.animator->play("gift"));
  EXPECT_FALSE(p.animator->play("gifts", 1, 0.5f));
  EXPECT_EQ(p.animator->current(0), nullptr);
  EXPECT_EQ(p.x(), 0.0f);
  EXPECT_TRUE(p.game.logged("no state 'gift'"));
  EXPECT_TRUE(p.game.logged("no state 'gifts' on layer 1"));
}

TEST(Animator, ACopyHasTheStatesAndAnimatesItsOwnParts) {
  Panel p;
  GameObject& copy = p.game.engine().instantiate(*p.part, p.part->parent());
  auto* a = copy.getComponent<Animator>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->current(), nullptr);  // the original's playing is not copied
  EXPECT_EQ(a->getFloat("Multiplier"), p.animator->getFloat("Multiplier"));
  a->setFloat("Multiplier", 1.0f);
  a->play("gifts");
  p.game.frames(30);
  EXPECT_NEAR(copy.getComponent<RectTransform>()->anchoredPosition.x, 60.0f, 1e-2f);
  EXPECT_NEAR(copy.find("Icon")->getComponent<Text>()->color.a, 0.5f, 1e-4f);
  EXPECT_EQ(p.x(), 0.0f);
  EXPECT_EQ(p.label->color.a, 1.0f);
}
