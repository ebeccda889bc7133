// The interface as quads: where each image and text lands for a layout, how
// fill amounts clip, how panels keep their corners, and the drawing order.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/Font.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/kit/TestGame.h"

using namespace engine;
using namespace engine::render;
using engine::ui::Image;

namespace {

// Builds small interface scenes, lets UiBatch turn their canvases into quads, and checks the
// rectangle, uv, colour and order of those quads without drawing them. Hud serves the tests that
// need a single root canvas: it loads the scene, runs one frame and then collects quads on
// request; tests with several root canvases do the same steps by hand. A later quad in the list
// lies over an earlier one. The expected numbers rest on one pixel per canvas unit at 1280x720,
// 1.5 at 1920x1080 and 2 at 2560x1440. The atlas is built once and shared, so uvs can be compared
// exactly between batches.
const UiAtlas& atlas() {
  static const auto a = UiAtlas::build(findInterfaceFont());
  return *a;
}

EngineConfig screen(int w, int h) {
  EngineConfig c;
  c.screenWidth = w;
  c.screenHeight = h;
  return c;
}

// A game with one canvas; `build` adds elements under it.
struct Hud {
  kit::TestGame game;
  // Set by the scene builder, so it is null until the scene has been built.
  GameObject* canvas = nullptr;
  explicit Hud(std::function<void(Scene&, GameObject&)> build, int w = 1280, int h = 720) : game(screen(w, h)) {
    // The builder stays registered after the constructor returns, so it holds its own copy of
    // build. It also holds this, so a Hud must not be copied or moved.
    game.engine().scenes().registerScene(0, "Hud", SimpleSceneBuilder([this, build](Scene& s) {
      canvas = &s.createObject("Canvas");
      canvas->addComponent<ui::Canvas>();
      canvas->addComponent<ui::RectTransform>().fillParent();
      build(s, *canvas);
    }));
    game.engine().scenes().loadScene(0);
    game.frames(1);
  }
  // Each call fills a new batch, so a change made after construction, such as a pressed button,
  // shows in the next result. The quads are returned by value because the batch ends with the
  // call.
  std::vector<UiQuad> quads() {
    UiBatch b(atlas());
    b.addCanvases(game.engine());
    return b.quads();
  }
};

// The anchor is a share of the parent, with (0, 0) its top left and (1, 0) its top right; the
// offset leads from there to the image's centre, in canvas units with y down. Anchor (0, 0),
// offset (200, 100) and size 200x100 give a rectangle from (100, 50) to (300, 150).
Image& image(Scene& s, GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
             const char* sprite = "") {
  GameObject& g = s.createObject(name, &parent);
  g.addComponent<ui::RectTransform>().place(anchor, offset, size);
  Image& img = g.addComponent<Image>();
  img.sprite = sprite;
  return img;
}

void expectRect(const ui::Rect& got, const ui::Rect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.w, want.w, 1e-3f);
  EXPECT_NEAR(got.h, want.h, 1e-3f);
}

TEST(UiLayout, AnImageCoversItsRectangleOnAnyScreen) {
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{2560, 1440}, std::pair{1920, 720}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Hud hud([](Scene& s, GameObject& c) { image(s, c, "Pause", {1, 0}, {-80, 70}, {100, 100}); }, w, h);
    const auto q = hud.quads();
    ASSERT_EQ(q.size(), 1u);
    // Comparing with the layout's own rectangle keeps this check independent of how the canvas
    // scales on each screen; the fixed numbers after the loop pin the scale itself.
    expectRect(q[0].rect, hud.game.find("Canvas/Pause")->getComponent<ui::RectTransform>()->screenRect());
    EXPECT_EQ(q[0].uv, atlas().whiteUv);
  }
  // On the doubled screen the button is twice the size, still 80 units from the right edge.
  Hud big([](Scene& s, GameObject& c) { image(s, c, "Pause", {1, 0}, {-80, 70}, {100, 100}); }, 2560, 1440);
  // The centre lies 80 units, so 160 pixels, from the right edge: 2560 - 160 - 100 = 2300 for the
  // left side, and (70 - 50) * 2 = 40 for the top.
  expectRect(big.quads()[0].rect, {2560 - 260, 40, 200, 200});
}

