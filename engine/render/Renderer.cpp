/*
 * Draws a frame in two layers: the 3D scene, into a smaller target when the render scale asks for
 * it, then the interface at window size on top. drawScene() sorts what it gathers into opaque,
 * shadow and translucent draws, puts their matrices into one instance buffer and issues them in
 * that order, with the sky after the opaque ones. The interface is collected as quads in a
 * UiBatch, which drawUi() sends in one call. Impl holds the GL objects and the buffers reused
 * between frames, and each frame's counters go to stats_. Everything here that calls GL needs the
 * context to be current.
 */
#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlResources.h"
#include "engine/render/GlTargets.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shaders.h"
#include "engine/render/SkyPass.h"
#include "engine/render/UiAtlas.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SelectionFocus.h"

namespace engine::render {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;
// An interface vertex: position, atlas coordinates, colour, edge.
constexpr int kUiFloats = 9;

// An instance as the mesh shader reads it: the world matrix, then the normal matrix.
constexpr int kInstanceFloats = 16 + 9;

}  // namespace

struct Renderer::Impl {
  GlProgram mesh, ui;
  std::unique_ptr<SkyPass> skyPass;
  MeshCache meshes;
  std::shared_ptr<const Mesh> ground, shadowDisc;
  std::unique_ptr<UiAtlas> atlas;
  std::unique_ptr<UiBatch> batch;
  AtlasTexture atlasTexture;
  // Starts at -1 so that the first limit, 0 by default, counts as a change and is applied.
  int appliedTextureLimit = -1;
  GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
  GLuint instanceVbo = 0;
  std::vector<float> instanceData;
  // Quads that both interface buffers have room for; it only grows.
  std::size_t uiQuadCapacity = 0;
  std::vector<float> uiVertices;
  // Names already logged, so that a missing sprite is reported once and not in every frame.
  std::vector<std::string> reportedSprites;
  // Frames left until the next sweep of the mesh cache. Zero makes the first full frame sweep.
  int sweepCountdown = 0;
  std::size_t itemsBefore = SIZE_MAX;  // meshes to draw the frame before (see drawScene)

  // The 3D view's own target while it is drawn below the window's size.
  SceneTarget sceneTarget;

  void applyTextureLimit(int limit);
  void ensureUiCapacity(std::size_t quads);
  void drawScene(Engine& engine, const QualitySettings& quality, FrameStats& stats);
  void drawUi(const UiBatch& b, int w, int h, FrameStats& stats);
};

// Compiles the programs, builds and uploads the atlas and makes the buffers. Neither a failed
// program nor a missing font stops it: ready() and hasFont() tell afterwards, and render() checks
// ready() in each frame.
Renderer::Renderer(Engine& engine, RendererOptions options) : impl_(std::make_unique<Impl>()), engine_(engine) {
  DebugLog& log = engine.log();
  impl_->mesh = GlProgram(shaders::kMeshVertex, shaders::kMeshFragment, "mesh", log);
  impl_->skyPass = std::make_unique<SkyPass>(log);
  impl_->ui = GlProgram(shaders::kUiVertex, shaders::kUiFragment, "interface", log);

  std::filesystem::path font = options.fontPath.empty() ? findInterfaceFont() : options.fontPath;
  if (font.empty()) log.write("render: no interface font found (DejaVuSans-Bold.ttf); texts will not be drawn");
  impl_->atlas = UiAtlas::build(font);
  if (!font.empty() && !impl_->atlas->font.loaded())
    log.write("render: the interface font " + font.string() + " could not be read; texts will not be drawn");
  impl_->batch = std::make_unique<UiBatch>(*impl_->atlas);
  impl_->atlasTexture = uploadAtlas(impl_->atlas->image);

  // A square of the ground that follows the camera; fog hides its edge.
  MeshBuilder b;
  // Wound to face up, and reaching 1 to each side of its centre, so a scale of farPlane makes it
  // reach that far around the camera.
  b.quad({-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}, glm::vec4(1.0f));
  impl_->ground = b.build();
  // Of radius 1 with an opaque black core, so an instance's scale is the disc's radius and its
  // material's alpha the darkness.
  impl_->shadowDisc = makeSoftDisc(1.0f, 24, glm::vec4(0, 0, 0, 1));

  glGenVertexArrays(1, &impl_->uiVao);
  glGenBuffers(1, &impl_->uiVbo);
  glGenBuffers(1, &impl_->uiIbo);
  glGenBuffers(1, &impl_->instanceVbo);
  impl_->ensureUiCapacity(1024);
}

