#pragma once
// Drawn interface elements: Image and Text. A graphic with raycastTarget set
// catches the pointer (the topmost one under it wins).
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine::ui {

// A dark edge that keeps a graphic readable over any sky or ground: the shape
// drawn in `color` behind its face, `width` canvas units out all round and
// shifted by `offset` (a drop shadow). Its alpha is scaled by the graphic's
// own, so a graphic that fades takes its edge with it. A text's edge all round
// is the font's own, at no cost: black, about a sixteenth of an em wide (any
// width turns it on), as strong as the colour's alpha; its shadow is as above.
struct Outline {
  glm::vec4 color{0.0f, 0.0f, 0.0f, 0.85f};
  float width = 0.0f;       // canvas units
  glm::vec2 offset{0.0f};   // canvas units, y down
  bool shown() const { return color.a > 0.0f && (width > 0.0f || offset.x != 0.0f || offset.y != 0.0f); }
};

class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;
  Outline outline;  // none unless given a width or an offset
};

class Image : public Behaviour<Image, Graphic> {
 public:
  enum class Type { Simple, Filled };
  enum class FillOrigin { Left, Bottom };
  std::string sprite;  // the renderer's name for the picture; empty: a plain rectangle
  Type type = Type::Simple;
  FillOrigin fillOrigin = FillOrigin::Left;
  float fillAmount = 1.0f;  // 0 to 1, for filled images (star strips, the garage bars)
};

class Text : public Behaviour<Text, Graphic> {
 public:
  enum class Align { Left, Center, Right };
  Text() { raycastTarget = false; }
  std::string text;
  float fontSize = 28.0f;  // canvas units
  Align align = Align::Center;
};

}  // namespace engine::ui
