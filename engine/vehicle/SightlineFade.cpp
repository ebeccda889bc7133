#include "engine/vehicle/SightlineFade.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Mesh.h"

namespace engine::vehicle {

namespace {

// Share of the way to the goal covered in dt by an exponential follow with this time constant.
float follow(float dt, float lag) { return lag > 0.0f ? 1.0f - std::exp(-dt / lag) : 1.0f; }

Bounds worldBounds(const render::Mesh& mesh, const glm::mat4& world) {
  Bounds b{glm::vec3(1e30f), glm::vec3(-1e30f)};
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner((i & 1) ? mesh.boundsMax.x : mesh.boundsMin.x, (i & 2) ? mesh.boundsMax.y : mesh.boundsMin.y,
                           (i & 4) ? mesh.boundsMax.z : mesh.boundsMin.z);
    const glm::vec3 w(world * glm::vec4(corner, 1.0f));
    b.min = glm::min(b.min, w);
    b.max = glm::max(b.max, w);
  }
  return b;
}

}  // namespace

bool segmentHitsBox(const glm::vec3& a, const glm::vec3& b, const Bounds& box) {
  // The slab test: clip the segment's parameter range by each pair of faces.
  const glm::vec3 d = b - a;
  float t0 = 0.0f, t1 = 1.0f;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(d[axis]) < 1e-8f) {
      if (a[axis] < box.min[axis] || a[axis] > box.max[axis]) return false;
      continue;
    }
    float near = (box.min[axis] - a[axis]) / d[axis];
    float far = (box.max[axis] - a[axis]) / d[axis];
    if (near > far) std::swap(near, far);
    t0 = std::max(t0, near);
    t1 = std::min(t1, far);
    if (t0 > t1) return false;
  }
  return true;
}

void SightlineFade::refreshBounds() {
  bool current = true;
  for (Part& p : parts_) {
    const render::MeshRenderer* r = p.renderer.get();
    if (!r || !r->mesh) continue;
    const Transform& t = r->transform();
    if (p.boundsOf == r->mesh && p.placedAt == t.worldVersion()) continue;
    p.bounds = worldBounds(*r->mesh, t.worldMatrix());
    p.boundsOf = r->mesh;
    p.placedAt = t.worldVersion();  // read after worldMatrix(), which brings a stale placement up to date
    current = false;
  }
  if (current) return;
  whole_ = Bounds{glm::vec3(1e30f), glm::vec3(-1e30f)};
  anyBounds_ = false;
  for (const Part& p : parts_) {
    const render::MeshRenderer* r = p.renderer.get();
    if (!r || !r->mesh) continue;
    whole_.min = glm::min(whole_.min, p.bounds.min);
    whole_.max = glm::max(whole_.max, p.bounds.max);
    anyBounds_ = true;
  }
}

bool SightlineFade::meets(const glm::vec3& a, const glm::vec3& b, const Bounds& box) const {
  Bounds grown = box;
  grown.min -= glm::vec3(margin);
  grown.max += glm::vec3(margin);
  return segmentHitsBox(a, b, grown);
}

bool SightlineFade::nearTheLine(const CameraSightline& line) const {
  // Both segments lie within the box of the eye, the look point and where
  // the eye is going (a centimetre more for the rounding of the end worked
  // out short of the look point): far from it, a marker meets neither.
  const glm::vec3 lo = glm::min(glm::min(line.eye, line.target), line.eyeAhead) - glm::vec3(margin + 0.01f);
  const glm::vec3 hi = glm::max(glm::max(line.eye, line.target), line.eyeAhead) + glm::vec3(margin + 0.01f);
  return glm::all(glm::lessThanEqual(whole_.min, hi)) && glm::all(glm::lessThanEqual(lo, whole_.max));
}

void SightlineFade::gather() {
  parts_.clear();
  for (render::MeshRenderer* r : gameObject().getComponentsInChildren<render::MeshRenderer>(true)) {
    Part& p = parts_.emplace_back();
    p.renderer = Ref<render::MeshRenderer>(r);
    p.alpha = r->material.color.a;
    p.enabled = r->enabled();
  }
  gathered_ = true;
}

void SightlineFade::LateUpdate() {
  if (!gathered_) gather();
  const auto* line = gameObject().scene().findExtension<CameraSightline>();
  inTheWay_ = atTheCamera_ = false;
  const bool looking = line && line->valid;
  if (looking) refreshBounds();
  if (looking && anyBounds_ && nearTheLine(*line)) {
    const glm::vec3 toTarget = line->target - line->eye;
    const float length = glm::length(toTarget);
    const glm::vec3 end =
        length > targetClearance ? line->eye + toTarget * ((length - targetClearance) / length) : line->eye;
    // Each part's box lies within the whole one: missing that, the line misses them all.
    if (meets(line->eye, line->eyeAhead, whole_) || meets(line->eye, end, whole_)) {
      for (const Part& p : parts_) {
        const render::MeshRenderer* r = p.renderer.get();
        if (!r || !r->mesh || !r->gameObject().activeInHierarchy()) continue;
        // The camera's own path of the next moment: it is gone before the camera gets there.
        if (meets(line->eye, line->eyeAhead, p.bounds)) atTheCamera_ = true;
        if (atTheCamera_ || meets(line->eye, end, p.bounds)) inTheWay_ = true;
      }
    }
  }
  const float goal = atTheCamera_ ? 0.0f : inTheWay_ ? fadedAlpha : 1.0f;
  if (fade_ != goal) {  // settled, it stays (most markers, most frames)
    const float dt = engine().clock().deltaTime();
    fade_ += (goal - fade_) * follow(dt, goal < fade_ ? fadeOutTime : fadeInTime);
    if (std::fabs(fade_ - goal) < 0.02f) fade_ = goal;
  }
  // Faded out, a marker costs nothing: it is not drawn.
  drawn_ = fade_ > 0.0f;
  for (const Part& p : parts_) {
    render::MeshRenderer* r = p.renderer.get();
    if (!r) continue;
    r->material.color.a = p.alpha * fade_;
    if (p.enabled && r->enabled() != drawn_) r->setEnabled(drawn_);
  }
}

}  // namespace engine::vehicle
