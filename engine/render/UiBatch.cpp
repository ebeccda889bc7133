/*
 * Walks a canvas's objects depth first and turns their images and text into a flat list of screen
 * quads, where a later quad is drawn over an earlier one. addObject hands each graphic to addImage
 * or addText with its sizes scaled to pixels; both add the face through push, then call underlay,
 * which slips edge or shadow copies in before it. Quads are cut to mask_, which addObject narrows
 * on the way down and restores on the way back. Once a canvas is done the mask is wide open again,
 * so what is added directly afterwards is not cut by it.
 */
#include "engine/render/UiBatch.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"

namespace engine::render {

// On false the quad is left as it was. Rectangles that only touch count as nothing left, and
// passing that test means the quad's own width and height are above zero, so the divisions below
// hold. Example: x 0 to 100 with u 0 to 0.5, cut to start at x 50, gets u 0.25 to 0.5.
bool clipQuad(UiQuad& q, const ui::Rect& clip) {
  const float x0 = std::max(q.rect.x, clip.x), y0 = std::max(q.rect.y, clip.y);
  const float x1 = std::min(q.rect.x + q.rect.w, clip.x + clip.w), y1 = std::min(q.rect.y + q.rect.h, clip.y + clip.h);
  if (x1 <= x0 || y1 <= y0) return false;
  const auto lerpU = [&](float x) { return q.uv.x + (q.uv.z - q.uv.x) * (x - q.rect.x) / q.rect.w; };
  const auto lerpV = [&](float y) { return q.uv.y + (q.uv.w - q.uv.y) * (y - q.rect.y) / q.rect.h; };
  // Set before q.rect, because both lambdas read the old rectangle.
  q.uv = {lerpU(x0), lerpV(y0), lerpU(x1), lerpV(y1)};
  q.rect = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

namespace {

// Rectangles that do not meet give a zero size, not a negative one, and clipQuad rejects whatever
// is cut to that.
ui::Rect intersect(const ui::Rect& a, const ui::Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

void UiBatch::push(const UiQuad& q, const ui::Rect& clip) {
  UiQuad c = q;
  if (clipQuad(c, intersect(clip, mask_))) quads_.push_back(c);
}

void UiBatch::underlay(std::size_t first, const ui::Outline& edge, float alpha) {
  // A face that was clipped away or not drawn leaves first at the end of the list, and so gets no
  // edge.
  if (!edge.shown() || first >= quads_.size()) return;
  // Four copies moved diagonally make an edge at least `width` wide all round
  // (each straight side is covered by the two copies moved its way), at half
  // the fill of eight; a shadow alone is one copy.
  static constexpr glm::vec2 kCorners[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  const std::size_t copies = edge.width > 0.0f ? 4 : 1;
  glm::vec4 color = edge.color;
  color.a *= alpha;
  // Gathered apart, since the loop reads quads_ while the copies have to land in front of what it
  // reads.
  std::vector<UiQuad> under;
  under.reserve((quads_.size() - first) * copies);
  for (std::size_t k = 0; k < copies; ++k) {
    const glm::vec2 shift = edge.offset + (copies > 1 ? kCorners[k] * edge.width : glm::vec2(0.0f));
    for (std::size_t i = first; i < quads_.size(); ++i) {
      UiQuad q = quads_[i];
      q.rect.x += shift.x;
      q.rect.y += shift.y;
      q.color = color;
      // Only the mask cuts a copy, not the image's rectangle, or the edge outside the face would
      // be lost.
      if (clipQuad(q, mask_)) under.push_back(q);
    }
  }
  quads_.insert(quads_.begin() + static_cast<std::ptrdiff_t>(first), under.begin(), under.end());
}

void UiBatch::addImage(const ui::Rect& rect, glm::vec4 color, std::string_view sprite, ui::Image::Type type,
                       ui::Image::FillOrigin origin, float fillAmount, float scale, const ui::Outline& edge) {
  const std::size_t first = quads_.size();
  addImageFace(rect, color, sprite, type, origin, fillAmount, scale);
  underlay(first, edge, color.a);
}

void UiBatch::addImageFace(const ui::Rect& rect, glm::vec4 color, std::string_view sprite, ui::Image::Type type,
                           ui::Image::FillOrigin origin, float fillAmount, float scale) {
  if (rect.w <= 0.0f || rect.h <= 0.0f || color.a <= 0.0f) return;
  ui::Rect clip = rect;
  if (type == ui::Image::Type::Filled) {
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0.0f) return;
    if (origin == ui::Image::FillOrigin::Left)
      clip.w = rect.w * f;
    else {
      // y grows downwards, so a fill from the bottom moves the top edge: y 100, height 50 and a
      // fill of 0.2 leave y 140, height 10.
      clip.y = rect.y + rect.h * (1.0f - f);
      clip.h = rect.h * f;
    }
  }
  // An empty name is a plain rectangle by request; a name the atlas lacks is drawn the same way
  // but noted, once however often it is asked for.
  const AtlasRegion* region = sprite.empty() ? nullptr : atlas_.sprite(sprite);
  if (!sprite.empty() && !region && std::find(unknown_.begin(), unknown_.end(), sprite) == unknown_.end())
    unknown_.emplace_back(sprite);
  if (!region) {
    push({rect, atlas_.whiteUv, color}, clip);
    return;
  }
  if (region->border <= 0.0f) {
    push({rect, region->uv, color}, clip);
    return;
  }
  // Nine slices: the corners keep their shape however wide the panel is.
  const float corner = std::min(std::min(rect.w, rect.h) * 0.5f, 32.0f * scale);
  const glm::vec4& uv = region->uv;
  // The border is a share of the sprite's region: 0.25 of a region 0.4 wide in u puts the inner
  // cut 0.1 from each side.
  const float bu = (uv.z - uv.x) * region->border, bv = (uv.w - uv.y) * region->border;
  const float xs[4] = {rect.x, rect.x + corner, rect.x + rect.w - corner, rect.x + rect.w};
  const float ys[4] = {rect.y, rect.y + corner, rect.y + rect.h - corner, rect.y + rect.h};
  const float us[4] = {uv.x, uv.x + bu, uv.z - bu, uv.z};
  const float vs[4] = {uv.y, uv.y + bv, uv.w - bv, uv.w};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // A panel no taller than two corners has no middle row: 200 by 40 at scale 1 gets corners of
      // 20, so ys[1] equals ys[2] and that row is skipped.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      // The slices are laid out on the full rectangle and only then clipped, so a partly filled
      // panel keeps its corners' size.
      push({{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, {us[i], vs[j], us[i + 1], vs[j + 1]}, color}, clip);
    }
}

void UiBatch::addText(const ui::Rect& rect, std::string_view text, float pixelSize, glm::vec4 color, ui::Text::Align align,
                      const ui::Outline& edge) {
  if (text.empty() || color.a <= 0.0f) return;
  const std::size_t first = quads_.size();
  const TextLayout layout = layoutText(atlas_.font, text, pixelSize, rect, align, color);
  // A text's edge is in its glyphs' texels: each glyph's quad grows over it.
  const bool edged = edge.width > 0.0f && edge.color.a > 0.0f;
  for (UiQuad glyph : layout.glyphs) {
    if (edged) showEdge(atlas_.font, glyph, pixelSize, edge.color.a);
    // Only the mask cuts a glyph; text that overruns its rectangle still shows.
    push(glyph, mask_);
  }
  ui::Outline shadow = edge;  // a drop shadow is one more copy
  shadow.width = 0.0f;
  underlay(first, shadow, color.a);
}

void UiBatch::addFocusRing(const ui::Rect& c, float scale) {
  const ui::Rect everywhere = kEverywhere;
  // gap is the distance from the control to the band's inner side. At scale 1 the gold band covers
  // 3 to 8 pixels outside the control and the dark one 8 to 11, so they meet without a gap.
  const auto band = [&](float gap, float width, glm::vec4 color) {
    const ui::Rect o{c.x - gap - width, c.y - gap - width, c.w + 2.0f * (gap + width), c.h + 2.0f * (gap + width)};
    push({{o.x, o.y, o.w, width}, atlas_.whiteUv, color}, everywhere);                  // top
    push({{o.x, o.y + o.h - width, o.w, width}, atlas_.whiteUv, color}, everywhere);    // bottom
    // The sides stop short of the top and bottom strips: an overlap would blend twice in the
    // corners of the translucent dark band.
    push({{o.x, o.y + width, width, o.h - 2.0f * width}, atlas_.whiteUv, color}, everywhere);  // left
    push({{o.x + o.w - width, o.y + width, width, o.h - 2.0f * width}, atlas_.whiteUv, color}, everywhere);  // right
  };
  const float s = std::max(scale, 0.5f);
  band(3.0f * s, 5.0f * s, glm::vec4(1.0f, 0.86f, 0.2f, 1.0f));   // bright gold, next to the control
  band(8.0f * s, 3.0f * s, glm::vec4(0.05f, 0.05f, 0.08f, 0.9f));  // dark, round the outside
}

float UiBatch::textWidth(std::string_view text, float pixelSize) const {
  // Wide enough that only a '\n' breaks the line: a narrow box would break it
  // at every space and measure the widest word.
  constexpr float kUnbounded = 1.0e9f;
  const TextLayout layout =
      layoutText(atlas_.font, text, pixelSize, {0, 0, kUnbounded, 0}, ui::Text::Align::Left, glm::vec4(1.0f));
  // Text of several lines gives its widest one; no lines give 0.
  float w = 0.0f;
  for (float lw : layout.lineWidths) w = std::max(w, lw);
  return w;
}

glm::vec4 UiBatch::drawColor(const ui::Graphic& g) {
  glm::vec4 c = g.color;
  // Looks from the graphic's own object upwards. A button aimed at another graphic is passed over
  // and the search goes on; the first match decides, so tints of nested buttons do not multiply.
  for (const GameObject* o = &g.gameObject(); o; o = o->parent()) {
    const ui::Button* b = o->getComponent<ui::Button>();
    if (!b) continue;
    const ui::Graphic* target = b->targetGraphic.get();
    if (target == &g || (!target && o == &g.gameObject())) return c * b->stateTint();
  }
  return c;
}

void UiBatch::addObject(const GameObject& object, float scale) {
  if (!object.activeInHierarchy()) return;
  const auto* rt = object.getComponent<ui::RectTransform>();
  const ui::Rect outerMask = mask_;
  // Narrowed before the object's own graphics are added, so a mask cuts those as well as the
  // children.
  if (rt && object.getComponent<ui::RectMask>()) mask_ = intersect(mask_, rt->screenRect());
  for (const auto& comp : object.components()) {
    const auto* g = dynamic_cast<const ui::Graphic*>(comp.get());
    // An object without a RectTransform draws nothing itself, but its children are still visited
    // below.
    if (!g || !rt || !g->isActiveAndEnabled()) continue;
    const ui::Rect r = rt->screenRect();
    ui::Outline edge = g->outline;
    edge.width *= scale;
    edge.offset *= scale;
    if (const auto* img = dynamic_cast<const ui::Image*>(g))
      addImage(r, drawColor(*img), img->sprite, img->type, img->fillOrigin, img->fillAmount, scale, edge);
    else if (const auto* txt = dynamic_cast<const ui::Text*>(g))
      addText(r, txt->text, txt->fontSize * scale, drawColor(*txt), txt->align, edge);
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    const GameObject& child = *object.child(i);
    if (ui::drawsApart(child)) continue;  // drawn in its own canvas's turn
    const auto* nested = child.getComponent<ui::Canvas>();
    addObject(child, nested ? nested->scaleFactor() : scale);
  }
  mask_ = outerMask;
}

void UiBatch::addCanvas(const ui::Canvas& canvas) {
  if (!canvas.isActiveAndEnabled()) return;
  // A canvas drawn in its own turn starts unmasked, so a RectMask above it in the hierarchy does
  // not cut it.
  mask_ = kEverywhere;
  addObject(canvas.gameObject(), canvas.scaleFactor());
}

void UiBatch::addCanvases(const Engine& engine) {
  for (const ui::Canvas* c : ui::canvasesInDrawOrder(engine)) addCanvas(*c);
}

}  // namespace engine::render
