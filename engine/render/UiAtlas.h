#pragma once
// The interface's atlas as the CPU sees it: the picture, where each sprite
// sits, a white patch for plain rectangles, and the packed font.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Atlas.h"
#include "engine/render/Font.h"

namespace engine::render {

struct UiAtlas {
  // The most it can be; build() cuts the picture to the rows it uses.
  static constexpr int kWidth = 2048, kHeight = 1024;
  static constexpr int kCell = 160, kPerRow = 12, kMargin = 8;

  AtlasImage image{kWidth, kHeight};
  std::map<std::string, AtlasRegion, std::less<>> sprites;
  glm::vec4 whiteUv{0.0f};  // a point inside the white patch, as a degenerate rectangle
  Font font;

  // Draws the sprites and packs the font (an empty path: no text, sprites only).
  static std::unique_ptr<UiAtlas> build(const std::filesystem::path& fontPath);

  const AtlasRegion* sprite(std::string_view name) const {
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : &it->second;
  }
};

}  // namespace engine::render
