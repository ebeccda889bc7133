#pragma once
// The OpenGL ES 3.0 renderer: an engine module whose render hook draws every
// live scene through the first active camera (meshes lit by the sun, blob
// shadows, the ground far below, fog, the sky), then every canvas, then the
// overlays. All of it on the main thread, with the GL context current.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Overlay.h"
#include "engine/render/Quality.h"
#include "engine/render/ToastOverlay.h"

namespace engine::render {

struct RendererOptions {
  // The interface font; empty looks next to the executable, then in the system.
  std::filesystem::path fontPath;
};

// What the last frame drew.
struct FrameStats {
  int drawCalls = 0;
  int triangles = 0;
  int meshesCulled = 0;  // out of view, or beyond the fog's reach
  int meshesDrawn = 0;   // scene objects' meshes on screen, however many draws they took
  int uiQuads = 0;
  // The size the 3D view was drawn at (the render scale's share of the window).
  int sceneWidth = 0, sceneHeight = 0;
};

// An RGBA picture read back from the screen, rows from the top.
struct Screenshot {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

class Renderer : public EngineModule {
 public:
  // Needs a current OpenGL ES 3.0 context: compiles the programs and builds
  // the interface atlas. Problems are written to the engine's log.
  explicit Renderer(Engine& engine, RendererOptions options = {});
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The programs compiled; false means every frame only clears the screen.
  bool ready() const;
  // Whether the interface font was found (texts are not drawn without it).
  bool hasFont() const;

  void render(Engine& engine) override;

  // Reads the frame just drawn (call after render, before the buffers swap).
  Screenshot readPixels() const;
  // Writes the frame just drawn as a PNG; false (and a log line) on failure.
  bool screenshot(const std::filesystem::path& png) const;

  QualitySettings& quality() { return quality_; }
  ToastOverlay& toasts() { return toasts_; }
  // Overlays draw after the canvases, in the order added; toasts come last.
  void addOverlay(Overlay& overlay);
  void removeOverlay(Overlay& overlay);

  const FrameStats& lastFrame() const { return stats_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  Engine& engine_;
  QualitySettings quality_;
  ToastOverlay toasts_;
  std::vector<Overlay*> overlays_;
  FrameStats stats_;
};

}  // namespace engine::render
