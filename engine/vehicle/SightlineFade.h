#pragma once
// Keeps the view of the jeep clear of the scenery it drives through: a
// marker (a gate's banner, a save point's flag) that comes between the chase
// camera and its target, or so close to the camera that the near plane would
// cut it, fades to a ghost of itself and comes back once the view is clear.
//
// The chase camera publishes its sight line (eye and look point) once a frame
// as the scene's CameraSightline; each SightlineFade tests that segment
// against the bounds of the meshes under its object.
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
  float fadedAlpha = 0.2f;     // how much of the marker stays while it is in the way
  float fadeOutTime = 0.05f;   // seconds (time constant): out of the way at once
  float fadeInTime = 0.3f;     // and back gently
  float margin = 0.75f;        // metres the bounds grow by: the near plane, and the camera's approach
  float targetClearance = 2.5f; // the sight line stops this short of the look point: what the jeep itself
                                // drives over or under is not between it and the camera

  void LateUpdate() override;

  // The marker's alpha now, relative to its own (1 shown fully, fadedAlpha faded).
  float fade() const { return fade_; }
  // Whether the marker was in the camera's way this frame.
  bool inTheWay() const { return inTheWay_; }

 private:
  struct Part {
    Ref<render::MeshRenderer> renderer;
    float alpha;  // the material's own
  };
  void gather();

  std::vector<Part> parts_;
  bool gathered_ = false;
  bool inTheWay_ = false;
  float fade_ = 1.0f;
};

}  // namespace engine::vehicle