// A zero width in the expected rectangle means that no quad at all may come out.
struct FillCase {
  const char* name;
  Image::FillOrigin origin;
  float amount;
  ui::Rect rect;        // expected, from a 200x100 image at (100, 50)
  glm::vec4 uvShare;    // expected share of the sprite's uv span: u0, v0, u1, v1
};

class FillAmount : public ::testing::TestWithParam<FillCase> {};

// Clipping cuts the same share from the rectangle and from the uv span, so the visible part keeps
// its scale. A quarter from the left is 50 of the 200 pixels and u from 0 to 0.25.
TEST_P(FillAmount, ClipsThePictureInsteadOfSqueezingIt) {
  const FillCase& c = GetParam();
  Hud hud([&](Scene& s, GameObject& canvas) {
    Image& img = image(s, canvas, "Bar", {0, 0}, {200, 100}, {200, 100}, "star");
    img.type = Image::Type::Filled;
    img.fillOrigin = c.origin;
    img.fillAmount = c.amount;
  });
  const auto q = hud.quads();
  if (c.rect.w == 0) {
    EXPECT_TRUE(q.empty());
    return;
  }
  ASSERT_EQ(q.size(), 1u);
  expectRect(q[0].rect, c.rect);
  const glm::vec4 uv = atlas().sprite("star")->uv;
  // Turns the expected shares into atlas coordinates by interpolating across the star's own uv
  // span.
  const glm::vec4 want(uv.x + (uv.z - uv.x) * c.uvShare.x, uv.y + (uv.w - uv.y) * c.uvShare.y, uv.x + (uv.z - uv.x) * c.uvShare.z,
                       uv.y + (uv.w - uv.y) * c.uvShare.w);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(q[0].uv[i], want[i], 1e-6f) << "uv component " << i;
}

