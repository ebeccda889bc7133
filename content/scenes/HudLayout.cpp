/*
 * Stores up to three placements for each HUD element and moves the elements when the canvas width
 * class or the player's hand changes. Adding and marking only record data and clear the remembered
 * shape; apply() then does the moving. Elements must be added before they are marked by name, and
 * partners are indices into spots, so its order must not change.
 */
#include "content/scenes/HudLayout.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Scrollbar.h"
#include "game/settings/PlayerSettings.h"

namespace content::scenes {

void HudLayout::add(engine::GameObject& element, const ui::Place& wide, const ui::Place& tall) {
  add(element, wide, tall, tall);
}

void HudLayout::add(engine::GameObject& element, const ui::Place& wide, const ui::Place& tall,
                    const ui::Place& between) {
  auto* rt = element.getComponent<engine::ui::RectTransform>();
  if (!rt) rt = &element.addComponent<engine::ui::RectTransform>();
  rt->place(wide.anchor, wide.offset, wide.size);
  spots.push_back({rt, wide, tall, between});
  // No real shape is -1, so the next apply() cannot return early.
  shape_ = -1;
}

void HudLayout::handed(std::string_view elementName) {
  for (Spot& s : spots)
    if (const engine::ui::RectTransform* rt = s.element.get(); rt && rt->gameObject().name() == elementName)
      s.handed = true;
  shape_ = -1;
}

void HudLayout::handedPair(std::string_view left, std::string_view right) {
  int a = -1, b = -1;
  for (std::size_t i = 0; i < spots.size(); ++i)
    if (const engine::ui::RectTransform* rt = spots[i].element.get()) {
      if (rt->gameObject().name() == left) a = static_cast<int>(i);
      if (rt->gameObject().name() == right) b = static_cast<int>(i);
    }
  // Both must be found, or neither is marked; with duplicate names the last one added counts.
  if (a < 0 || b < 0) return;
  spots[static_cast<std::size_t>(a)].handed = spots[static_cast<std::size_t>(b)].handed = true;
  spots[static_cast<std::size_t>(a)].partner = b;
  spots[static_cast<std::size_t>(b)].partner = a;
  shape_ = -1;
}

// An element 75 in from the left edge (anchor 0, offset 75) lands 75 in from the right (anchor 1,
// offset -75).
ui::Place HudLayout::mirrored(const ui::Place& p) {
  return {{1.0f - p.anchor.x, p.anchor.y}, {-p.offset.x, p.offset.y}, p.size};
}

float HudLayout::canvasWidth() const {
  const auto* rt = gameObject().getComponent<engine::ui::RectTransform>();
  const engine::ui::Canvas* c = rt ? rt->canvas() : nullptr;
  // Without a canvas the layout counts as wide.
  return c ? c->size().x : kWideEnough;
}

bool HudLayout::wide() const { return canvasWidth() >= kWideEnough; }

void HudLayout::apply() {
  const float width = canvasWidth();
  const int shape = width >= kWideEnough ? 2 : width >= kRoomForTheTopRow ? 1 : 0;
  const auto* settings = engine().service<game::PlayerSettings>();
  const bool left = settings && settings->leftHanded;
  if (shape == shape_ && left == leftHanded_) return;
  shape_ = shape;
  leftHanded_ = left;
  using Bar = engine::ui::Scrollbar;
  const auto placeOf = [shape](const Spot& s) -> const ui::Place& {
    return shape == 2 ? s.wide : shape == 1 ? s.between : s.tall;
  };
  for (const Spot& s : spots)
    if (engine::ui::RectTransform* rt = s.element.get()) {
      // Mirroring alone would reverse a pair. With left at 100 and right at 250, each takes its
      // partner's mirrored place: left goes to -250 and right to -100, so left stays on the left.
      const Spot& source = s.handed && left && s.partner >= 0 ? spots[static_cast<std::size_t>(s.partner)] : s;
      const ui::Place at = s.handed && left ? mirrored(placeOf(source)) : placeOf(s);
      rt->place(at.anchor, at.offset, at.size);
      // Only horizontal bars of handed elements flip; vertical ones keep their direction.
      if (auto* bar = s.handed ? rt->gameObject().getComponent<Bar>() : nullptr;
          bar && (bar->direction == Bar::Direction::LeftToRight || bar->direction == Bar::Direction::RightToLeft))
        bar->direction = left ? Bar::Direction::RightToLeft : Bar::Direction::LeftToRight;
    }
}

}  // namespace content::scenes
