/*
 * Creates interface elements as scene objects and hands back the object or its main component, so
 * callers can adjust what the arguments don't cover. Elements are either stretched over their
 * parent or put at a Place, then given what they show; a panel builds on a group, and a button
 * holds its label as a child text. onLayer differs: it changes an element that already exists.
 */
#include "content/scenes/UiKit.h"

#include "engine/ui/Canvas.h"

namespace content::ui {

using engine::GameObject;
using engine::Scene;
using engine::ui::RectTransform;

namespace {
// Adds the transform instead of looking for one, so it is meant for an object just created.
RectTransform& placed(GameObject& g, const Place& at) {
  auto& rt = g.addComponent<RectTransform>();
  rt.place(at.anchor, at.offset, at.size);
  return rt;
}
}  // namespace

GameObject& canvas(Scene& scene, const std::string& name, int sortOrder) {
  GameObject& c = scene.createObject(name);
  c.addComponent<engine::ui::Canvas>().sortOrder = sortOrder;
  c.addComponent<RectTransform>().fillParent();
  return c;
}

GameObject& group(Scene& scene, GameObject& parent, const std::string& name) {
  GameObject& g = scene.createObject(name, &parent);
  g.addComponent<RectTransform>().fillParent();
  return g;
}

GameObject& panel(Scene& scene, GameObject& parent, const std::string& name, glm::vec4 color) {
  GameObject& p = group(scene, parent, name);
  p.addComponent<engine::ui::Image>().color = color;
  return p;
}

void onLayer(GameObject& element, int sortOrder) {
  // The same scaling as the canvas it was laid out on.
  const RectTransform* rt = element.getComponent<RectTransform>();
  // Looked up before the new canvas is added, so it is the one the element was laid out on.
  // Without one, the new canvas keeps its default scaling.
  const engine::ui::Canvas* outer = rt ? rt->canvas() : nullptr;
  auto& c = element.addComponent<engine::ui::Canvas>();
  if (outer) {
    c.referenceResolution = outer->referenceResolution;
    c.matchWidthOrHeight = outer->matchWidthOrHeight;
  }
  c.overrideSorting = true;
  c.sortOrder = sortOrder;
  // A box of 700 x 600 within 720 x 640 leaves 10 units at each side and 20 above and below.
  c.fewestLandscape = c.fewestPortrait = {720.0f, 640.0f};
}

GameObject& image(Scene& scene, GameObject& parent, const std::string& name, Place at, glm::vec4 color,
                  const std::string& sprite) {
  GameObject& g = scene.createObject(name, &parent);
  placed(g, at);
  auto& img = g.addComponent<engine::ui::Image>();
  img.color = color;
  img.sprite = sprite;
  img.raycastTarget = false;  // decoration: presses go through to what is beneath
  return g;
}

engine::ui::Text& text(Scene& scene, GameObject& parent, const std::string& name, Place at, const std::string& value,
                       float fontSize, glm::vec4 color, engine::ui::Text::Align align) {
  GameObject& g = scene.createObject(name, &parent);
  placed(g, at);
  auto& t = g.addComponent<engine::ui::Text>();
  t.text = value;
  t.fontSize = fontSize;
  t.color = color;
  t.align = align;
  return t;
}

engine::ui::Button& button(Scene& scene, GameObject& parent, const std::string& name, Place at, glm::vec4 color,
                           const std::string& sprite, const std::string& label, std::function<void()> onClick) {
  GameObject& g = scene.createObject(name, &parent);
  placed(g, at);
  auto& img = g.addComponent<engine::ui::Image>();
  img.color = color;
  img.sprite = sprite.empty() ? "roundrect" : sprite;
  auto& b = g.addComponent<engine::ui::Button>();
  // An empty function is not registered, as calling one would throw; the action can still be set
  // through the returned button.
  if (onClick) b.onClick(std::move(onClick));
  if (!label.empty()) {
    // The label takes 45 % of the button's height, up to 34: a height of 60 gives 27, a height of
    // 80 gives 34 rather than 36.
    auto& t = text(scene, g, "Label", {{0.5f, 0.5f}, {0, 0}, at.size}, label, std::min(34.0f, at.size.y * 0.45f),
                   palette::kTextDark);
    // The label covers the whole button, so it must let presses through to it.
    t.raycastTarget = false;
  }
  return b;
}

}  // namespace content::ui