// Since v grows downward, filling half from the bottom keeps v from 0.5 to 1 and moves the top
// from 50 to 100. An amount of 1.7 must give the same quad as 1.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillAmount,
    ::testing::Values(FillCase{"full", Image::FillOrigin::Left, 1.0f, {100, 50, 200, 100}, {0, 0, 1, 1}},
                      FillCase{"left_quarter", Image::FillOrigin::Left, 0.25f, {100, 50, 50, 100}, {0, 0, 0.25f, 1}},
                      FillCase{"bottom_half", Image::FillOrigin::Bottom, 0.5f, {100, 100, 200, 50}, {0, 0.5f, 1, 1}},
                      FillCase{"over_full", Image::FillOrigin::Bottom, 1.7f, {100, 50, 200, 100}, {0, 0, 1, 1}},
                      FillCase{"empty", Image::FillOrigin::Left, 0.0f, {0, 0, 0, 0}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UiLayout, FillAmountMeansNothingToASimpleImage) {
  // The type is left as it was created; if the amount counted, the width would be 60 instead of
  // 200.
  Hud hud([](Scene& s, GameObject& c) { image(s, c, "Bar", {0, 0}, {200, 100}, {200, 100}).fillAmount = 0.3f; });
  expectRect(hud.quads().at(0).rect, {100, 50, 200, 100});
}

// Summing the pieces shows whether a sliced panel covers its face: a gap would make the sum too
// small, an overlap too large.
float area(const std::vector<UiQuad>& q) {
  float a = 0.0f;
  for (const UiQuad& x : q) a += x.rect.w * x.rect.h;
  return a;
}

TEST(UiLayout, APanelKeepsItsRoundCornersAtAnyWidthAndFillsByClipping) {
  Hud hud([](Scene& s, GameObject& c) {
    image(s, c, "Wide", {0, 0}, {300, 100}, {400, 100}, "roundrect");
    Image& half = image(s, c, "Half", {0, 0}, {300, 300}, {400, 100}, "roundrect");
    half.type = Image::Type::Filled;
    half.fillAmount = 0.5f;
  });
  const auto q = hud.quads();
  // The wide panel comes first with its nine pieces, row by row from the top left. The half-filled
  // one takes whatever follows, as clipping may remove pieces beyond the cut.
  const std::vector<UiQuad> wide(q.begin(), q.begin() + 9), half(q.begin() + 9, q.end());
  EXPECT_FLOAT_EQ(area(wide), 400.0f * 100.0f);
  // The corners are squares of the same size whatever the panel's width.
  expectRect(wide[0].rect, {100, 50, 32, 32});
  // The panel spans (100, 50) to (500, 150), so the last corner starts 32 pixels before each far
  // edge.
  expectRect(wide[8].rect, {468, 118, 32, 32});
  EXPECT_EQ(glm::vec2(wide[0].uv.x, wide[0].uv.y), glm::vec2(atlas().sprite("roundrect")->uv));
  EXPECT_FLOAT_EQ(area(half), 200.0f * 100.0f);
  // The half panel spans x from 100 to 500, and half of that ends at 300.
  for (const UiQuad& x : half) EXPECT_LE(x.rect.x + x.rect.w, 300.0f + 1e-3f);
}

TEST(UiLayout, CanvasesDrawBySortOrderAndObjectsInHierarchyOrder) {
  kit::TestGame game;
  game.engine().scenes().registerScene(0, "Hud", SimpleSceneBuilder([](Scene& s) {
    auto canvas = [&](const char* name, int order) -> GameObject& {
      GameObject& c = s.createObject(name);
      c.addComponent<ui::Canvas>().sortOrder = order;
      c.addComponent<ui::RectTransform>().fillParent();
      return c;
    };
    // The popup canvas is created first but has the higher order, so creation order alone would
    // give the wrong result.
    GameObject& top = canvas("Popup", 5);
    image(s, top, "Dialog", {0.5f, 0.5f}, {0, 0}, {10, 10}).color = {0, 0, 1, 1};
    GameObject& hud = canvas("Hud", 1);
    Image& panel = image(s, hud, "Panel", {0.5f, 0.5f}, {0, 0}, {20, 20});
    panel.color = {1, 0, 0, 1};
    image(s, panel.gameObject(), "Icon", {0.5f, 0.5f}, {0, 0}, {5, 5}).color = {0, 1, 0, 1};
    // An inactive object and a disabled image are two separate ways to be left out; neither may
    // add a quad to the three expected.
    image(s, hud, "Hidden", {0.5f, 0.5f}, {0, 0}, {5, 5}).gameObject().setActive(false);
    image(s, hud, "Off", {0.5f, 0.5f}, {0, 0}, {5, 5}).setEnabled(false);
  }));
  game.engine().scenes().loadScene(0);
  game.frames(1);
  UiBatch b(atlas());
  b.addCanvases(game.engine());
  ASSERT_EQ(b.quads().size(), 3u);
  EXPECT_EQ(b.quads()[0].color, glm::vec4(1, 0, 0, 1));  // the low canvas's panel,
  EXPECT_EQ(b.quads()[1].color, glm::vec4(0, 1, 0, 1));  // its child on it,
  EXPECT_EQ(b.quads()[2].color, glm::vec4(0, 0, 1, 1));  // then the popup over both
}

TEST(UiLayout, AButtonTintsTheGraphicItTargets) {
  Hud hud([](Scene& s, GameObject& c) {
    Image& own = image(s, c, "Play", {0.5f, 0.5f}, {0, 0}, {100, 50});
    own.color = {0.5f, 1.0f, 1.0f, 1.0f};
    own.gameObject().addComponent<ui::Button>();
    Image& frame = image(s, c, "Gear", {0.5f, 0.5f}, {0, 200}, {100, 50});
    Image& icon = image(s, frame.gameObject(), "Icon", {0.5f, 0.5f}, {0, 0}, {40, 40}, "gear");
    auto& b = frame.gameObject().addComponent<ui::Button>();
    // Without this line the button would be expected to tint the image on its own object, as the
    // Play button does.
    b.targetGraphic = &icon;
    b.interactable = false;
  });
  auto* play = hud.game.find("Canvas/Play")->getComponent<ui::Button>();
  // No pointer-up follows, so the button is still pressed when the quads are collected.
  play->onPointerDown({});
  const auto q = hud.quads();
  ASSERT_EQ(q.size(), 3u);
  // The tint multiplies the image's own colour instead of replacing it, which is why that colour
  // is not plain white here.
  EXPECT_EQ(q[0].color, glm::vec4(0.5f, 1.0f, 1.0f, 1.0f) * play->pressedColor);
  EXPECT_EQ(q[1].color, glm::vec4(1.0f));  // the frame is not the target
  // The icon's own colour is white, so the tint of a button that is not interactable shows
  // unchanged.
  EXPECT_EQ(q[2].color, glm::vec4(0.78f, 0.78f, 0.78f, 0.5f));
}

TEST(UiLayout, AnUnknownSpriteIsAPlainRectangleAndIsReported) {
  Hud hud([](Scene& s, GameObject& c) { image(s, c, "Odd", {0.5f, 0.5f}, {0, 0}, {10, 10}, "no_such_picture"); });
  // The batch is made here rather than through Hud::quads because the list of unknown names lives
  // in the batch.
  UiBatch b(atlas());
  b.addCanvases(hud.game.engine());
  ASSERT_EQ(b.quads().size(), 1u);
  EXPECT_EQ(b.quads()[0].uv, atlas().whiteUv);
  EXPECT_EQ(b.unknownSprites(), std::vector<std::string>{"no_such_picture"});
}

TEST(UiLayout, TextGrowsWithTheCanvasScale) {
  ASSERT_TRUE(atlas().font.loaded()) << "DejaVuSans-Bold.ttf (fonts-dejavu-core) is needed";
  auto inkWidth = [](int w, int h) {
    Hud hud([](Scene& s, GameObject& c) {
      GameObject& g = s.createObject("Coins", &c);
      g.addComponent<ui::RectTransform>().place({0.5f, 0.5f}, {0, 0}, {300, 80});
      g.addComponent<ui::Text>().text = "123";
    }, w, h);
    const auto q = hud.quads();
    // An ASSERT cannot be used here, since it returns without a value and this lambda returns a
    // float.
    EXPECT_EQ(q.size(), 3u);
    return q.back().rect.x + q.back().rect.w - q.front().rect.x;
  };
  EXPECT_NEAR(inkWidth(2560, 1440), 2.0f * inkWidth(1280, 720), 0.5f);
}

}  // namespace

