#include "engine/render/GlTargets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::render {

namespace {
// The next mip level down of a two-channel picture: each texel the mean of
// the 2x2 it covers (a side of one stays one). Made here rather than by
// glGenerateMipmap, which a software driver runs as a freshly compiled
// shader: tens of milliseconds at start-up.
std::vector<std::uint8_t> halve(const std::vector<std::uint8_t>& src, int w, int h) {
  constexpr int kChannels = 2;
  const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
  std::vector<std::uint8_t> dst(static_cast<std::size_t>(nw) * static_cast<std::size_t>(nh) * kChannels);
  for (int y = 0; y < nh; ++y) {
    const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
    for (int x = 0; x < nw; ++x) {
      const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
      for (int c = 0; c < kChannels; ++c) {
        auto at = [&](int px, int py) {
          return static_cast<int>(src[(static_cast<std::size_t>(py) * static_cast<std::size_t>(w) + static_cast<std::size_t>(px)) * kChannels + c]);
        };
        dst[(static_cast<std::size_t>(y) * static_cast<std::size_t>(nw) + static_cast<std::size_t>(x)) * kChannels + c] =
            static_cast<std::uint8_t>((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
      }
    }
  }
  return dst;
}
}  // namespace

AtlasTexture uploadAtlas(AtlasImage& image) {
  AtlasTexture t;
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  int w = image.width, h = image.height;
  // Every texel of the atlas is a grey with an alpha (the sprites, the glyphs
  // and the white patch are all drawn so; colour comes from the tint): two
  // channels hold it whole, in half the memory of four.
  std::vector<std::uint8_t> level(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 2);
  for (std::size_t i = 0; i < level.size() / 2; ++i) {
    level[2 * i] = image.rgba[4 * i];
    level[2 * i + 1] = image.rgba[4 * i + 3];
  }
  // The driver holds the picture from here; our 8 MB copy would only sit in memory.
  // (Where a context can be lost, the atlas is drawn again: it is made by code.)
  std::vector<std::uint8_t>().swap(image.rgba);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, w, h, 0, GL_RG, GL_UNSIGNED_BYTE, level.data());
  for (int lv = 1; w > 1 || h > 1; ++lv) {
    level = halve(level, w, h);
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
    glTexImage2D(GL_TEXTURE_2D, lv, GL_RG8, w, h, 0, GL_RG, GL_UNSIGNED_BYTE, level.data());
  }
  // The nearest level, filtered in itself: blending two levels doubles what a
  // software driver spends on every interface pixel (about a fifth of the
  // frame), for edges that differ by a few steps of grey.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  t.levels = 1 + static_cast<int>(std::floor(std::log2(std::max(image.width, image.height))));
  return t;
}

void SceneTarget::bind(int w, int h) {
  if (fbo_ && (w != w_ || h != h_)) release();
  if (!fbo_) {
    w_ = w;
    h_ = h;
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void SceneTarget::release() {
  if (!fbo_) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fbo_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  w_ = h_ = 0;
}

}  // namespace engine::render
