#include "engine/render/UiAtlas.h"

#include <algorithm>

#include "engine/render/Sprites.h"

namespace engine::render {

std::unique_ptr<UiAtlas> UiAtlas::build(const std::filesystem::path& fontPath) {
  auto atlas = std::make_unique<UiAtlas>();
  atlas->sprites = drawSprites(atlas->image, 0, 0, kCell, kPerRow, kMargin);
  const int spriteRows = (static_cast<int>(spriteNames().size()) + kPerRow - 1) / kPerRow;

  // The white patch sits right of the sprite rows; its centre stays white
  // through every mip level the texture limit can pick.
  constexpr int kPatch = kWidth - kPerRow * kCell;
  static_assert(kPatch >= 64, "the sprite rows leave no room for the white patch");
  for (int y = 0; y < kPatch; ++y)
    for (int x = kWidth - kPatch; x < kWidth; ++x) std::fill_n(atlas->image.pixel(x, y), 4, std::uint8_t{255});
  const float cu = (kWidth - kPatch * 0.5f) / kWidth, cv = (kPatch * 0.5f) / kHeight;
  atlas->whiteUv = {cu, cv, cu, cv};

  const int fontTop = std::max(spriteRows * kCell, kPatch) + 16;
  if (!fontPath.empty()) atlas->font.load(fontPath, atlas->image, 0, fontTop, kWidth, kHeight - fontTop);

  // The texture is only as tall as what it holds: the rows below the font
  // are empty, and the driver would keep them (and their mip levels) all
  // session. Cut to a multiple of 32 rows, so the first mip levels halve it
  // evenly as they do the sprite cells.
  const int used = std::max(fontTop, atlas->font.bottom());
  const int height = std::min(kHeight, (used + 31) / 32 * 32);
  if (height < kHeight) {
    AtlasImage cut(kWidth, height);
    std::copy_n(atlas->image.rgba.begin(), cut.rgba.size(), cut.rgba.begin());
    atlas->image = std::move(cut);
    const float k = static_cast<float>(kHeight) / static_cast<float>(height);
    for (auto& [name, r] : atlas->sprites) {
      r.uv.y *= k;
      r.uv.w *= k;
    }
    atlas->whiteUv.y *= k;
    atlas->whiteUv.w *= k;
    atlas->font.atlasCut(kHeight, height);
  }
  return atlas;
}

}  // namespace engine::render
