// The font's kerning, read out of the font file at load: the same
// adjustment the file gives for every packed pair, nothing for a character
// the atlas does not hold.
#include <gtest/gtest.h>

#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/UiAtlas.h"

using namespace engine::render;

namespace {

// The file's own answer, in the font's baked pixels.
float kerningFromFile(const Font& font, char32_t a, char32_t b) {
  std::ifstream in(findInterfaceFont(), std::ios::binary);
  const std::vector<unsigned char> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) return -1e9f;
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&info, static_cast<int>(a), static_cast<int>(b))) *
         stbtt_ScaleForMappingEmToPixels(&info, font.bakedSize());
}

TEST(FontKerning, MatchesTheFontFileForPackedPairs) {
  const auto atlas = UiAtlas::build(findInterfaceFont());
  const Font& font = atlas->font;
  ASSERT_TRUE(font.loaded()) << "DejaVuSans-Bold.ttf (fonts-dejavu-core) is needed";
  // Kerned pairs of capitals, lower case, punctuation and Latin-1, and pairs the font leaves alone.
  const struct {
    char32_t a, b;
    bool kerned;
  } cases[] = {
      {U'A', U'V', true}, {U'T', U'o', true}, {U'L', U'T', true}, {U'Y', U'o', true}, {U'V', U'.', true},
      {U'\u00C0', U'V', true}, {U'T', U'\u00E9', true}, {U'H', U'H', false}, {U'1', U'2', false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<unsigned>(c.a)) + "," + std::to_string(static_cast<unsigned>(c.b)));
    const float expected = kerningFromFile(font, c.a, c.b);
    EXPECT_FLOAT_EQ(font.kerning(c.a, c.b), expected);
    EXPECT_EQ(expected != 0.0f, c.kerned);
  }
  // Order matters: "VA" and "AV" are separate pairs of the table.
  EXPECT_FLOAT_EQ(font.kerning(U'V', U'A'), kerningFromFile(font, U'V', U'A'));
}

TEST(FontKerning, NoneForCharactersOutsideTheAtlas) {
  const auto atlas = UiAtlas::build(findInterfaceFont());
  ASSERT_TRUE(atlas->font.loaded());
  // Cyrillic is in the font but not in the atlas: it is drawn as '?', so nothing moves it.
  EXPECT_EQ(atlas->font.kerning(U'\u0413', U'A'), 0.0f);
  EXPECT_EQ(atlas->font.kerning(U'A', U'\u0413'), 0.0f);
  // A font that did not load kerns nothing.
  EXPECT_EQ(Font().kerning(U'A', U'V'), 0.0f);
}

}  // namespace
