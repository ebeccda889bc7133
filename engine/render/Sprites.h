#pragma once
// The built-in interface pictures, drawn at start-up from signed-distance
// shapes: white shapes with grey shading, so an Image's colour paints them.
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/Atlas.h"

namespace engine::render {

// Every built-in sprite name, in atlas order.
std::span<const std::string_view> spriteNames();

// Draws every sprite into square cells of `cell` pixels, `perRow` to a row,
// from (x0, y0) of the image, leaving `margin` clear pixels inside each cell
// edge (mip levels blend neighbours otherwise). Returns each sprite's region.
std::map<std::string, AtlasRegion, std::less<>> drawSprites(AtlasImage& image, int x0, int y0, int cell, int perRow,
                                                            int margin);

}  // namespace engine::render
