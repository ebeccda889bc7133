#pragma once
// What a tap would reach, taken once for a whole search of the screen: every
// pointer-catching graphic with its screen rectangle and the window its masks
// leave it, in the order a tap asks them (topmost first). Asking it gives the
// same answers as PointerRouter::hit and ::reaches while nothing moves, for a
// few rectangle tests instead of a walk of every canvas's tree with the
// layout worked out again at each element. A canvas is taken only once a tap
// falls through the ones over it: a panel's backdrop spares the walk of
// everything under it.
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class Canvas;
class Graphic;

class HitSnapshot {
 public:
  explicit HitSnapshot(Engine& engine);

  // The topmost pointer-catching graphic at the screen point, or null.
  Graphic* hit(glm::vec2 screenPoint);
  // Whether a press at the object's centre would go to its handlers.
  bool reaches(GameObject& target);
  // The object whose handlers a press on the graphic goes to (as
  // PointerRouter::handlerObject), or null.
  static GameObject* handlerObject(Graphic* g);
  // The canvases that draw on their own, in drawing order.
  const std::vector<Canvas*>& canvases() const { return canvases_; }

 private:
  struct Entry {
    Graphic* graphic;
    Rect rect;
    glm::vec2 clipMin, clipMax;  // what the masks above it leave, corners inclusive
  };
  // Where an element's parent lies, in its canvas's units, and that canvas.
  struct Frame {
    Rect parent;
    glm::vec2 canvasSize;
    float scale;
    glm::vec2 clipMin, clipMax;
  };
  void add(GameObject& g, const Frame& above, bool root);
  Graphic* hitIn(std::size_t from, std::size_t to, glm::vec2 p) const;
  std::vector<Canvas*> canvases_;
  std::size_t taken_ = 0;  // canvases walked so far, from the topmost
  std::vector<Entry> entries_;
};

}  // namespace engine::ui
