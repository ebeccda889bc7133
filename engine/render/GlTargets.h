#pragma once
// GL objects the renderer draws into or samples besides meshes: the
// interface atlas's texture and the smaller target the 3D view is drawn into
// below full render scale. Private to the renderer.
#include <GLES3/gl3.h>

#include "engine/render/Atlas.h"

namespace engine::render {

struct AtlasTexture {
  GLuint id = 0;
  int levels = 1;  // mip levels, the full size included
};

// Uploads the atlas with its mip levels and frees the picture's pixels: the
// driver holds them from then on.
AtlasTexture uploadAtlas(AtlasImage& image);

// A colour and depth target of a given size, made on first use and made
// again when the size changes.
class SceneTarget {
 public:
  SceneTarget() = default;
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;
  ~SceneTarget() { release(); }

  // Binds it as the framebuffer to draw into, w by h pixels.
  void bind(int w, int h);
  // Frees it (binding the window's framebuffer); nothing when there is none.
  void release();
  GLuint framebuffer() const { return fbo_; }

 private:
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int w_ = 0, h_ = 0;
};

}  // namespace engine::render
