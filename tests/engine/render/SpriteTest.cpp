// The built-in sprite set: every picture the interface asks for by name is
// drawn, distinct, inside its cell, and the arrows are true mirror images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Quality.h"
#include "engine/render/Sprites.h"
#include "engine/render/UiAtlas.h"

using namespace engine::render;

namespace {

const UiAtlas& atlas() {
  static const auto a = UiAtlas::build({});
  return *a;
}

float alphaAt(const AtlasRegion& r, int x, int y) { return atlas().image.pixel(r.x + x, r.y + y)[3] / 255.0f; }

const char* const kRequired[] = {"circle", "roundrect", "star", "heart", "diamond", "coin", "arrow_left", "arrow_right",
                                 "arrow_up", "arrow_down", "pause", "play", "home", "restart", "respawn", "next", "gear", "wheel",
                                 "pedal", "sound_on", "sound_off", "lock", "video", "close", "check",
                                 "pad_left", "pad_right", "pad_pedal", "coin_holed"};

TEST(Sprites, EveryNameTheInterfaceUsesIsDrawnInsideItsCell) {
  for (const char* name : kRequired) {
    SCOPED_TRACE(name);
    const AtlasRegion* r = atlas().sprite(name);
    ASSERT_NE(r, nullptr);
    EXPECT_GT(r->uv.z, r->uv.x);
    EXPECT_GT(r->uv.w, r->uv.y);
    float covered = 0.0f, edge = 0.0f;
    for (int y = 0; y < r->h; ++y)
      for (int x = 0; x < r->w; ++x) {
        covered += alphaAt(*r, x, y);
        const bool margin = x < UiAtlas::kMargin || y < UiAtlas::kMargin || x >= r->w - UiAtlas::kMargin || y >= r->h - UiAtlas::kMargin;
        if (margin) edge += alphaAt(*r, x, y);
      }
    const float share = covered / static_cast<float>(r->w * r->h);
    EXPECT_GT(share, 0.08f) << "hardly anything drawn";
    EXPECT_LT(share, 0.85f) << "the cell is nearly all filled";
    EXPECT_EQ(edge, 0.0f) << "the picture spills into the cell margin";
  }
  EXPECT_EQ(spriteNames().size(), std::size(kRequired));
}

TEST(Sprites, NoTwoPicturesAreAlike) {
  const auto names = spriteNames();
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t j = i + 1; j < names.size(); ++j) {
      const AtlasRegion& a = *atlas().sprite(names[i]);
      const AtlasRegion& b = *atlas().sprite(names[j]);
      // Shape and shading both count: a coin is a shaded disc.
      float diff = 0.0f;
      for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
          for (int k = 0; k < 4; ++k)
            diff += std::abs(atlas().image.pixel(a.x + x, a.y + y)[k] - atlas().image.pixel(b.x + x, b.y + y)[k]) / 255.0f;
      EXPECT_GT(diff / static_cast<float>(4 * a.w * a.h), 0.03f) << names[i] << " and " << names[j] << " look the same";
    }
}

TEST(Sprites, ArrowsAreMirrorImagesOfEachOther) {
  const AtlasRegion &left = *atlas().sprite("arrow_left"), &right = *atlas().sprite("arrow_right");
  const AtlasRegion &up = *atlas().sprite("arrow_up"), &down = *atlas().sprite("arrow_down");
  const int n = left.w;
  float worst = 0.0f, leftMass = 0.0f, upMass = 0.0f;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      worst = std::max(worst, std::abs(alphaAt(left, x, y) - alphaAt(right, n - 1 - x, y)));
      worst = std::max(worst, std::abs(alphaAt(up, x, y) - alphaAt(down, x, n - 1 - y)));
      worst = std::max(worst, std::abs(alphaAt(right, x, y) - alphaAt(up, y, n - 1 - x)));  // a quarter turn
      // The arrowhead holds most of the picture: its half is the one pointed at.
      leftMass += alphaAt(left, x, y) * (x < n / 2 ? 1.0f : -1.0f);
      upMass += alphaAt(up, x, y) * (y < n / 2 ? 1.0f : -1.0f);
    }
  EXPECT_LT(worst, 2.0f / 255.0f);
  EXPECT_GT(leftMass, 0.0f) << "arrow_left points right";
  EXPECT_GT(upMass, 0.0f) << "arrow_up points down (rows run from the top)";
}