// The buffer, texture and vertex array names are plain numbers that nothing else would free. The
// remaining members go with impl_, after this body, so the context has to outlive the whole
// Renderer.
Renderer::~Renderer() {
  impl_->sceneTarget.release();
  impl_->skyPass.reset();
  if (impl_->atlasTexture.id) glDeleteTextures(1, &impl_->atlasTexture.id);
  glDeleteVertexArrays(1, &impl_->uiVao);
  glDeleteBuffers(1, &impl_->uiVbo);
  glDeleteBuffers(1, &impl_->uiIbo);
  glDeleteBuffers(1, &impl_->instanceVbo);
}

bool Renderer::ready() const { return impl_->mesh.id() && impl_->ui.id(); }
bool Renderer::hasFont() const { return impl_->atlas->font.loaded(); }

// Keeps a bare pointer: the overlay stays its owner's and must be removed before it is destroyed.
// Adding one twice has no effect, and overlays draw in the order they were added, later ones on
// top.
void Renderer::addOverlay(Overlay& o) {
  if (std::find(overlays_.begin(), overlays_.end(), &o) == overlays_.end()) overlays_.push_back(&o);
}
void Renderer::removeOverlay(Overlay& o) { std::erase(overlays_, &o); }

// The base level belongs to the texture object and lasts, so it is set only when the limit
// changes. With 5 levels, a limit of 2 starts at level 2, and a limit of 7 stops at the smallest,
// level 4.
void Renderer::Impl::applyTextureLimit(int limit) {
  if (limit == appliedTextureLimit) return;
  appliedTextureLimit = limit;
  glBindTexture(GL_TEXTURE_2D, atlasTexture.id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, mipBaseLevel(limit, atlasTexture.levels));
}

// Grows to at least double, so a slowly growing interface seldom reallocates: from 1024, a need of
// 1500 gives 2048 and a need of 5000 gives 5000. The old vertex contents are lost, which is fine
// because drawUi() calls this before it fills the buffer.
void Renderer::Impl::ensureUiCapacity(std::size_t quads) {
  if (quads <= uiQuadCapacity) return;
  uiQuadCapacity = std::max(quads, uiQuadCapacity * 2);
  // Four vertices and six indices a quad; 32-bit indices so the interface never runs out.
  std::vector<std::uint32_t> idx(uiQuadCapacity * 6);
  for (std::size_t q = 0; q < uiQuadCapacity; ++q) {
    const auto v = static_cast<std::uint32_t>(q * 4);
    // Two triangles sharing a diagonal. Quad 1 starts at vertex 4: 4, 5, 6 and 4, 6, 7.
    const std::uint32_t six[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
    std::copy(six, six + 6, idx.begin() + static_cast<std::ptrdiff_t>(q * 6));
  }
  // The attribute layout and the index buffer binding are recorded in the bound vertex array, so
  // drawUi() need only bind that.
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiQuadCapacity * 4 * kUiFloats * sizeof(float)), nullptr,
               GL_STREAM_DRAW);
  // Nine floats, 36 bytes a vertex: position at byte 0, atlas coordinates at 8, colour at 16 and
  // edge at 32.
  constexpr GLsizei stride = kUiFloats * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
  // Unbound so that a later index buffer binding cannot change this vertex array.
  glBindVertexArray(0);
}

