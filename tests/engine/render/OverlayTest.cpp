// Toasts one after another at the bottom centre, and blob shadows on the
// ground the game's ray cast finds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>

#include "engine/core/Scene.h"
#include "engine/render/Font.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ToastOverlay.h"
#include "tests/kit/TestGame.h"

using namespace engine;
using namespace engine::render;

namespace {

TEST(Toast, MessagesShowOneAfterAnotherForTheirTime) {
  ToastOverlay toasts;
  // Messages are posted from another thread, and join makes sure both are in, in this order,
  // before the test reads on.
  std::thread poster([&] {
    toasts.show("Reward added");
    toasts.show("Link copied");
  });
  poster.join();
  // Showing a message only queues it. The next advance takes it up, even one of zero seconds,
  // which leaves one waiting.
  EXPECT_FALSE(toasts.current());
  toasts.advance(0.0f);
  EXPECT_EQ(toasts.current(), "Reward added");
  EXPECT_EQ(toasts.waiting(), 1u);
  for (int i = 0; i < 140; ++i) toasts.advance(1.0f / 60.0f);  // 2.33 s
  EXPECT_EQ(toasts.current(), "Reward added");
  // 140 + 12 steps make 152 / 60 = 2.53 s, so the change falls within these twelve.
  for (int i = 0; i < 12; ++i) toasts.advance(1.0f / 60.0f);  // past 2.5 s
  EXPECT_EQ(toasts.current(), "Link copied");
  // One whole duration ends the second message wherever it stood, and nothing is left to follow
  // it.
  toasts.advance(ToastOverlay::kDuration);
  EXPECT_FALSE(toasts.current());
}

TEST(Toast, DrawsARoundedDarkBoxWithWhiteTextAtTheBottomCentre) {
  const auto atlas = UiAtlas::build(findInterfaceFont());
  ASSERT_TRUE(atlas->font.loaded());
  // One word, a few, and the longest the game shows: each on one line inside its box.
  const char* messages[] = {"Saved", "Reward added", "Save damaged and restored: your last session may be lost."};
  for (const char* message : messages) {
    SCOPED_TRACE(message);
    UiBatch batch(*atlas);
    ToastOverlay toasts;
    toasts.show(message);
    OverlayFrame first{batch, {1280, 720}, 1.0f, 1.0f / 60.0f};
    toasts.drawOverlay(first);  // takes the message up, still transparent
    // The batch keeps what was added to it, so the first frame's quads have to go before the
    // second's are counted.
    batch.clear();
    OverlayFrame second{batch, {1280, 720}, 1.0f, 1.0f};
    toasts.drawOverlay(second);  // a second in: fully faded in
    // The box's slices come first, dark and translucent; then one white quad per letter.
    std::vector<UiQuad> box, letters;
    // Colour alone tells the two apart: pure white is a letter, everything else the box. This
    // holds only once the text is fully faded in.
    for (const UiQuad& q : batch.quads()) (q.color == glm::vec4(1.0f) ? letters : box).push_back(q);
    ASSERT_FALSE(box.empty());
    std::size_t visible = 0;
    // A space gives no quad: "Reward added" has 12 characters and 11 letters. Counting bytes works
    // because the messages are plain ASCII.
    for (const char* c = message; *c; ++c) visible += *c != ' ';
    EXPECT_EQ(letters.size(), visible);
    ui::Rect outline = box[0].rect;
    for (const UiQuad& q : box) {
      EXPECT_LT(q.color.r, 0.2f);
      EXPECT_GT(q.color.a, 0.7f);
      EXPECT_EQ(q.color, box[0].color);
      // The outline grows only to the right and down, so the first slice has to be the top left
      // one.
      outline.w = std::max(outline.w, q.rect.x + q.rect.w - outline.x);
      outline.h = std::max(outline.h, q.rect.y + q.rect.h - outline.y);
    }
    EXPECT_NEAR(outline.center().x, 640.0f, 0.5f);
    EXPECT_GT(outline.y, 720.0f * 0.75f);
    EXPECT_LT(outline.y + outline.h, 720.0f);
    for (const UiQuad& q : letters) {
      EXPECT_TRUE(outline.contains({q.rect.x, q.rect.y}) && outline.contains({q.rect.x + q.rect.w, q.rect.y + q.rect.h}))
          << "a letter reaches out of the box";
      // Centres differ even on one line, as a full stop sits lower than a capital, hence the wide
      // margin.
      EXPECT_NEAR(q.rect.center().y, letters[0].rect.center().y, 26.0f) << "the message broke into lines";
    }
    EXPECT_EQ(batch.quads().back().color, glm::vec4(1.0f)) << "the text is drawn over its box";
  }
}

// On a portrait phone a long message breaks into lines, and its box grows to
// hold them; a short one stays on one line. The text is as big as the
// interface's text on every screen (frames carry the renderer's fit-inside scale).
TEST(Toast, ALongMessageOnANarrowScreenWrapsInsideItsBox) {
  const auto atlas = UiAtlas::build(findInterfaceFont());
  ASSERT_TRUE(atlas->font.loaded());
  struct Case {
    glm::vec2 screen;
    float scale;
    const char* message;
    bool wraps;
  };
  // The scale is the smaller of width / 1280 and height / 720: for 480 by 854 that is min(0.375,
  // 1.19) = 0.375.
  const Case cases[] = {
      {{480, 854}, 0.375f, "Reward added", false},
      {{480, 854}, 0.375f, "Save damaged and restored: your last session may be lost.", true},
      {{480, 854}, 0.375f, "The secondary network has no video to show right now, so try again in a moment.", true},
      {{1280, 720}, 1.0f, "The secondary network has no video to show right now, so try again in a moment.", true},
      {{1920, 1080}, 1.5f, "Save damaged and restored: your last session may be lost.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.message) + " at " + std::to_string(static_cast<int>(c.screen.x)));
    UiBatch batch(*atlas);
    ToastOverlay toasts;
    toasts.show(c.message);
    OverlayFrame first{batch, c.screen, c.scale, 1.0f / 60.0f};
    toasts.drawOverlay(first);
    batch.clear();
    OverlayFrame second{batch, c.screen, c.scale, 1.0f};
    toasts.drawOverlay(second);
    std::vector<UiQuad> box, letters;
    for (const UiQuad& q : batch.quads()) (q.color == glm::vec4(1.0f) ? letters : box).push_back(q);
    ASSERT_FALSE(box.empty());
    ASSERT_FALSE(letters.empty());
    ui::Rect outline = box[0].rect;
    for (const UiQuad& q : box) {
      outline.w = std::max(outline.w, q.rect.x + q.rect.w - outline.x);
      outline.h = std::max(outline.h, q.rect.y + q.rect.h - outline.y);
    }
    EXPECT_GE(outline.x, 0.0f);
    EXPECT_LE(outline.x + outline.w, c.screen.x);
    EXPECT_LT(outline.y + outline.h, c.screen.y);
    // The interface's scale is the geometric mean of the two ratios and not the smaller one. At
    // 480 by 854 it is sqrt(0.375 * 1.186) = 0.667, so the letters must be taller than 0.6 * 26 *
    // 0.667 = 10.4 pixels; text of size 26 at the frame's scale, 9.75, would fail.
    const float uiScale = std::sqrt(c.screen.x / 1280.0f * (c.screen.y / 720.0f));
    float tallest = 0.0f;
    // The tallest letter is measured, since small ones such as "a" say little about the text's
    // size.
    for (const UiQuad& q : letters) tallest = std::max(tallest, q.rect.h);
    EXPECT_GT(tallest, 0.6f * 26.0f * uiScale) << "the letters are smaller than the interface's";
    std::vector<float> lineCentres;
    for (const UiQuad& q : letters) {
      EXPECT_TRUE(outline.contains({q.rect.x, q.rect.y}) && outline.contains({q.rect.x + q.rect.w, q.rect.y + q.rect.h}))
          << "a letter at " << q.rect.x << "," << q.rect.y << " reaches out of the box";
      // Baselines: a new line starts well below the last one.
      const float bottom = q.rect.y + q.rect.h;
      // Letters come in reading order, and each line is noted by the bottom of its first letter.
      // The margin, 9.3 pixels on the phone, keeps a "p" reaching below the baseline from counting
      // as a new line.
      if (lineCentres.empty() || bottom > lineCentres.back() + 14.0f * uiScale) lineCentres.push_back(bottom);
    }
    EXPECT_EQ(lineCentres.size() > 1, c.wraps) << lineCentres.size() << " lines";
  }
}

// A track with one jeep and its shadow. The finder holds a pointer to this object, so it must stay
// where it was built while the game runs.
struct ShadowScene {
  kit::TestGame game;
  GameObject* jeep = nullptr;
  float groundY = 0.0f;
  explicit ShadowScene(bool ownFinder) {
    game.engine().scenes().registerScene(0, "Track", SimpleSceneBuilder([this, ownFinder](Scene& s) {
      GroundFinder finder = [this](glm::vec3 from) -> std::optional<glm::vec3> {
        if (from.x > 50.0f) return std::nullopt;  // off the end of the track
        // The height is read at each call, so a test can move the ground between frames. The point
        // is returned even when it lies above the asking position.
        return glm::vec3(from.x, groundY, from.z);
      };
      jeep = &s.createObject("Jeep");
      auto& shadow = jeep->addComponent<BlobShadow>();
      shadow.radius = 2.0f;
      shadow.opacity = 0.5f;
      shadow.maxHeight = 20.0f;
      // The same finder is given either to the shadow itself or to the scene's settings; the
      // results have to be alike.
      if (ownFinder)
        shadow.groundFinder = finder;
      else
        s.extension<RenderSettings>().groundFinder = finder;
    }));
    game.engine().scenes().loadScene(0);
    game.frames(1);
  }
  // The shadow is worked out during a frame, so one has to run between moving the jeep and reading
  // the placement. Empty means no shadow is drawn.
  std::optional<ShadowDisc> at(glm::vec3 p) {
    jeep->transform().setLocalPosition(p);
    game.frames(1);
    return jeep->getComponent<BlobShadow>()->placement();
  }
};

TEST(BlobShadow, LiesOnTheGroundBelowAndFadesWithHeight) {
  for (bool ownFinder : {true, false}) {
    SCOPED_TRACE(ownFinder ? "its own finder" : "the scene's finder");
    ShadowScene s(ownFinder);
    const auto onGround = s.at({3, 0, 7});
    ASSERT_TRUE(onGround);
    EXPECT_EQ(onGround->center, glm::vec3(3, 0, 7));
    EXPECT_FLOAT_EQ(onGround->radius, 2.0f);
    EXPECT_FLOAT_EQ(onGround->opacity, 0.5f);
    // Halfway to maxHeight, 10 of 20: the disc stays on the ground, wider and fainter.
    const auto jumping = s.at({3, 10, 7});
    ASSERT_TRUE(jumping);
    EXPECT_EQ(jumping->center, glm::vec3(3, 0, 7));
    EXPECT_GT(jumping->radius, onGround->radius);
    EXPECT_LT(jumping->opacity, onGround->opacity);
    // A height of 25 is beyond maxHeight, and x = 60 is past the finder's limit of 50.
    EXPECT_FALSE(s.at({3, 25, 7})) << "too high above the ground";
    EXPECT_FALSE(s.at({60, 1, 7})) << "nothing below";
    // The finder now answers y = 5 for a jeep at y = 1, a point that must not be taken for ground
    // below.
    s.groundY = 5.0f;
    EXPECT_FALSE(s.at({3, 1, 7})) << "the ground found is above the jeep";
  }
}

}  // namespace
