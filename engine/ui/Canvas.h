#pragma once
// The root of an interface: maps its reference resolution onto the screen,
// keeping the layout's proportions from a phone's screen to a 4K monitor.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {
class Engine;
}

namespace engine::ui {

// The player's interface scale, as an engine service: every canvas grows or
// shrinks its units by it, within the screen. A canvas never grows so far
// that fewer units remain than what is laid out on it needs (its
// fewestUnits): past that it stops, so the interface stays whole on the
// screen whatever is asked. Without the service the interface is at 100 %.
struct InterfaceScale {
  float factor = 1.0f;  // 0.75 .. 1.5
};

class Canvas : public Behaviour<Canvas> {
 public:
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  // 0 matches the width, 1 the height, in between blends them (in log space).
  float matchWidthOrHeight = 0.5f;
  // Higher orders are drawn later and get the pointer first.
  int sortOrder = 0;
  // A nested canvas normally draws as part of the canvas above it, in
  // hierarchy order. With this set it draws on its own, by its sortOrder among
  // all the canvases, so a panel can stay over others whatever order the
  // interface was built in.
  bool overrideSorting = false;
  // The fewest units (width, height) the layout on it needs on a landscape and
  // on a portrait screen: how far the interface scale may grow it. A
  // full-screen HUD needs the whole of a 16:9 phone; a centred panel only its box.
  glm::vec2 fewestLandscape{1280.0f, 640.0f};
  glm::vec2 fewestPortrait{720.0f, 1280.0f};

  // Drawn in its own place in the order: a root canvas, or a nested one that overrides sorting.
  bool sortsOnItsOwn() const;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas size in canvas units.
  glm::vec2 size() const;
};

// Every active canvas that draws on its own, in drawing order: lowest
// sortOrder first, equal orders in hierarchy order (scene by scene). The
// renderer draws them in this order and the pointer router asks them in the
// reverse one, so what is drawn on top is what takes a press.
std::vector<Canvas*> canvasesInDrawOrder(const Engine& engine);

// Whether the object draws apart from its parent's canvas (it holds a canvas
// that sorts on its own): walks of a canvas's elements skip it.
bool drawsApart(const GameObject& object);

}  // namespace engine::ui
