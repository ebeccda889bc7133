#pragma once
// Drawn interface elements: Image and Text. A graphic with raycastTarget set
// catches the pointer (the topmost one under it wins).
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine::ui {

class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;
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
