#pragma once
// The interface font: glyphs of a TrueType font packed into the atlas at
// start-up, and the layout of a string inside a rectangle.
#include <filesystem>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Atlas.h"
#include "engine/ui/Graphic.h"

namespace engine::render {

struct Glyph {
  glm::vec4 uv{0.0f};
  glm::vec2 min{0.0f}, max{0.0f};  // the glyph's box from the pen on the baseline, baked pixels, y down
  float advance = 0.0f;            // baked pixels
};

class Font {
 public:
  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Reads the font file and packs its Latin glyphs into the image's region
  // (x, y, w, h) at the largest size that fits. False (nothing loaded) when
  // the file cannot be read or is not a font.
  bool load(const std::filesystem::path& ttf, AtlasImage& image, int x, int y, int w, int h);
  bool loaded() const { return !glyphs_.empty(); }

  // Metrics at the baked size; a size of s pixels scales them by s / bakedSize().
  float bakedSize() const { return baked_; }
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }  // negative: below the baseline
  float lineGap() const { return lineGap_; }
  // The glyph for a code point, '?' for one the font lacks, null before loading.
  const Glyph* glyph(char32_t c) const;
  // Extra advance between two characters, baked pixels.
  float kerning(char32_t a, char32_t b) const;
  // How far each glyph's edge reaches beyond it, baked pixels (atlas texels).
  static constexpr int kEdge = 5;

  // The first atlas row below every glyph and its edge (0 before loading).
  int bottom() const { return bottom_; }
  // The atlas was cut to `newHeight` rows from `oldHeight`, its rows kept in
  // place: the glyphs' texture coordinates follow.
  void atlasCut(int oldHeight, int newHeight);

 private:
  // Pairs of packed code points (first in the high half) whose advance the
  // font adjusts, baked pixels. Read out at load so the font file itself,
  // most of a megabyte, need not stay in memory for the whole session.
  static std::uint64_t pairKey(char32_t a, char32_t b) { return (std::uint64_t{a} << 32) | std::uint64_t{b}; }
  std::unordered_map<std::uint64_t, float> kerning_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  float baked_ = 0.0f, ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
  int bottom_ = 0;
};

// The default interface font (DejaVu Sans Bold): next to the executable or up
// to three folders above it in fonts/, then the system's copy. Empty if none.
std::filesystem::path findInterfaceFont();

// UTF-8 to code points; a broken sequence becomes U+FFFD.
std::u32string decodeUtf8(std::string_view s);

struct TextLayout {
  std::vector<UiQuad> glyphs;     // one per drawn character, screen pixels, without their edge
  std::vector<float> lineWidths;  // pixels, trailing spaces left out
  float lineHeight = 0.0f;
};

// Lays the text out in the rectangle at `pixelSize` pixels per em: lines break
// at '\n' and, when a word would cross the right edge, at spaces; the block is
// centred vertically and each line aligned left, centred or right.
TextLayout layoutText(const Font& font, std::string_view utf8, float pixelSize, const ui::Rect& rect,
                      ui::Text::Align align, glm::vec4 color);
// Grows a glyph's quad from `layoutText` over its edge and shows the edge at
// `strength` (0 to 1); `pixelSize` is the size it was laid out at.
void showEdge(const Font& font, UiQuad& glyph, float pixelSize, float strength);

}  // namespace engine::render