// The order matters: the scene has to be in the window before the interface goes over it, and all
// quads must be in the batch before drawUi() sends them.
void Renderer::render(Engine& engine) {
  FrameStats stats;
  // A window without area counts as one pixel, which keeps the sizes and the aspect ratio valid.
  const int w = std::max(1, engine.screenWidth()), h = std::max(1, engine.screenHeight());
  glViewport(0, 0, w, h);
  // Without both programs only a plain background is drawn, and the counters stay at their initial
  // values.
  if (!ready()) {
    glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    stats_ = stats;
    return;
  }
  impl_->applyTextureLimit(quality_.textureLimit);
  // Below full scale the 3D view is drawn small and stretched over the
  // window; the interface is drawn after, at the window's own size, so its
  // text stays sharp.
  const float scale = renderScaleOf(quality_);
  // 1280 by 720 at 75 percent gives 960 by 540. The floor of 1 guards tiny windows: one pixel wide
  // at 50 percent must not round to zero.
  const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * scale)));
  const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * scale)));
  const bool scaled = sw < w || sh < h;
  if (scaled) {
    impl_->sceneTarget.bind(sw, sh);
    glViewport(0, 0, sw, sh);
  } else {
    impl_->sceneTarget.release();  // its memory is the window's again
  }
  impl_->drawScene(engine, quality_, stats);
  if (scaled) {
    // The target is only read and the window only written, so the two bindings differ for the
    // copy.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->sceneTarget.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // At half size each pixel covers two by two of the window's: copied as it
    // is, with no filtering, the stretch saves a software driver about a
    // fifth of the frame. Any other share needs the filtered stretch.
    const GLenum filter = scale <= 0.5f ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, sw, sh, 0, 0, w, h, GL_COLOR_BUFFER_BIT, filter);
    // Binds both again to the window, which the interface and readPixels() expect.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
  }
  stats.sceneWidth = sw;
  stats.sceneHeight = sh;

  UiBatch& batch = *impl_->batch;
  // Quads are drawn in the order they are added and without a depth test, so this order is the
  // stacking: canvases, focus ring, overlays, then toasts on top of all.
  batch.clear();
  batch.addCanvases(engine);
  if (const auto* focus = engine.service<ui::SelectionFocus>())
    if (const GameObject* focused = focus->shownFocus(engine)) {
      const auto* rt = focused->getComponent<ui::RectTransform>();
      const auto* canvas = rt ? rt->canvas() : nullptr;
      if (rt) batch.addFocusRing(rt->screenRect(), canvas ? canvas->scaleFactor() : 1.0f);
    }
  // The smaller of the two ratios, so that a layout made for 1280 by 720 fits both ways: 1920 by
  // 1080 gives 1.5, and 1280 by 1440 gives 1, not 2.
  OverlayFrame frame{batch, glm::vec2(static_cast<float>(w), static_cast<float>(h)),
                     std::min(static_cast<float>(w) / 1280.0f, static_cast<float>(h) / 720.0f),
                     engine.clock().unscaledDeltaTime()};
  // Walks a copy of the list, so an overlay may add or remove overlays while it draws without
  // upsetting the loop.
  for (Overlay* o : std::vector<Overlay*>(overlays_)) o->drawOverlay(frame);
  toasts_.drawOverlay(frame);
  for (const std::string& name : batch.unknownSprites())
    if (std::find(impl_->reportedSprites.begin(), impl_->reportedSprites.end(), name) == impl_->reportedSprites.end()) {
      impl_->reportedSprites.push_back(name);
      engine.log().write("render: no sprite named \"" + name + "\"; drawing a plain rectangle");
    }
  impl_->drawUi(batch, w, h, stats);

  // Every 300 frames is enough; the cache need not be searched in each one.
  if (--impl_->sweepCountdown <= 0) {
    impl_->meshes.sweep();
    impl_->sweepCountdown = 300;
  }
  stats_ = stats;
}

