// Text layout with the game's font: alignment inside the rectangle, size,
// line breaks, and characters the font does not have.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Font.h"
#include "engine/render/UiAtlas.h"

using namespace engine::render;
using Align = engine::ui::Text::Align;

namespace {

// Lays out short strings in the interface font and checks the positions, widths and counts of the
// glyph quads, without drawing them. The atlas that holds the font is built on the first call and
// shared by the later ones. The fixture stops a test before its body when the font did not load,
// and the tests then reduce a layout to its ink box to compare it with the rectangle given. The
// UTF-8 cases need no font, so they stand outside the fixture.
const Font& font() {
  static const auto a = UiAtlas::build(findInterfaceFont());
  return a->font;
}

struct Ink {
  float left, right, top, bottom;
};
Ink ink(const TextLayout& t) {
  // The box starts inside out, so the first glyph sets all four sides; a layout without glyphs
  // keeps left at 1e9 and right at -1e9.
  Ink i{1e9f, -1e9f, 1e9f, -1e9f};
  for (const UiQuad& q : t.glyphs) {
    i.left = std::min(i.left, q.rect.x);
    i.right = std::max(i.right, q.rect.x + q.rect.w);
    i.top = std::min(i.top, q.rect.y);
    i.bottom = std::max(i.bottom, q.rect.y + q.rect.h);
  }
  return i;
}

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(font().loaded()) << "DejaVuSans-Bold.ttf (fonts-dejavu-core) is needed"; }
};

TEST_F(TextLayoutTest, AlignsInsideTheRectangle) {
  const engine::ui::Rect r{100, 50, 400, 80};
  const auto left = layoutText(font(), "123", 40, r, Align::Left, glm::vec4(1));
  const auto centre = layoutText(font(), "123", 40, r, Align::Center, glm::vec4(1));
  const auto right = layoutText(font(), "123", 40, r, Align::Right, glm::vec4(1));
  // At size 40 this allows 8 pixels; with the one-sided checks below, the ink must lie 0 to 8
  // pixels inside the edge it is aligned to.
  const float bearing = 0.2f * 40;  // the side bearings of digits are a few pixels
  EXPECT_NEAR(ink(left).left, r.x, bearing);
  EXPECT_GE(ink(left).left, r.x);
  EXPECT_NEAR(ink(right).right, r.x + r.w, bearing);
  EXPECT_LE(ink(right).right, r.x + r.w);
  EXPECT_NEAR((ink(centre).left + ink(centre).right) * 0.5f, r.x + r.w * 0.5f, 2.0f);
  // Vertically centred, whatever the alignment.
  EXPECT_NEAR((ink(centre).top + ink(centre).bottom) * 0.5f, r.y + r.h * 0.5f, 0.12f * 40);
  EXPECT_FLOAT_EQ(ink(left).top, ink(right).top);
  ASSERT_EQ(centre.lineWidths.size(), 1u);
  EXPECT_NEAR(centre.lineWidths[0], ink(centre).right - ink(centre).left, bearing);
}

TEST_F(TextLayoutTest, WidthFollowsTheSizeAndTheText) {
  const engine::ui::Rect r{0, 0, 2000, 200};
  // The rectangle is wide enough that nothing wraps, so the first line's width is that of the
  // whole text.
  const float w40 = layoutText(font(), "Level 12", 40, r, Align::Left, glm::vec4(1)).lineWidths[0];
  const float w80 = layoutText(font(), "Level 12", 80, r, Align::Left, glm::vec4(1)).lineWidths[0];
  const float shorter = layoutText(font(), "Level 1", 40, r, Align::Left, glm::vec4(1)).lineWidths[0];
  EXPECT_NEAR(w80, 2.0f * w40, 0.01f * w80);
  EXPECT_LT(shorter, w40 - 10.0f);
  // Trailing spaces do not push a right-aligned line away from the edge.
  EXPECT_FLOAT_EQ(layoutText(font(), "Level 12   ", 40, r, Align::Left, glm::vec4(1)).lineWidths[0], w40);
}

TEST_F(TextLayoutTest, BreaksAtNewlinesAndWrapsWordsThatCrossTheEdge) {
  const engine::ui::Rect narrow{0, 0, 230, 300};
  const auto wrapped = layoutText(font(), "Watch a video to get 300 coins", 32, narrow, Align::Center, glm::vec4(1));
  ASSERT_GE(wrapped.lineWidths.size(), 3u);
  for (float w : wrapped.lineWidths) EXPECT_LE(w, narrow.w);
  EXPECT_GE(ink(wrapped).top, narrow.y);
  EXPECT_LE(ink(wrapped).bottom, narrow.y + narrow.h);

  const auto two = layoutText(font(), "LEVEL\nCOMPLETE", 32, {0, 0, 1000, 200}, Align::Left, glm::vec4(1));
  ASSERT_EQ(two.lineWidths.size(), 2u);
  // Five letters and eight: the newline makes no glyph, which puts the C at index 5.
  EXPECT_EQ(two.glyphs.size(), 13u);
  EXPECT_NEAR(two.glyphs[5].rect.y - two.glyphs[0].rect.y, two.lineHeight, 0.5f);  // C sits one line under L
  // The two lines are centred as a block in a height of 200, so the middle at 100 falls between
  // them.
  EXPECT_LT(two.glyphs[0].rect.y + two.glyphs[0].rect.h, 100.0f);
  EXPECT_GT(two.glyphs[5].rect.y, 100.0f);
}

TEST_F(TextLayoutTest, AMissingCharacterShowsAsAQuestionMark) {
  const engine::ui::Rect r{0, 0, 1000, 100};
  // The literal is split because the b would otherwise be read as another hex digit of the escape
  // before it.
  const auto withMissing = layoutText(font(), "a\xE4\xB8\x80" "b", 40, r, Align::Left, glm::vec4(1));
  const auto withQuestion = layoutText(font(), "a?b", 40, r, Align::Left, glm::vec4(1));
  ASSERT_EQ(withMissing.glyphs.size(), 3u);
  EXPECT_EQ(withMissing.glyphs[1].uv, withQuestion.glyphs[1].uv);
  EXPECT_FLOAT_EQ(withMissing.lineWidths[0], withQuestion.lineWidths[0]);
  // The game's own accents and signs are in the atlas.
  EXPECT_EQ(layoutText(font(), "\xC3\xA9\xE2\x82\xAC\xE2\x80\xA6", 40, r, Align::Left, glm::vec4(1)).glyphs.size(), 3u);
}

TEST(Utf8, DecodesAndReplacesBrokenSequences) {
  struct Case {
    const char* in;
    std::u32string out;
  };
  // A lead byte without its continuation becomes one U+FFFD, and the character after it is kept:
  // the bracket following C3 must not be swallowed.
  for (const Case& c : {Case{"Ab", U"Ab"}, Case{"\xC3\xA9", U"\u00E9"}, Case{"\xE2\x82\xAC", U"\u20AC"},
                        Case{"\xF0\x9F\x9A\x99", U"\U0001F699"}, Case{"\xC3", U"\uFFFD"}, Case{"\xC3(", U"\uFFFD("},
                        Case{"\xFF" "a", U"\uFFFDa"}})
    EXPECT_EQ(decodeUtf8(c.in), c.out) << c.in;
}

}  // namespace
