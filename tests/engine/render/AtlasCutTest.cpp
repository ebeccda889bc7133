// The interface atlas is only as tall as what it holds, and every sprite,
// glyph and the white patch are still found where their texture
// coordinates point, in the picture as cut.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/render/UiAtlas.h"

using namespace engine::render;

namespace {

struct Box {
  int x0, y0, x1, y1;
};

// A rectangle of texture coordinates in texels of the picture; the
// coordinates must land on texel corners.
Box texels(const AtlasImage& im, glm::vec4 uv) {
  const float fx0 = uv.x * static_cast<float>(im.width), fy0 = uv.y * static_cast<float>(im.height);
  const float fx1 = uv.z * static_cast<float>(im.width), fy1 = uv.w * static_cast<float>(im.height);
  for (float f : {fx0, fy0, fx1, fy1}) EXPECT_NEAR(f, std::round(f), 2e-3f) << "between texels";
  return {static_cast<int>(std::lround(fx0)), static_cast<int>(std::lround(fy0)), static_cast<int>(std::lround(fx1)),
          static_cast<int>(std::lround(fy1))};
}

int greyAt(const AtlasImage& im, int x, int y) {
  if (x < 0 || y < 0 || x >= im.width || y >= im.height) return 0;
  return im.pixel(x, y)[0];
}

const UiAtlas& withFont() {
  static const auto a = UiAtlas::build(findInterfaceFont());
  return *a;
}

}  // namespace

// With the font and without it, the picture ends a little below the last
// thing drawn: in rows, a whole number of 32, and under the most it may be.
TEST(AtlasCut, ThePictureEndsBelowWhatItHolds) {
  const auto spritesOnly = UiAtlas::build({});
  for (const UiAtlas* a : {static_cast<const UiAtlas*>(&withFont()), static_cast<const UiAtlas*>(spritesOnly.get())}) {
    const AtlasImage& im = a->image;
    EXPECT_EQ(im.width, UiAtlas::kWidth);
    EXPECT_LT(im.height, UiAtlas::kHeight);
    EXPECT_EQ(im.height % 32, 0);
    EXPECT_EQ(im.rgba.size(), static_cast<std::size_t>(im.width) * static_cast<std::size_t>(im.height) * 4u);
    int lastDrawn = -1;
    for (int y = 0; y < im.height; ++y)
      for (int x = 0; x < im.width; ++x)
        if (im.pixel(x, y)[3] > 0) lastDrawn = y;
    EXPECT_GT(lastDrawn, im.height - 64) << "rows left empty at the bottom";
    // The glyphs' edges and the mip levels' blur need a few empty rows below the last drawn.
    EXPECT_LT(lastDrawn, im.height - 2) << "drawn to the very last row: something may have been cut";
  }
  EXPECT_GT(withFont().image.height, spritesOnly->image.height);
}

TEST(AtlasCut, EverySpriteIsWhereItsCoordinatesPoint) {
  ASSERT_FALSE(withFont().sprites.empty());
  for (const auto& [name, r] : withFont().sprites) {
    SCOPED_TRACE(name);
    const Box b = texels(withFont().image, r.uv);
    EXPECT_EQ(b.x0, r.x);
    EXPECT_EQ(b.y0, r.y);
    EXPECT_EQ(b.x1, r.x + r.w);
    EXPECT_EQ(b.y1, r.y + r.h);
  }
  const glm::vec4 white = withFont().whiteUv;
  const AtlasImage& im = withFont().image;
  const std::uint8_t* p = im.pixel(static_cast<int>(white.x * static_cast<float>(im.width)),
                                   static_cast<int>(white.y * static_cast<float>(im.height)));
  EXPECT_TRUE(p[0] == 255 && p[3] == 255) << "the white patch's point is not white";
}

// Each glyph with ink has it inside the box its coordinates name, and none
// in the ring of texels just outside it (its neighbours lie beyond the padding).
TEST(AtlasCut, EveryGlyphIsWhereItsCoordinatesPoint) {
  const UiAtlas& a = withFont();
  ASSERT_TRUE(a.font.loaded()) << "the interface font is needed to check its glyphs";
  const AtlasImage& im = a.image;
  int checked = 0;
  for (char32_t c = 0x21; c < 0x7F; ++c) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c)));
    const Glyph* g = a.font.glyph(c);
    ASSERT_NE(g, nullptr);
    const Box b = texels(im, g->uv);
    ASSERT_LE(b.y1 + Font::kEdge, im.height) << "its edge was cut off";
    int inside = 0, ring = 0;
    for (int y = b.y0 - 1; y <= b.y1; ++y)
      for (int x = b.x0 - 1; x <= b.x1; ++x) {
        const bool in = x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1;
        (in ? inside : ring) += greyAt(im, x, y);
      }
    EXPECT_GT(inside, 0) << "no ink where the glyph should be";
    EXPECT_EQ(ring, 0) << "ink just outside the glyph's box";
    ++checked;
  }
  EXPECT_EQ(checked, 0x7F - 0x21);
}
