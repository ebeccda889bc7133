// The stand-alone loading screen: where its caption, bar, fill and percentage
// go in pixel and normalized mode, the bar position kept on screen, the
// percentage's rounding, and its life on a small scene of two: a tap starts
// the load (a further tap starts it again), the screen comes along into the
// new scene, shows 100% and is gone startDelay seconds later.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/startup/LoadLevelOnClick.h"
#include "game/startup/LoadingComponent.h"
#include "tests/kit/TestGame.h"

namespace {

using engine::ui::Rect;
using game::LoadingComponent;

// The text names the case and the part, since a failure inside a table loop would otherwise not
// tell which row it came from.
void expectRect(const Rect& got, Rect want, const std::string& what) {
  EXPECT_FLOAT_EQ(got.x, want.x) << what;
  EXPECT_FLOAT_EQ(got.y, want.y) << what;
  EXPECT_FLOAT_EQ(got.w, want.w) << what;
  EXPECT_FLOAT_EQ(got.h, want.h) << what;
}

// Checks the layout as plain arithmetic. In the row "pixels inset" the bar keeps 30 pixels free on
// both sides, 854 - 2 * 30 = 794, the fill is half of that, 397, and the caption sits at 854 / 2 =
// 427 and 400 - 20 = 380. In normalized mode the position is scaled first, 0.1 * 1280 = 128 and
// 0.8 * 720 = 576, and then the same inset gives 1280 - 2 * 128 = 1024.
TEST(LoadingScreenLayout, BarCaptionAndFillInPixelAndNormalizedMode) {
  struct Case {
    const char* name;
    bool normalized;
    // Pixels or fractions of the screen, depending on normalized. The height below stays in pixels
    // in both modes: 25 remains 25 on a 720 high screen.
    glm::vec2 position;
    float height;
    int w, h;
    float progress;
    bool done;
    Rect bar, caption;
    // Only the width is listed, because the fill shares the bar's corner and height.
    float fillWidth;
  };
  const Case cases[] = {
      // Defaults: the whole width at the top; the caption 20 above while loading, 50 once done.
      {"defaults loading", false, {0, 0}, 25, 1280, 720, 0.25f, false, {0, 0, 1280, 25}, {640, -20, 50, 50}, 320},
      {"defaults done", false, {0, 0}, 25, 1280, 720, 1.0f, true, {0, 0, 1280, 25}, {640, -50, 50, 50}, 1280},
      {"pixels inset", false, {30, 400}, 40, 854, 480, 0.5f, false, {30, 400, 794, 40}, {427, 380, 50, 50}, 397},
      {"odd width: integer half", false, {10, 300}, 25, 853, 480, 0.0f, false, {10, 300, 833, 25}, {426, 280, 50, 50}, 0},
      // Fractions of the screen: 10 % in from both sides at 80 % of the height; 50 above in both states.
      {"normalized loading", true, {0.1f, 0.8f}, 25, 1280, 720, 0.5f, false, {128, 576, 1024, 25}, {640, 526, 50, 50},
       512},
      {"normalized done", true, {0.1f, 0.8f}, 25, 1280, 720, 1.0f, true, {128, 576, 1024, 25}, {640, 526, 50, 50}, 1024},
      {"normalized portrait", true, {0.25f, 0.5f}, 30, 480, 854, 0.75f, false, {120, 427, 240, 30}, {240, 377, 50, 50},
       180},
  };
  for (const Case& c : cases) {
    LoadingComponent l;
    l.normalized = c.normalized;
    l.loadingBarPosition = c.position;
    l.loadingBarHeight = c.height;
    // Screen size, progress and the done state all come in as arguments, so a bare component
    // without engine or scene is enough here.
    const game::LoadingLayout out = l.layout(c.w, c.h, c.progress, c.done);
    expectRect(out.bar, c.bar, std::string(c.name) + ": bar");
    expectRect(out.caption, c.caption, std::string(c.name) + ": caption");
    expectRect(out.fill, {c.bar.x, c.bar.y, c.fillWidth, c.bar.h}, std::string(c.name) + ": fill");
  }
}

// Eighths are exact in binary, so these are true ties: 0.125 gives 12.5 and rounds down to the
// even 12, while 0.375 gives 37.5 and rounds up to the even 38. Rounding halves upwards would show
// 13% and 63% for 0.125 and 0.625.
TEST(LoadingScreenLayout, PercentageRoundsHalfToEvenAndCanBeSwitchedOff) {
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0%"},     {0.125f, "12%"}, {0.375f, "38%"}, {0.625f, "62%"}, {0.875f, "88%"},
      {0.126f, "13%"},  {0.5f, "50%"},   {0.9f, "90%"},   {1.0f, "100%"}, {0.0049f, "0%"},
  };
  LoadingComponent l;
  for (auto [p, want] : cases) {
    const game::LoadingLayout out = l.layout(1280, 720, p, false);
    EXPECT_TRUE(out.percentage);
    EXPECT_EQ(out.percentText, want) << "progress " << p;
  }
  l.showProgressPercentage = false;
  EXPECT_FALSE(l.layout(1280, 720, 0.5f, false).percentage);

