#pragma once
// Quality switches the game's settings menu turns, read by the renderer every
// frame. The renderer provides one as an engine service.
#include <algorithm>

namespace engine::render {

struct QualitySettings {
  // Skips this many of the finest mip levels of every mipmapped texture (the
  // interface's sprite and font atlas included): 0 full size, 1 half, 2 a quarter...
  int textureLimit = 0;
  // Percent of the window's width and height the 3D view is drawn at (50 to
  // 100), then stretched over it; the interface is always drawn at full size.
  int renderScale = 100;
  // Percent of the distance the fog leaves things visible (40 to 100): nearer
  // than that is drawn, and the fog thickens to hide the edge.
  int drawDistance = 100;
  // Percent of the scenery placed around the track (0 to 100).
  int decorationDensity = 100;
};

// The first mip level to use for a texture of `levels` levels under the limit.
inline int mipBaseLevel(int textureLimit, int levels) {
  if (textureLimit < 0) textureLimit = 0;
  return textureLimit < levels ? textureLimit : (levels > 0 ? levels - 1 : 0);
}

// The switches as fractions, each kept inside its range.
inline float renderScaleOf(const QualitySettings& q) { return std::clamp(q.renderScale, 50, 100) / 100.0f; }
inline float drawDistanceOf(const QualitySettings& q) { return std::clamp(q.drawDistance, 40, 100) / 100.0f; }
inline float decorationDensityOf(const QualitySettings& q) { return std::clamp(q.decorationDensity, 0, 100) / 100.0f; }

}  // namespace engine::render
