#pragma once
// Quality switches the game's settings menu turns, read by the renderer every
// frame. The renderer provides one as an engine service.
namespace engine::render {

struct QualitySettings {
  // Skips this many of the finest mip levels of every mipmapped texture (the
  // interface's sprite and font atlas included): 0 full size, 1 half, 2 a quarter...
  int textureLimit = 0;
};

// The first mip level to use for a texture of `levels` levels under the limit.
inline int mipBaseLevel(int textureLimit, int levels) {
  if (textureLimit < 0) textureLimit = 0;
  return textureLimit < levels ? textureLimit : (levels > 0 ? levels - 1 : 0);
}

}  // namespace engine::render