// Gathers and culls first, then fills the instance buffer, then draws. No instance may be added
// once the buffer is uploaded, because each draw refers to its part by position in it.
void Renderer::Impl::drawScene(Engine& engine, const QualitySettings& quality, FrameStats& stats) {
  const std::vector<Scene*> scenes = engine.scenes().liveScenes();
  Gathered g;
  RenderSettings* settings = nullptr;
  const double gameTime = engine.clock().time();
  for (Scene* s : scenes) {
    // With several live scenes the first one that has settings decides the sky, fog and ground for
    // all of them.
    if (!settings) settings = s->findExtension<RenderSettings>();
    for (std::size_t i = 0; i < s->rootCount(); ++i) gather(*s->root(i), gameTime, g);
  }
  const SkyMaterial* sky = settings ? settings->skybox.get() : nullptr;
  const glm::vec3 clear = g.camera ? glm::vec3(g.camera->clearColor) : glm::vec3(0.1f, 0.1f, 0.12f);
  const glm::vec3 fogColor = settings ? settings->effectiveFogColor(clear) : clear;

  // Clearing depth obeys the depth mask, so writing has to be on here.
  glDepthMask(GL_TRUE);
  // The background takes the fog's colour, so that distant meshes fade into it where no sky is
  // drawn.
  glClearColor(fogColor.r, fogColor.g, fogColor.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Without a camera the cleared background is the whole 3D view; render() still draws the
  // interface over it.
  if (!g.camera) return;

  // The view: the camera's position and turn (its scale plays no part).
  const int w = std::max(1, engine.screenWidth()), h = std::max(1, engine.screenHeight());
  // Taken from the window and not from the smaller target, so the picture has the right
  // proportions once it is stretched.
  const float aspect = static_cast<float>(w) / static_cast<float>(h);
  const glm::vec3 camPos(g.cameraWorld[3]);
  // Normalising each axis strips the object's scale, leaving the pure turn used for the sky's
  // rays.
  const glm::mat3 camRot(glm::normalize(glm::vec3(g.cameraWorld[0])), glm::normalize(glm::vec3(g.cameraWorld[1])),
                         glm::normalize(glm::vec3(g.cameraWorld[2])));
  const float fov = std::clamp(g.camera->fieldOfView, 1.0f, 179.0f) * kDegToRad;
  const float nearPlane = std::max(g.camera->nearPlane, 0.001f);
  const float farPlane = std::max(g.camera->farPlane, nearPlane * 2.0f);
  // The same view and projection the game's own checks of the view use.
  const glm::mat4 viewProj = viewProjection(*g.camera, g.cameraWorld, aspect);

  SunLight sun{glm::normalize(glm::vec3(-0.35f, -0.85f, 0.4f)), glm::vec3(1.0f, 0.96f, 0.88f), glm::vec3(0.42f, 0.46f, 0.55f)};
  // A Light with its own values comes first, then the sky. A Light that follows a sky which isn't
  // there falls back to its own values, and with neither the defaults above stay.
  if (g.light && !g.light->followSky) {
    const float len = glm::length(g.light->direction);
    // A direction of zero length cannot be normalised, so the default direction is kept.
    sun = {len > 0.0f ? g.light->direction / len : sun.direction, g.light->color, g.light->ambient};
  } else if (sky) {
    sun = sky->light();
  } else if (g.light) {
    sun = {glm::normalize(g.light->direction), g.light->color, g.light->ambient};
  }
  // A shorter draw distance thickens the fog by as much, so what is left out
  // lies where the fog has already hidden it.
  const float fogDensity = settings ? std::max(settings->fogDensity, 0.0f) / drawDistanceOf(quality) : 0.0f;
  const ViewLimits view{Frustum(viewProj), camPos, fogDensity};

  // Everything this frame draws with the mesh shader, as instances in one buffer.
  instanceData.clear();
  auto addInstance = [&](const glm::mat4& world) {
    // The inverse transpose keeps normals perpendicular to their surfaces when an object is scaled
    // unevenly. Worked out here once per instance, it spares the shader doing so per vertex.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
    const float* m = glm::value_ptr(world);
    const float* n = glm::value_ptr(normalMatrix);
    instanceData.insert(instanceData.end(), m, m + 16);
    instanceData.insert(instanceData.end(), n, n + 9);
  };
  // One draw call: count instances in a row, beginning at instance number first. owner points at a
  // shared pointer held elsewhere and is no reference of its own, so a Draw is good only within
  // this call.
  struct Draw {
    const Mesh* mesh;
    const std::shared_ptr<const Mesh>* owner;
    Material material;
    bool mirrored;
    std::size_t first, count;
  };
  std::vector<Draw> opaqueDraws, shadowDraws, translucentDraws;
  auto instanceCount = [&] { return instanceData.size() / kInstanceFloats; };

  // A mesh goes to the GPU in the first frame it is in the scene, seen or
  // not, and its arrays are freed: the GPU's copy is the smaller (16-bit
  // indices), and a long level's far stretches would otherwise wait in both
  // forms. Looked for when the count of meshes to draw changes (a level
  // loads, a pickup is taken), not every frame.
  const bool uploadUnseen = g.items.size() != itemsBefore;
  itemsBefore = g.items.size();
  std::vector<DrawItem> opaque, translucent;
  for (DrawItem& item : g.items) {
    if (cull(view, item) != Cull::Drawn) {
      if (uploadUnseen) meshes.get(item.renderer->mesh);
      ++stats.meshesCulled;
      continue;
    }
    (item.renderer->material.color.a < 0.999f ? translucent : opaque).push_back(item);
  }
  // Objects that share a look become one instanced draw: three equal crates give one Draw with
  // count 3. Their matrices must go in without a gap, as the draw reads them as one run.
  for (const DrawBatch& b : batchOpaque(opaque)) {
    const std::size_t first = instanceCount();
    for (const glm::mat4& world : b.worlds) addInstance(world);
    opaqueDraws.push_back({b.look->mesh.get(), &b.look->mesh, b.look->material, b.mirrored, first, b.worlds.size()});
  }
  // The plane faces up, so from below it would be culled anyway.
  if (settings && settings->groundVisible && camPos.y > settings->groundHeight) {
    const std::size_t first = instanceCount();
    // Moves with the camera in X and Z but keeps its height, and reaches farPlane to each side, so
    // the camera stays at its middle.
    addInstance(glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(camPos.x, settings->groundHeight, camPos.z)),
                           glm::vec3(farPlane, 1.0f, farPlane)));
    opaqueDraws.push_back({ground.get(), &ground, Material{glm::vec4(settings->groundColor, 1.0f), 0.0f, false}, false, first, 1});
  }

  if (settings)
    for (const auto& [mr, world] : g.casters) {
      if (mr->gameObject().getComponent<BlobShadow>()) continue;  // it has a shadow of its own
      const Mesh& m = *mr->mesh;
      const glm::vec3 center(world * glm::vec4(m.boundsCenter(), 1.0f));
      const glm::vec3 ext = (m.boundsMax - m.boundsMin) * 0.5f;
      // The matrix columns' lengths are the scales along X and Z. Half extents of 1 and 2 at scale
      // 1.5 give max(1.5, 3) = 3, and the disc starts from 3 * 1.1 = 3.3 before place() widens it
      // with height.
      const float radius = std::max(ext.x * glm::length(glm::vec3(world[0])), ext.z * glm::length(glm::vec3(world[2])));
      if (auto disc = BlobShadow::place(settings->groundFinder, center, radius * 1.1f, 0.55f, 30.0f)) g.shadows.push_back(*disc);
    }
  for (const ShadowDisc& d : g.shadows) {
    const std::size_t first = instanceCount();
    // Lifted 2 hundredths above the ground so that the two surfaces do not flicker through each
    // other; the polygon offset below helps where that is too little at a distance.
    addInstance(glm::scale(glm::translate(glm::mat4(1.0f), d.center + glm::vec3(0, 0.02f, 0)), glm::vec3(d.radius)));
    shadowDraws.push_back({shadowDisc.get(), &shadowDisc, Material{glm::vec4(0.0f, 0.0f, 0.0f, d.opacity), 0.0f, true}, false, first, 1});
  }
  // Farthest first, since blending needs whatever lies behind to be drawn already. Keeping this
  // order is why these are not batched.
  std::sort(translucent.begin(), translucent.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
  for (const DrawItem& item : translucent) {
    const std::size_t first = instanceCount();
    addInstance(item.world);
    translucentDraws.push_back({item.renderer->mesh.get(), &item.renderer->mesh, item.renderer->material,
                                glm::determinant(glm::mat3(item.world)) < 0.0f, first, 1});
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  // One upload for all draws of the frame, made after the last addInstance().
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * sizeof(float)), instanceData.data(), GL_STREAM_DRAW);

  glEnable(GL_DEPTH_TEST);
  // Less or equal lets a fragment at the far plane pass against the cleared depth of 1.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Faces wind outward by the right-hand rule; the left-handed projection
  // mirrors them on screen, so the front faces are the clockwise ones.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  GlProgram& p = mesh;
  glUseProgram(p.id());
  glUniformMatrix4fv(p.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(p.uniform("uSunDirection"), 1, glm::value_ptr(sun.direction));
  glUniform3fv(p.uniform("uSunColor"), 1, glm::value_ptr(sun.color));
  glUniform3fv(p.uniform("uAmbient"), 1, glm::value_ptr(sun.ambient));
  glUniform3fv(p.uniform("uCameraPosition"), 1, glm::value_ptr(camPos));
  glUniform3fv(p.uniform("uFogColor"), 1, glm::value_ptr(fogColor));
  const GLint uColor = p.uniform("uColor"), uEmissive = p.uniform("uEmissive"), uUnlit = p.uniform("uUnlit");
  const GLint uFogExponent = p.uniform("uFogExponent");
  // Expects the mesh program in use and clockwise front faces, and leaves both as they were. Only
  // the material's uniforms change between draws; the view, sun and fog colour above hold for all
  // of them.
  auto draw = [&](const Draw& d) {
    const GpuMesh& gpu = meshes.get(*d.owner);
    glUniform4fv(uColor, 1, glm::value_ptr(d.material.color));
    glUniform1f(uEmissive, d.material.emissive);
    glUniform1f(uUnlit, d.material.unlit ? 1.0f : 0.0f);
    glUniform1f(uFogExponent, fogExponent(fogDensity, d.material.unlit));
    // A mirrored object turns its faces inside out on screen.
    if (d.mirrored) glFrontFace(GL_CCW);
    // The offset is in bytes: first = 3 gives 3 * 25 * 4 = 300.
    gpu.drawInstances(instanceVbo, d.first * kInstanceFloats * sizeof(float), static_cast<GLsizei>(d.count));
    if (d.mirrored) glFrontFace(GL_CW);
    ++stats.drawCalls;
    // Counts what reaches the GPU, instances included: ten boxes of 36 indices are 10 * 12 = 120
    // triangles.
    stats.triangles += static_cast<int>(d.count) * (gpu.indexCount / 3);
  };
  for (const Draw& d : opaqueDraws) {
    draw(d);
    // The ground plane is scenery of the renderer's own and is left out of the mesh count, though
    // its draw call and triangles are counted.
    if (d.mesh != ground.get()) stats.meshesDrawn += static_cast<int>(d.count);
  }

  // The sky fills what the meshes left, at the far plane.
  if (sky) {
    const float tanHalf = std::tan(fov * 0.5f);
    // Turns a point (x, y, 1) of the view into a world direction. At a 90 degree field of view
    // tanHalf is 1, so on a 16:9 window the upper right corner is (1.78, 1, 1) before the camera's
    // turn.
    const glm::mat3 worldRays = camRot * glm::mat3(glm::vec3(tanHalf * aspect, 0, 0), glm::vec3(0, tanHalf, 0), glm::vec3(0, 0, 1));
    if (skyPass->draw(*sky, worldRays)) ++stats.drawCalls;
    // draw() sets uniforms on whichever program is in use, so the mesh program is put back after
    // the sky's.
    glUseProgram(p.id());
  }

  // Shadows and translucent meshes blend over what is drawn, without writing depth.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // The depth test stays on, so opaque meshes in front still hide these, while one translucent
  // surface cannot cut away another drawn after it.
  glDepthMask(GL_FALSE);
  if (!shadowDraws.empty()) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the discs toward the viewer in depth, so they win over the ground they
    // lie on, most of all at flat angles.
    glPolygonOffset(-1.0f, -4.0f);
    for (const Draw& d : shadowDraws) draw(d);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  for (const Draw& d : translucentDraws) {
    draw(d);
    ++stats.meshesDrawn;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// Writes four vertices per quad in batch order and draws them together. An empty batch returns
// before any GL state is touched.
void Renderer::Impl::drawUi(const UiBatch& b, int w, int h, FrameStats& stats) {
  const std::vector<UiQuad>& quads = b.quads();
  stats.uiQuads = static_cast<int>(quads.size());
  if (quads.empty()) return;
  // Has to come before the vertex array is bound below, because growing the buffers ends by
  // unbinding it.
  ensureUiCapacity(quads.size());
  uiVertices.resize(quads.size() * 4 * kUiFloats);
  float* v = uiVertices.data();
  for (const UiQuad& q : quads) {
    const float x0 = q.rect.x, y0 = q.rect.y, x1 = q.rect.x + q.rect.w, y1 = q.rect.y + q.rect.h;
    // The corners run around the rectangle, which the index pattern 0, 1, 2 and 0, 2, 3 relies on.
    // uv holds two opposite corners: x and y go with x0, y0, and z and w with x1, y1.
    const float corners[4][4] = {{x0, y0, q.uv.x, q.uv.y}, {x1, y0, q.uv.z, q.uv.y}, {x1, y1, q.uv.z, q.uv.w}, {x0, y1, q.uv.x, q.uv.w}};
    for (const auto& c : corners) {
      v[0] = c[0];
      v[1] = c[1];
      v[2] = c[2];
      v[3] = c[3];
      v[4] = q.color.r;
      v[5] = q.color.g;
      v[6] = q.color.b;
      v[7] = q.color.a;
      v[8] = q.edge;
      v += kUiFloats;
    }
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The source factor is one, so the shader's colour is taken as already multiplied by its alpha.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(ui.id());
  glUniform2f(ui.uniform("uScreen"), static_cast<float>(w), static_cast<float>(h));
  glUniform1i(ui.uniform("uAtlas"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTexture.id);
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
  // Orphaning the buffer lets the driver keep drawing last frame's copy.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiQuadCapacity * 4 * kUiFloats * sizeof(float)), nullptr,
               GL_STREAM_DRAW);
  // Only the part in use is filled. The index count below covers the same quads, so the rest of
  // the buffer is not read: 200 quads draw 1200 indices.
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(uiVertices.size() * sizeof(float)), uiVertices.data());
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads.size() * 6), GL_UNSIGNED_INT, nullptr);
  ++stats.drawCalls;
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

// Reads the framebuffer that is bound, which render() leaves as the window's. Call it after
// render() and before the buffers are swapped, since a swap leaves the back buffer's contents
// undefined.
Screenshot Renderer::readPixels() const {
  Screenshot s;
  s.width = std::max(1, engine_.screenWidth());
  s.height = std::max(1, engine_.screenHeight());
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4);
  // Rows are packed without padding, matching the width * 4 bytes a row that the copy below
  // assumes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  // GL rows start at the bottom; pictures start at the top.
  const std::size_t row = static_cast<std::size_t>(s.width) * 4;
  s.rgba.resize(raw.size());
  for (int y = 0; y < s.height; ++y)
    std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(s.height - 1 - y) * row), row,
                s.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
  // Blending leaves arbitrary alpha in the window, which would make parts of the saved picture
  // see-through.
  for (std::size_t i = 3; i < s.rgba.size(); i += 4) s.rgba[i] = 255;
  return s;
}

// Returns false and logs the path when the file cannot be written. The last argument of the write
// is the bytes per row.
bool Renderer::screenshot(const std::filesystem::path& png) const {
  const Screenshot s = readPixels();
  if (!stbi_write_png(png.c_str(), s.width, s.height, 4, s.rgba.data(), s.width * 4)) {
    engine_.log().write("render: could not write the screenshot " + png.string());
    return false;
  }
  engine_.log().write("render: screenshot saved to " + png.string());
  return true;
}

}  // namespace engine::render