TEST(UiLayout, ANestedCanvasThatOverridesSortingDrawsInItsOwnTurn) {
  // Root canvases at 0 and 3; a layer nested early in the first one, at
  // order 1 (between them), or not overriding (in its hierarchy place).
  struct Case {
    bool overrideSorting;
    std::vector<glm::vec4> order;
  };
  const glm::vec4 green{0, 1, 0, 1}, blue{0, 0, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1};
  // Green is drawn by the base canvas, grey by the nested layer and blue by the top canvas. The
  // layer is created before the green image, so without the override its hierarchy place puts grey
  // first.
  for (const Case& c : {Case{true, {green, grey, blue}}, Case{false, {grey, green, blue}}}) {
    SCOPED_TRACE(c.overrideSorting ? "overriding" : "not overriding");
    kit::TestGame game;
    game.engine().scenes().registerScene(0, "Hud", SimpleSceneBuilder([&](Scene& s) {
      auto canvas = [&](const char* name, int order) -> GameObject& {
        GameObject& g = s.createObject(name);
        g.addComponent<ui::Canvas>().sortOrder = order;
        g.addComponent<ui::RectTransform>().fillParent();
        return g;
      };
      GameObject& base = canvas("Base", 0);
      GameObject& layer = s.createObject("Layer", &base);
      layer.addComponent<ui::RectTransform>().fillParent();
      auto& nested = layer.addComponent<ui::Canvas>();
      nested.overrideSorting = c.overrideSorting;
      // The order is set in both cases, so the second one also shows that it is ignored while
      // overrideSorting is false.
      nested.sortOrder = 1;
      image(s, layer, "Panel", {0.5f, 0.5f}, {0, 0}, {10, 10}).color = grey;
      image(s, base, "Hud", {0.5f, 0.5f}, {0, 0}, {10, 10}).color = green;
      image(s, canvas("Top", 3), "Popup", {0.5f, 0.5f}, {0, 0}, {10, 10}).color = blue;
    }));
    game.engine().scenes().loadScene(0);
    game.frames(1);
    UiBatch b(atlas());
    b.addCanvases(game.engine());
    std::vector<glm::vec4> colors;
    for (const UiQuad& q : b.quads()) colors.push_back(q.color);
    EXPECT_EQ(colors, c.order);
  }
}

