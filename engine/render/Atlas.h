#pragma once
// The interface's one texture: every sprite and every glyph in a single RGBA
// image (premultiplied alpha), so a whole canvas is one draw call. A glyph's
// texels carry its coverage in red, green and blue and, in alpha, its
// coverage grown by a few texels: the dark edge a text can show at no cost
// but a slightly larger quad.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/RectTransform.h"

namespace engine::render {

struct AtlasImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // premultiplied, rows from the top

  AtlasImage() = default;
  AtlasImage(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0) {}
  std::uint8_t* pixel(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4]; }
  const std::uint8_t* pixel(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
  }
};

// A picture's place in the atlas.
struct AtlasRegion {
  int x = 0, y = 0, w = 0, h = 0;  // pixels
  glm::vec4 uv{0.0f};              // u0, v0 (top), u1, v1 (bottom)
  // Share of each side kept unstretched when the picture is drawn larger
  // (nine-slice); 0 stretches the whole picture.
  float border = 0.0f;
};

// One textured rectangle of the interface, in screen pixels.
struct UiQuad {
  ui::Rect rect;
  glm::vec4 uv{0.0f};     // u0, v0, u1, v1 at the rect's top-left and bottom-right
  glm::vec4 color{1.0f};  // straight alpha; the atlas texel is multiplied by it
  // How much of the texel's alpha beyond its grey shows, as a dark edge: 1
  // draws a sprite as painted; a glyph drawn with 0 has no edge, with 1 its
  // full edge.
  float edge = 1.0f;
};

}  // namespace engine::render