TEST(Sprites, TheWhitePatchIsOpaqueWhite) {
  const glm::vec4 uv = atlas().whiteUv;
  const int x = static_cast<int>(uv.x * atlas().image.width), y = static_cast<int>(uv.y * atlas().image.height);
  for (int dy = -16; dy <= 16; dy += 8)
    for (int dx = -16; dx <= 16; dx += 8) {
      const std::uint8_t* p = atlas().image.pixel(x + dx, y + dy);
      EXPECT_TRUE(p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255);
    }
}

TEST(TextureLimit, SkipsTheFinestMipLevelsButNeverAllOfThem) {
  struct Case {
    int limit, levels, base;
  };
  for (const Case c : {Case{0, 12, 0}, Case{1, 12, 1}, Case{2, 12, 2}, Case{3, 12, 3}, Case{-1, 12, 0}, Case{12, 12, 11},
                       Case{3, 1, 0}})
    EXPECT_EQ(mipBaseLevel(c.limit, c.levels), c.base) << c.limit << " of " << c.levels;
}

}  // namespace

// The colour-blind palette's coin is told from the others by its outline: a
// hole where the usual coin is solid, and notches cut into its rim.
TEST(Sprites, TheColourBlindCoinHasAHoleAndANotchedRim) {
  // The alpha at a point in sprite units (-1..1, y up).
  const auto at = [](const char* name, float u, float v) {
    const AtlasRegion& r = *atlas().sprite(name);
    const float ppu = static_cast<float>(r.w - 2 * UiAtlas::kMargin) * 0.5f;
    return alphaAt(r, UiAtlas::kMargin + static_cast<int>((u + 1.0f) * ppu), UiAtlas::kMargin + static_cast<int>((1.0f - v) * ppu));
  };
  EXPECT_GT(at("coin", 0.0f, 0.0f), 0.9f);
  EXPECT_EQ(at("coin_holed", 0.0f, 0.0f), 0.0f) << "no hole in the middle";
  EXPECT_GT(at("coin_holed", 0.6f, 0.0f), 0.9f) << "no ring round the hole";
  // Round the rim: solid between the notches, open at them.
  int open = 0, solid = 0;
  for (int i = 0; i < 40; ++i) {
    const float a = static_cast<float>(i) * 3.14159265f / 20.0f;
    const float alpha = at("coin_holed", 0.88f * std::cos(a), 0.88f * std::sin(a));
    open += alpha < 0.1f;
    solid += alpha > 0.9f;
  }
  EXPECT_GE(open, 6) << "the rim has no notches";
  EXPECT_GE(solid, 10) << "the rim is all notch";
  for (int i = 0; i < 40; ++i) {
    const float a = static_cast<float>(i) * 3.14159265f / 20.0f;
    EXPECT_GT(at("coin", 0.88f * std::cos(a), 0.88f * std::sin(a)), 0.5f) << "the usual coin's rim is whole";
  }
}
namespace {

// The renderer keeps the atlas as a grey and an alpha, half the memory of
// four channels: a coloured texel would lose its colour on the screen.
TEST(Sprites, EveryTexelOfTheAtlasIsAGreyTheTintColours) {
  const auto full = UiAtlas::build(findInterfaceFont());
  ASSERT_TRUE(full->font.loaded()) << "the interface font is needed to check its glyphs";
  const AtlasImage& im = full->image;
  long coloured = 0, drawn = 0;
  for (std::size_t i = 0; i + 3 < im.rgba.size(); i += 4) {
    if (im.rgba[i] != im.rgba[i + 1] || im.rgba[i] != im.rgba[i + 2]) ++coloured;
    if (im.rgba[i + 3] > 0) ++drawn;
  }
  EXPECT_EQ(coloured, 0) << "texels whose red, green and blue differ";
  EXPECT_GT(drawn, 100000) << "the atlas is nearly empty: the check saw nothing";
}

}  // namespace