TEST(UiLayout, AMaskedListDrawsOnlyWhatLiesInsideItsWindow) {
  // A window 200 high over a list: one entry straddles its top edge, one lies
  // wholly below it, a text entry sits inside; a badge beside the window is
  // not under the mask and draws whole.
  GameObject* window = nullptr;
  Hud hud([&](Scene& s, GameObject& canvas) {
    // The pointer is kept so that the window's rectangle can be read once the Hud has been built.
    window = &s.createObject("Window", &canvas);
    window->addComponent<ui::RectTransform>().place({0.5f, 0.5f}, {0, 0}, {300, 200});
    window->addComponent<ui::RectMask>();
    // On the 720-high screen the window spans y from 260 to 460 and this entry from 210 to 310,
    // which leaves 50 pixels inside.
    image(s, *window, "Straddling", {0.5f, 0.5f}, {0, -100}, {200, 100}).color = {1, 0, 0, 1};
    image(s, *window, "Below", {0.5f, 0.5f}, {0, 400}, {200, 100}).color = {0, 1, 0, 1};
    GameObject& label = s.createObject("Label", window);
    label.addComponent<ui::RectTransform>().place({0.5f, 0.5f}, {0, 0}, {200, 40});
    auto& text = label.addComponent<ui::Text>();
    text.text = "LEVEL 7";
    text.fontSize = 24;
    // This spans y from -65 to -15, above the screen, yet is expected whole: the batch cuts at the
    // mask, not at the screen's edge.
    image(s, canvas, "Badge", {0.5f, 0.5f}, {0, -400}, {50, 50}).color = {0, 0, 1, 1};
  });
  const ui::Rect win = window->getComponent<ui::RectTransform>()->screenRect();
  const std::vector<UiQuad> quads = hud.quads();
  int red = 0, green = 0, blue = 0, glyphs = 0;
  for (const UiQuad& q : quads) {
    const bool isBadge = q.color == glm::vec4(0, 0, 1, 1);
    if (isBadge) {
      ++blue;
      EXPECT_FLOAT_EQ(q.rect.w, 50.0f);
      EXPECT_FLOAT_EQ(q.rect.h, 50.0f);
      continue;
    }
    // Colour is what tells the quads apart: the label keeps its default colour, so whatever is
    // neither badge nor entry counts as a glyph.
    if (q.color == glm::vec4(1, 0, 0, 1)) ++red;
    else if (q.color == glm::vec4(0, 1, 0, 1)) ++green;
    else ++glyphs;
    EXPECT_GE(q.rect.y, win.y - 0.01f);
    EXPECT_LE(q.rect.y + q.rect.h, win.y + win.h + 0.01f);
  }
  EXPECT_EQ(red, 1);    // the straddling entry, cut at the window's edge
  EXPECT_EQ(green, 0);  // the entry below the window is not drawn at all
  EXPECT_EQ(blue, 1);
  EXPECT_EQ(glyphs, 6);  // "LEVEL7": a space draws nothing
  for (const UiQuad& q : quads) {
    if (q.color == glm::vec4(1, 0, 0, 1)) {
      EXPECT_NEAR(q.rect.h, 50.0f, 0.01f);  // half of it shows
    }
  }
}

