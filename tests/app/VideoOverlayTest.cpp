// The desktop's full-screen video: watched to its end it pays, closed early it
// does not, and while it is up nothing beneath it can be pressed.
#include <gtest/gtest.h>

#include <optional>

#include "app/VideoOverlay.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/kit/TestGame.h"

namespace {

// A game with the overlay installed and a single button filling the screen, so a click that gets
// past the overlay shows up in presses wherever it lands.
struct Fixture {
  app::VideoOverlay video;  // outlives the game's calls into it
  kit::TestGame game;
  int presses = 0;
  // Empty until the video reports back, then true for watched to the end and false for closed
  // early.
  std::optional<bool> result;

  Fixture() {
    // The overlay is put ahead of the engine's other modules before the scene loads.
    game.engine().addModuleFirst(video);
    game.engine().scenes().registerScene(0, "T", engine::SimpleSceneBuilder([this](engine::Scene& s) {
      engine::GameObject& canvas = s.createObject("Canvas");
      canvas.addComponent<engine::ui::Canvas>();
      canvas.addComponent<engine::ui::RectTransform>().fillParent();
      engine::GameObject& b = s.createObject("Gas", &canvas);
      b.addComponent<engine::ui::RectTransform>().fillParent();  // under every point of the screen
      b.addComponent<engine::ui::Image>();
      b.addComponent<engine::ui::Button>().onClick([this] { ++presses; });
    }));
    game.engine().scenes().loadScene(0);
    game.frames(1);
  }
  void play() {
    video.present([this](bool watched) { result = watched; });
  }
};

}  // namespace

TEST(VideoOverlay, WatchedToTheEndPaysAfterItsLength) {
  Fixture f;
  f.play();
  f.game.seconds(app::VideoOverlay::kVideoSeconds - 0.1);
  EXPECT_FALSE(f.result.has_value());
  f.game.seconds(0.2);
  ASSERT_TRUE(f.result.has_value());
  EXPECT_TRUE(*f.result);
  EXPECT_FALSE(f.video.showing());
}

TEST(VideoOverlay, TheCrossClosesItEarlyWithoutPay) {
  Fixture f;
  f.play();
  f.game.seconds(1.0);
  // The box is worked out for a 1280 by 720 screen at scale 1, the same screen whose middle the
  // other tests click at 640, 360.
  const engine::ui::Rect cross = app::VideoOverlay::closeBox({1280, 720}, 1.0f);
  f.game.clickAt(cross.center().x, cross.center().y);
  ASSERT_TRUE(f.result.has_value());
  EXPECT_FALSE(*f.result);
  EXPECT_EQ(f.presses, 0) << "the press went through to the game";
}

// The same point is clicked during and after the video, so the final count of 1 comes from the
// second click alone.
TEST(VideoOverlay, WhileUpNothingBeneathIsPressedAndAfterwardsEverythingIs) {
  Fixture f;
  f.play();
  f.game.clickAt(640, 360);
  EXPECT_EQ(f.presses, 0);
  EXPECT_TRUE(f.video.showing());
  f.game.seconds(app::VideoOverlay::kVideoSeconds + 0.1);
  f.game.clickAt(640, 360);
  EXPECT_EQ(f.presses, 1);
}

TEST(VideoOverlay, AnInterstitialStaysUntilItsCrossIsPressed) {
  Fixture f;
  bool closed = false;
  f.video.presentInterstitial([&] { closed = true; });
  // Twice a video's length shows that no timer closes an interstitial.
  f.game.seconds(app::VideoOverlay::kVideoSeconds * 2);
  EXPECT_FALSE(closed);
  f.game.clickAt(640, 360);
  EXPECT_FALSE(closed);
  EXPECT_EQ(f.presses, 0);
  const engine::ui::Rect cross = app::VideoOverlay::closeBox({1280, 720}, 1.0f);
  f.game.clickAt(cross.center().x, cross.center().y);
  EXPECT_TRUE(closed);
  // The press that closes the overlay must not reach the button under the cross either.
  EXPECT_EQ(f.presses, 0);
}