  // The rounding on its own, with ties on both sides of even numbers: 98.5 goes down to 98 and
  // 99.5 up to 100. 2.49 and 2.51 show that only an exact half is treated this way.
  const std::pair<float, int> halves[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4},   {99.5f, 100},
                                          {98.5f, 98}, {2.49f, 2}, {2.51f, 3}, {100.0f, 100}};
  for (auto [v, want] : halves) EXPECT_EQ(game::roundHalfToEven(v), want) << v;
}

// Scene 0 carries the screen on object "Loader"; scene 1 "Next" takes a few frames to build.
struct TwoScenes {
  kit::TestGame game;
  // The builder yields one time fewer than this, with progress 1/8 up to 7/8, so the load spans
  // several frames and a test can watch it under way.
  static constexpr int kNextBuildSteps = 8;

  // configure changes the component after the defaults below are set, so a test's values win. The
  // builder captures it by value because it is kept by the engine and runs after this argument is
  // gone.
  explicit TwoScenes(std::function<void(LoadingComponent&)> configure = {}) {
    engine::Engine& e = game.engine();
    e.scenes().registerScene(0, "Start", engine::SimpleSceneBuilder([configure](engine::Scene& s) {
                               s.createObject("StartRoot");
                               engine::GameObject& loader = s.createObject("Loader");
                               loader.addComponent<game::LoadLevelOnClick>();
                               auto& l = loader.addComponent<LoadingComponent>();
                               l.levelName = "Next";
                               l.backgroundImage = "roundrect";
                               l.loadingTextColor = {1, 1, 1, 1};
                               if (configure) configure(l);
                             }));
    e.scenes().registerScene(1, "Next", engine::SceneBuilder([](engine::Scene& s) -> engine::BuildSteps {
                               s.createObject("NextRoot");
                               // Each yield hands control back with the progress so far; the end
                               // of the coroutine, not a yield of 1, finishes the build.
                               for (int i = 1; i < kNextBuildSteps; ++i)
                                 co_yield static_cast<float>(i) / static_cast<float>(kNextBuildSteps);
                             }));
    e.scenes().loadScene(0);
    // Lets the start scene come up, so a test finds the loader in place as soon as the fixture is
    // constructed.
    game.frames(2);
  }
  engine::Engine& e() { return game.engine(); }
  // Looks the object up anew on each call, since the screen destroys itself at the end and a kept
  // pointer would dangle. Null means the screen is gone.
  LoadingComponent* loader() {
    engine::GameObject* g = game.find("Loader");
    return g ? g->getComponent<LoadingComponent>() : nullptr;
  }
  // The drawn parts hang below a screen object under the loader, so they are found by path and
  // come along with it into the new scene.
  engine::GameObject* part(const char* name) {
    return game.find(std::string("Loader/") + LoadingComponent::kScreenName + "/" + name);
  }
  // Gives an empty string when the part is missing, has no text or is inactive, so a percentage
  // that is hidden reads the same as none at all.
  std::string percentShown() {
    engine::GameObject* g = part("Percent");
    auto* t = g ? g->getComponent<engine::ui::Text>() : nullptr;
    return t && g->activeInHierarchy() ? t->text : "";
  }
  void tap() { game.clickAt(400, 300); }
};