TEST(UiLayout, ATextsEdgeIsItsGlyphsGrownOverTheFontsEdgeAndItsShadowOneCopyUnderThem) {
  // At 1920x1080 a canvas unit is 1.5 pixels. A backing drawn before the text
  // stays under the whole text, shadow included; the edge grows each glyph's
  // quad by the font's edge and shows it as strong as the outline's alpha; a
  // shadow is one copy in the outline's colour (its alpha scaled by the
  // text's), under the glyphs.
  ASSERT_TRUE(atlas().font.loaded()) << "DejaVuSans-Bold.ttf (fonts-dejavu-core) is needed";
  const glm::vec4 backing{0.2f, 0.2f, 0.2f, 1.0f}, edgeColor{0.0f, 0.0f, 0.1f, 0.8f};
  struct Case {
    const char* name;
    float width;
    glm::vec2 offset;
    float alpha;
  };
  // The edge reaches kEdge atlas texels, and text drawn at 28 * 1.5 = 42 pixels scales a texel by
  // 42 / bakedSize. The test sets no fontSize, so the 28 must agree with the size a Text starts
  // with.
  const float grow = static_cast<float>(Font::kEdge) * 28.0f * 1.5f / atlas().font.bakedSize();
  // Filled by the first case and compared against by the cases with an edge, so the case without
  // edge or shadow has to stay first.
  UiQuad plain;
  for (const Case& c : std::vector<Case>{{"none", 0.0f, {0, 0}, 1.0f},
                                         {"edge", 2.0f, {0, 0}, 1.0f},
                                         {"shadow", 0.0f, {1, 2}, 1.0f},
                                         {"faded edge with a shadow", 2.0f, {0, 2}, 0.5f}}) {
    SCOPED_TRACE(c.name);
    Hud hud([&](Scene& s, GameObject& canvas) {
      image(s, canvas, "Backing", {0.5f, 0.5f}, {0, 0}, {300, 80}).color = backing;
      GameObject& g = s.createObject("Level", &canvas);
      g.addComponent<ui::RectTransform>().place({0.5f, 0.5f}, {0, 0}, {300, 80});
      auto& t = g.addComponent<ui::Text>();
      t.text = "5";
      t.color = {1, 1, 1, c.alpha};
      t.outline.color = edgeColor;
      t.outline.width = c.width;
      t.outline.offset = c.offset;
    }, 1920, 1080);
    const std::vector<UiQuad> q = hud.quads();
    const bool shadowed = c.offset != glm::vec2(0.0f);
    // One quad for the backing and one for the face, plus one for the shadow; the edge adds none
    // because it is part of the face's quad.
    ASSERT_EQ(q.size(), shadowed ? 3u : 2u);
    EXPECT_EQ(q[0].color, backing);
    const UiQuad& face = q.back();
    EXPECT_EQ(face.color, glm::vec4(1, 1, 1, c.alpha));
    if (c.width == 0.0f) {
      EXPECT_EQ(face.edge, 0.0f);
      if (!shadowed) plain = face;
    } else {
      // The edge's strength is 0.8 even for the text at half alpha: the text's alpha travels in
      // the quad's colour and is not multiplied in here.
      EXPECT_FLOAT_EQ(face.edge, 0.8f);
      EXPECT_NEAR(face.rect.x, plain.rect.x - grow, 1e-3f);
      EXPECT_NEAR(face.rect.w, plain.rect.w + 2.0f * grow, 1e-3f);
      // The uv span grows together with the rectangle, so the wider quad shows more of the atlas
      // and the glyph is not stretched.
      EXPECT_LT(face.uv.x, plain.uv.x);
      EXPECT_GT(face.uv.z, plain.uv.z);
    }
    if (shadowed) {
      const UiQuad& sh = q[1];
      // The offset is in canvas units: (1, 2) moves the shadow 1.5 pixels right and 3 down.
      EXPECT_NEAR(sh.rect.x - face.rect.x, c.offset.x * 1.5f, 1e-3f);
      EXPECT_NEAR(sh.rect.y - face.rect.y, c.offset.y * 1.5f, 1e-3f);
      EXPECT_EQ(sh.uv, face.uv);
      // For the faded case the shadow's alpha is 0.8 * 0.5 = 0.4.
      EXPECT_EQ(sh.color, glm::vec4(0.0f, 0.0f, 0.1f, 0.8f * c.alpha));
    }
  }
}

