#pragma once
// Keeps the view of the jeep clear of the scenery it drives through: a
// marker (a gate's banner, a save point's flag) that comes between the chase
// camera and its target fades to a ghost of itself; one the camera comes up
// to, where the near plane would cut it (or a ghost of it would veil half the
// screen), fades out altogether and is not drawn. Both come back once the
// view is clear.
//
// The chase camera publishes its sight line (eye and look point) once a frame
// as the scene's CameraSightline; each SightlineFade tests that segment
// against the bounds of the meshes under its object.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"

namespace engine::vehicle {

// The chase camera's view of its target this frame.
class CameraSightline : public SceneExtension {
 public:
  explicit CameraSightline(Scene&) {}
  glm::vec3 eye{0.0f};     // the camera
  glm::vec3 target{0.0f};  // the point it looks at on its target
  glm::vec3 eyeAhead{0.0f};  // where the camera is going to be a moment from now
  bool valid = false;      // false until a camera with a target has placed itself
};

// A box in world axes.
struct Bounds {
  glm::vec3 min{0.0f}, max{0.0f};
};

// Whether the segment from a to b passes through the box (touching counts).
bool segmentHitsBox(const glm::vec3& a, const glm::vec3& b, const Bounds& box);

class SightlineFade : public Behaviour<SightlineFade> {
 public:
  float fadedAlpha = 0.25f;    // how much of the marker stays while it is between the camera and the jeep
  float fadeOutTime = 0.05f;   // seconds (time constant): out of the way at once
  float fadeInTime = 0.3f;     // and back gently
  float margin = 0.75f;        // metres the bounds grow by: the near plane, and the camera's size
  float targetClearance = 2.5f; // the sight line stops this short of the look point: what the jeep itself
                                // drives over or under is not between it and the camera

  void LateUpdate() override;

  // The marker's alpha now, relative to its own (1 shown fully, fadedAlpha faded).
  float fade() const { return fade_; }
  // Whether the marker was in the camera's way this frame (between it and the jeep, or at the camera).
  bool inTheWay() const { return inTheWay_; }
  // Whether the camera was at the marker this frame: it fades out altogether.
  bool atTheCamera() const { return atTheCamera_; }
  // Whether the marker is drawn at all (faded out, it is skipped).
  bool drawn() const { return drawn_; }

 private:
  struct Part {
    Ref<render::MeshRenderer> renderer;
    float alpha = 1.0f;   // the material's own
    bool enabled = true;  // whether it was drawn before it faded out
    // The part's world bounds and what they were worked out from (meshes are
    // never changed once made; held, so no other takes its address): a
    // marker stays put, so most frames reuse them instead of placing eight corners.
    std::shared_ptr<const render::Mesh> boundsOf;
    std::uint32_t placedAt = 0;  // the transform's worldVersion
    Bounds bounds;
  };
  // Works out again the bounds of each part that moved or took another mesh
  // since they were last worked out, and `whole_` with them.
  void refreshBounds();
  void gather();
  // Whether the marker's whole box is near enough the sight line to be worth testing part by part.
  bool nearTheLine(const CameraSightline& line) const;
  // Whether the marker's bounds, grown by the margin, meet the segment.
  bool meets(const glm::vec3& a, const glm::vec3& b, const Bounds& box) const;

  std::vector<Part> parts_;
  // The box around every part's bounds: a sight line that misses it misses
  // every part, which is most frames for most markers of a track.
  Bounds whole_;
  bool anyBounds_ = false;  // whether whole_ holds any part's bounds
  bool gathered_ = false;
  bool inTheWay_ = false;
  bool atTheCamera_ = false;
  bool drawn_ = true;
  float fade_ = 1.0f;
};

}  // namespace engine::vehicle
