#pragma once
// The interface as textured quads: every active canvas of the live scenes,
// sorted by sortOrder (a nested canvas that overrides sorting counts as one of
// them) and drawn in hierarchy order (an object's graphics, then its
// children), plus whatever the overlays add on top. Pure geometry,
// no GL: the renderer uploads the quads as one draw call.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Atlas.h"
#include "engine/render/UiAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Engine;
class GameObject;
}

namespace engine::render {

class UiBatch {
 public:
  explicit UiBatch(const UiAtlas& atlas) : atlas_(atlas) {}

  void clear() {
    quads_.clear();
    unknown_.clear();
  }
  // Every active canvas of the engine's live scenes that sorts on its own, lowest sortOrder first.
  void addCanvases(const Engine& engine);
  // One canvas and everything under it.
  void addCanvas(const ui::Canvas& canvas);

  // An image in screen pixels: a sprite (empty: a plain rectangle) tinted by
  // the colour; a filled image shows only its fill share, from the left or
  // from the bottom, clipping the picture rather than squeezing it.
  // The edge (its width and offset in pixels) is drawn behind the face.
  void addImage(const ui::Rect& rect, glm::vec4 color, std::string_view sprite,
                ui::Image::Type type = ui::Image::Type::Simple, ui::Image::FillOrigin origin = ui::Image::FillOrigin::Left,
                float fillAmount = 1.0f, float scale = 1.0f, const ui::Outline& edge = {});
  // Text in screen pixels, `pixelSize` pixels per em, with its edge (pixels) behind the glyphs.
  void addText(const ui::Rect& rect, std::string_view text, float pixelSize, glm::vec4 color,
               ui::Text::Align align = ui::Text::Align::Center, const ui::Outline& edge = {});
  // The keyboard and gamepad focus: a ring around the control's rectangle,
  // a light band inside a dark one so it shows on light and dark panels alike.
  void addFocusRing(const ui::Rect& control, float scale);
  // Width in pixels of one line of text at the size.
  float textWidth(std::string_view text, float pixelSize) const;

  const std::vector<UiQuad>& quads() const { return quads_; }
  // Sprite names asked for this batch that the atlas does not have (drawn as plain rectangles).
  const std::vector<std::string>& unknownSprites() const { return unknown_; }
  const UiAtlas& atlas() const { return atlas_; }

  // The colour an interface graphic is drawn with: its own, times the tint of
  // the button that targets it (its own object's button by default).
  static glm::vec4 drawColor(const ui::Graphic& g);

 private:
  void addObject(const GameObject& object, float scale);
  void addImageFace(const ui::Rect& rect, glm::vec4 color, std::string_view sprite, ui::Image::Type type,
                    ui::Image::FillOrigin origin, float fillAmount, float scale);
  // Adds the quad cut to clip and to the mask in force.
  void push(const UiQuad& q, const ui::Rect& clip);
  // Puts copies of the quads from `first` on, in the edge's colour and moved
  // around them, before them: the face's silhouette grown by the edge.
  void underlay(std::size_t first, const ui::Outline& edge, float alpha);

  const UiAtlas& atlas_;
  // What the RectMasks above the object being added leave visible: a
  // scrolled list shows only what lies inside its window.
  ui::Rect mask_ = kEverywhere;
  static constexpr ui::Rect kEverywhere{-1.0e9f, -1.0e9f, 2.0e9f, 2.0e9f};
  std::vector<UiQuad> quads_;
  std::vector<std::string> unknown_;
};

// Clips a quad to a rectangle, cutting its texture coordinates in step;
// false when nothing is left.
bool clipQuad(UiQuad& q, const ui::Rect& clip);

}  // namespace engine::render