TEST(UiLayout, AGlyphsEdgeIsDarkAlphaRoundItsCoverage) {
  // In the atlas a glyph's alpha reaches beyond its grey (that is the dark
  // edge), and only a few texels: a texel a full edge and more away from the
  // glyph's ink has none.
  ASSERT_TRUE(atlas().font.loaded()) << "DejaVuSans-Bold.ttf (fonts-dejavu-core) is needed";
  const Glyph* g = atlas().font.glyph(U'I');
  ASSERT_NE(g, nullptr);
  const AtlasImage& img = atlas().image;
  // Rounding, not truncation, recovers the texel column, since uv times width can land just below
  // the whole number.
  const int x0 = static_cast<int>(std::lround(g->uv.x * img.width)), x1 = static_cast<int>(std::lround(g->uv.z * img.width));
  const int ym = static_cast<int>(std::lround((g->uv.y + g->uv.w) * 0.5f * img.height));
  // Starting at the right end doubles as the mark for no ink found, which the assertion below
  // relies on.
  int inkLeft = x1;
  for (int x = x0; x < x1; ++x)
    if (img.pixel(x, ym)[0] >= 128) inkLeft = std::min(inkLeft, x);
  ASSERT_LT(inkLeft, x1) << "no ink across the middle of an I";
  // Channel 0 is the grey and channel 3 the alpha; at this texel the glyph itself has ended while
  // its edge is still fully opaque.
  EXPECT_EQ(img.pixel(inkLeft - 2, ym)[0], 0) << "grey outside the ink";
  EXPECT_EQ(img.pixel(inkLeft - 2, ym)[3], 255) << "a full edge two texels out";
  EXPECT_EQ(img.pixel(inkLeft - Font::kEdge - 2, ym)[3], 0) << "edge past its reach";
}

TEST(UiLayout, AnImageOutlineFollowsEveryPieceOfItsFace) {
  // A nine-sliced panel is nine quads; its shadow is nine more, drawn first.
  Hud hud([](Scene& s, GameObject& canvas) {
    Image& img = image(s, canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {300, 120}, "roundrect");
    img.outline.offset = {0, 4};
  });
  const std::vector<UiQuad> q = hud.quads();
  ASSERT_EQ(q.size(), 18u);
  // Quad i is the shadow of face piece i + 9, with the same uv and 4 pixels lower, as one unit is
  // one pixel at this size.
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_NEAR(q[i].rect.y - q[i + 9].rect.y, 4.0f, 1e-3f);
    EXPECT_EQ(q[i].uv, q[i + 9].uv);
    // The test sets no outline colour, so this is the colour an outline starts with, over an image
    // of full alpha.
    EXPECT_EQ(q[i].color, glm::vec4(0, 0, 0, 0.85f));
  }
}