TEST(LoadingScreen, NothingIsDrawnUntilATapStartsTheLoad) {
  TwoScenes t;
  ASSERT_NE(t.loader(), nullptr);
  EXPECT_EQ(t.loader()->asy, nullptr);
  ASSERT_NE(t.part("Background"), nullptr);
  EXPECT_FALSE(t.part("Background")->activeInHierarchy());
  // Thirty idle frames show that time alone never starts the load.
  t.game.frames(30);
  EXPECT_FALSE(t.e().scenes().loadPending());

  t.tap();
  LoadingComponent* l = t.loader();
  ASSERT_NE(l->asy, nullptr);
  EXPECT_TRUE(t.e().scenes().loadPending());
  EXPECT_TRUE(t.part("Background")->activeInHierarchy());
  EXPECT_EQ(t.part("Background")->getComponent<engine::ui::Image>()->sprite, "roundrect");
  EXPECT_EQ(l->transform().position(), glm::vec3(0, 0, 100));
  // The loader itself is shrunk to nothing, yet the parts below it must still report their full
  // size in screen pixels, as the next checks require.
  EXPECT_EQ(l->transform().localScale(), glm::vec3(0));
  // The background covers the screen exactly; the bar lies at the top in screen pixels.
  const Rect back = t.part("Background")->getComponent<engine::ui::RectTransform>()->screenRect();
  expectRect(back, {0, 0, 1280, 720}, "background");
  const Rect bar = t.part("EmptyBar")->getComponent<engine::ui::RectTransform>()->screenRect();
  expectRect(bar, {0, 0, 1280, 25}, "empty bar");
  EXPECT_EQ(t.part("Caption")->getComponent<engine::ui::Text>()->text, "Loading Now...");
}

TEST(LoadingScreen, ComesAlongIntoTheNewSceneShowsFullAndGoesAfterStartDelay) {
  TwoScenes t;
  t.tap();
  std::vector<int> percents;
  ASSERT_TRUE(t.game.runner().until(
      [&] {
        // Skips frames without a percentage, because std::stoi throws on an empty string. On "38%"
        // it stops at the sign and gives 38.
        if (t.loader() && !t.percentShown().empty()) percents.push_back(std::stoi(t.percentShown()));
        return t.e().scenes().activeSceneIndex() == 1;
      },
      60));
  // Ensures that the comparison below has several steps to look at; with one sample or none it
  // would pass without checking anything.
  ASSERT_GE(percents.size(), 3u);
  for (std::size_t i = 1; i < percents.size(); ++i) EXPECT_GE(percents[i], percents[i - 1]);
  EXPECT_NE(t.game.find("NextRoot"), nullptr);
  EXPECT_EQ(t.game.find("StartRoot"), nullptr);

  // The first drawing pass that sees the load done is in the frame after the swap.
  t.game.frames(1);
  ASSERT_NE(t.loader(), nullptr) << "the screen did not survive the scene change";
  EXPECT_EQ(t.percentShown(), "100%");
  const Rect fill = t.part("Fill")->getComponent<engine::ui::RectTransform>()->screenRect();
  EXPECT_FLOAT_EQ(fill.w, 1280.0f);
  // The delay is counted from the frame that shows 100%, not from the scene swap one frame
  // earlier.
  const double seen = t.e().clock().time();
  ASSERT_TRUE(t.game.runner().until([&] { return t.loader() == nullptr; }, 200));
  const double dt = t.game.runner().delta();
  // The screen can only go on a frame boundary, so the measured time may be off by up to one
  // frame.
  EXPECT_NEAR(t.e().clock().time() - seen, 1.0, dt) << "default startDelay is one second";
}

TEST(LoadingScreen, StartDelayIsTheSettingAndPercentageCanBeLeftOut) {
  TwoScenes t([](LoadingComponent& l) {
    l.startDelay = 2.5f;
    l.showProgressPercentage = false;
  });
  t.tap();
  // Waits on the operation itself, as there is no percentage to read in this test; the extra frame
  // afterwards lets the drawing see that it is done.
  ASSERT_TRUE(t.game.runner().until([&] { return t.loader() && t.loader()->asy && t.loader()->asy->isDone(); }, 60));
  t.game.frames(1);
  EXPECT_EQ(t.percentShown(), "");
  EXPECT_TRUE(t.part("Caption")->activeInHierarchy());
  EXPECT_TRUE(t.part("EmptyBar")->activeInHierarchy());
  EXPECT_TRUE(t.part("Fill")->activeInHierarchy());
  const double seen = t.e().clock().time();
  // The longer delay needs more frames than the default second, hence the higher limit.
  ASSERT_TRUE(t.game.runner().until([&] { return t.loader() == nullptr; }, 400));
  EXPECT_NEAR(t.e().clock().time() - seen, 2.5, t.game.runner().delta());
}

TEST(LoadingScreen, AFurtherTapStartsTheLoadAgainAndTheScreenFollowsIt) {
  TwoScenes t;
  t.tap();
  t.game.frames(3);
  // Holding a share of the operation keeps it alive after the component has moved on to the next
  // one, so it can still be asked at the end.
  const std::shared_ptr<engine::AsyncOperation> first = t.loader()->asy;
  ASSERT_NE(first, nullptr);
  // The first load must have got somewhere, or the second could not be shown to lie behind it.
  EXPECT_GT(first->progress(), 0.0f);
  t.tap();
  const std::shared_ptr<engine::AsyncOperation> second = t.loader()->asy;
  ASSERT_NE(second, first);
  EXPECT_LT(second->progress(), first->progress()) << "the new load starts from the beginning";
  // Drawn before the frame's build step moves the progress on.
  const float drawn = second->progress();
  t.game.frames(1);
  // The expected text is worked out from the progress read before the frame, with the same
  // rounding the screen uses.
  EXPECT_EQ(t.percentShown(), std::to_string(game::roundHalfToEven(drawn * 100.0f)) + "%");
  ASSERT_TRUE(t.game.runner().until([&] { return t.e().scenes().activeSceneIndex() == 1; }, 60));
  EXPECT_FALSE(first->isDone()) << "the replaced load never completes";
  EXPECT_TRUE(second->isDone());
}

// The clamp writes back into the component's own field: 1.7 becomes 1 and -0.3 becomes 0. In pixel
// mode the same numbers are ordinary positions and must stay as they are.
TEST(LoadingScreen, NormalizedBarPositionIsClampedOnTheNextFramePixelsAreNot) {
  TwoScenes normalized([](LoadingComponent& l) {
    l.normalized = true;
    l.loadingBarPosition = {0.1f, 0.8f};
  });
  normalized.tap();
  normalized.game.frames(1);
  Rect bar = normalized.part("EmptyBar")->getComponent<engine::ui::RectTransform>()->screenRect();
  expectRect(bar, {128, 576, 1024, 25}, "normalized bar");
  normalized.loader()->loadingBarPosition = {1.7f, -0.3f};
  normalized.game.frames(1);
  EXPECT_EQ(normalized.loader()->loadingBarPosition, glm::vec2(1.0f, 0.0f));

  TwoScenes pixels([](LoadingComponent& l) { l.loadingBarPosition = {1.7f, -0.3f}; });
  // One more frame gives a clamp the chance to run, so the unchanged position means something.
  pixels.game.frames(1);
  EXPECT_EQ(pixels.loader()->loadingBarPosition, glm::vec2(1.7f, -0.3f));
}

TEST(LoadingScreen, LoadingAudioLoopsFromTheStartOfTheLoad) {
  const std::vector<std::int16_t> pcm(4410, 100);
  const auto clip = std::make_shared<const engine::audio::AudioClip>("hum", 1, pcm);
  TwoScenes t([clip](LoadingComponent& l) { l.loadingAudio = clip; });
  // The component adds this source by itself when a clip is set; the scene builder never does. It
  // must not play on awake, since the screen sits idle until a tap.
  auto* source = t.loader()->gameObject().getComponent<engine::audio::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->loop());
  EXPECT_FALSE(source->playOnAwake());
  EXPECT_EQ(source->clip(), clip);

  // Without a clip no source is added at all, so code that looks for one has to expect null.
  TwoScenes silent;
  EXPECT_EQ(silent.loader()->gameObject().getComponent<engine::audio::AudioSource>(), nullptr);
}

}  // namespace
